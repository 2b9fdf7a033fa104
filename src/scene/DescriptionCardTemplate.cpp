#include "scene/DescriptionCardTemplate.h"

#include <string>

#include "cards/DescriptionCardController.h"
#include "cards/DescriptionPanelController.h"
#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/ConfirmPopupTemplate.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Ref;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr float kCardSlice = 72;
constexpr float kArrowSize = 168;
constexpr float kArrowX = 250; // from the card's middle
constexpr float kButtonRowY = 170;
constexpr Vec2 kExitSize{260, 120};

// A round arrow button with a soft shadow.
ViewObject& ArrowButton(ViewObject& panel, const std::string& name, float x, Color fill, const char* icon) {
    ViewObject& button = Ui::Node(panel, name, {0.5f, 0}, {x, kButtonRowY}, {kArrowSize, kArrowSize});
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Circle, Theme::Shadow);
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Circle, fill);
    ViewObject& mark = Ui::Node(button, "icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
    Ui::AddImage(mark, icon, Theme::White);
    return button;
}

} // namespace

platform::Template DescriptionCardTemplate::Make() {
    return platform::Template([] {
        const Texts& t = Texts::Current();
        auto root = ViewObject::Create("Description Card");
        root->Rect().sizeDelta = {0, 0};                           // exactly the carousel slot
        root->Rect().area = platform::RectTransform::Area::Middle; // the carousel keeps its shape
        Ui::AddFade(*root, 0);
        root->AddComponent<platform::SoundSource>();
        auto& card = root->AddComponent<DescriptionCardController>();
        card.moveToNextSFX = Art::CardNext;
        card.moveToPreviousSFX = Art::CardPrevious;
        card.confirmPopupTemplate = ConfirmPopupTemplate::Make();
        card.quitMessage = t.quitMessage;
        Ref<DescriptionCardController> self(card);

        ViewObject& shadow = Ui::Stretch(*root, "shadow");
        shadow.Rect().anchoredPosition = {0, -16};
        Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kCardSlice;
        ViewObject& face = Ui::Stretch(*root, "face");
        Ui::AddImage(face, Art::Panel, Theme::White).sliceBorder = kCardSlice;
        ViewObject& band = Ui::Stretch(face, "band", {0, 1}, {1, 1});
        band.Rect().anchoredPosition = {0, -14};
        band.Rect().sizeDelta = {-180, 12};
        Ui::AddImage(band, Art::Panel, Theme::Pink).sliceBorder = 6;

        ViewObject& panelObject = Ui::Stretch(*root, "descriptionPanelController");
        auto& panel = panelObject.AddComponent<DescriptionPanelController>();
        card.descriptionPanelController = &panel;

        // Header: the quiz's place in the stage on a pink pill, then a quiet "Explanation" caption.
        ViewObject& badge = Ui::Node(panelObject, "quizNumber", {0.5f, 1}, {0, -130}, {360, 104});
        Ui::AddImage(badge, Art::Panel, Theme::Pink).sliceBorder = 52;
        ViewObject& number = Ui::Stretch(badge, "quizNumberText");
        panel.quizNumberText = &Ui::AddLabel(number, "", Theme::SmallSize + 4, Theme::White, true);
        panel.quizNumberFormat = t.quizNumberFormat;

        ViewObject& caption = Ui::Node(panelObject, "caption", {0.5f, 1}, {0, -250}, {300, 70});
        ViewObject& check = Ui::Node(caption, "icon", {0, 0.5f}, {28, 0}, {56, 56});
        Ui::AddImage(check, Art::IconCheck, Theme::Mint);
        ViewObject& captionText = Ui::Stretch(caption, "text");
        captionText.Rect().anchoredPosition = {34, 0};
        Ui::AddLabel(captionText, t.explanation, Theme::SmallSize, Theme::SoftInk, true).wrap = false;

        ViewObject& rule = Ui::Node(panelObject, "rule", {0.5f, 1}, {0, -320}, {640, 6});
        Ui::AddImage(rule, Art::Panel, Theme::LightGrey).sliceBorder = 3;

        // The explanation, in a light grey well between the header and the buttons.
        ViewObject& well = Ui::Stretch(panelObject, "well", {0, 0}, {1, 1});
        well.Rect().anchoredPosition = {0, -20};
        well.Rect().sizeDelta = {-120, -740};
        Ui::AddImage(well, Art::Panel, Theme::LightGrey).sliceBorder = 56;
        ViewObject& quote = Ui::Node(well, "quote", {0, 1}, {70, -60}, {64, 64});
        Ui::AddImage(quote, Art::Sparkle, Theme::Sun);
        // Below the sparkle, so a long text never runs under it.
        ViewObject& text = Ui::Stretch(well, "descriptionText", {0, 0}, {1, 1}, 64);
        text.Rect().sizeDelta = {-128, -164};
        text.Rect().anchoredPosition = {0, -18};
        auto& description = Ui::AddLabel(text, "", Theme::ReviewSize, Theme::DarkBlue, false);
        description.minFontSize = Theme::ReviewMinSize;
        description.wrap = true;
        panel.descriptionText = &description;

        ViewObject& previous =
            ArrowButton(panelObject, "previousButton", -kArrowX, Theme::DarkBlue, Art::IconArrowLeft);
        panel.previousButton = &previous;
        panel.buttons.push_back(
            &Ui::AddButton(previous, "DescriptionCardController.OnClickPreviousButton()", [self] {
                if (self) self->OnClickPreviousButton();
            }));
        panel.buttons.back()->accessibleName = Texts::Current().spokenPrevious;

        ViewObject& next = ArrowButton(panelObject, "nextButton", kArrowX, Theme::Pink, Art::IconArrowRight);
        panel.nextButton = &next;
        panel.buttons.push_back(&Ui::AddButton(next, "DescriptionCardController.OnClickNextButton()", [self] {
            if (self) self->OnClickNextButton();
        }));
        panel.buttons.back()->role = platform::Button::Role::MainAction;
        panel.buttons.back()->accessibleName = Texts::Current().spokenNext;

        ViewObject& exit = Ui::Node(panelObject, "exitButton", {0.5f, 0}, {0, kButtonRowY}, kExitSize);
        ViewObject& exitFace = Ui::Stretch(exit, "face");
        Ui::AddImage(exitFace, Art::Panel, Theme::LightGrey).sliceBorder = 60;
        ViewObject& exitIcon = Ui::Node(exit, "icon", {0, 0.5f}, {66, 0}, {52, 52});
        Ui::AddImage(exitIcon, Art::IconExit, Theme::DarkBlue);
        ViewObject& exitText = Ui::Stretch(exit, "text");
        exitText.Rect().anchoredPosition = {30, 0};
        exitText.Rect().sizeDelta = {-60, 0};
        Ui::AddLabel(exitText, t.exit, Theme::SmallSize, Theme::DarkBlue, true);
        panel.buttons.push_back(&Ui::AddButton(exit, "DescriptionCardController.OnClickExitButton()", [self] {
            if (self) self->OnClickExitButton();
        }));
        return root;
    });
}
