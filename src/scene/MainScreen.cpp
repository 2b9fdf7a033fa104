#include "scene/MainScreen.h"

#include "hearts/Heart.h"
#include "menu/CircleEffect.h"
#include "menu/Element.h"
#include "menu/LevelsPopupController.h"
#include "menu/MainCanvasController.h"
#include "menu/SettingsPopupController.h"
#include "menu/TwinkleText.h"
#include "platform/scene/Ref.h"
#include "scene/Art.h"
#include "scene/HeartDisplay.h"
#include "scene/LevelsPopupView.h"
#include "scene/LogoView.h"
#include "scene/SettingsPopupView.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Ref;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr float kPlaySize = 340;
constexpr float kPlayY = -250; // from the middle of the screen
constexpr Vec2 kMenuButtonSize{430, 150};
constexpr float kMenuButtonY = 230; // from the bottom
constexpr float kMenuButtonX = 235;
constexpr float kNoticeY = 75; // from the bottom, under the menu buttons

// A full-screen cover that takes every touch while it is shown.
Element& Cover(ViewObject& parent, const char* name, Color color) {
    ViewObject& o = Ui::Stretch(parent, name);
    Ui::AddImage(o, "", color).raycastTarget = true;
    Ui::AddFade(o, 0);
    return o.AddComponent<Element>();
}

// A text shown in place of Play; it blinks gently.
ViewObject& NoticeText(ViewObject& parent, const char* name, const char* text, Color ink) {
    ViewObject& o = Ui::Node(parent, name, {0.5f, 0.5f}, {0, kPlayY}, {960, 260});
    ViewObject& panel = Ui::Stretch(o, "panel");
    Ui::AddImage(panel, Art::Panel, Theme::Navy.WithAlpha(0.85f)).sliceBorder = 64;
    ViewObject& rim = Ui::Stretch(o, "rim");
    Ui::AddImage(rim, Art::PanelOutline, Theme::Pink.WithAlpha(0.6f)).sliceBorder = 64;
    ViewObject& label = Ui::Stretch(o, "text", {0, 0}, {1, 1}, 30);
    Ui::AddLabel(label, text, Theme::SmallSize + 4, ink, true);
    label.AddComponent<TwinkleText>();
    o.SetActive(false);
    return o;
}

Element& MenuButton(ViewObject& parent, const char* name, float x, const char* icon, const char* caption,
                    const char* handler, std::function<void()> run) {
    ViewObject& button = Ui::Node(parent, name, {0.5f, 0}, {x, kMenuButtonY}, kMenuButtonSize);
    button.Rect().area = platform::RectTransform::Area::Safe; // at the bottom, above the home bar
    Ui::AddFade(button, 0);
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -12};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 64;
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Panel, Theme::DarkBlue).sliceBorder = 64;
    ViewObject& rim = Ui::Stretch(button, "rim");
    Ui::AddImage(rim, Art::PanelOutline, Theme::White.WithAlpha(0.18f)).sliceBorder = 64;
    ViewObject& mark = Ui::Node(button, "icon", {0, 0.5f}, {100, 0}, {68, 68});
    Ui::AddImage(mark, icon, Theme::Pink).preserveAspect = true;
    ViewObject& text = Ui::Node(button, "text", {0, 0.5f}, {160, 0}, {240, 90});
    text.Rect().pivot = {0, 0.5f};
    auto& label = Ui::AddLabel(text, caption, Theme::BodySize - 4, Theme::White, true);
    label.hAlign = platform::Label::HAlign::Left;
    label.wrap = false;
    Ui::AddButton(button, handler, std::move(run));
    return button.AddComponent<Element>();
}

} // namespace

MainCanvasController& MainScreen::Build(ViewObject& main) {
    const Texts& t = Texts::Current();
    auto& controller = main.AddComponent<MainCanvasController>();
    controller.levelPrefix = t.levelPrefix;
    Ref<MainCanvasController> self(controller);

    ViewObject& background = Ui::Stretch(main, "background");
    Ui::AddImage(background, Art::MenuBackground, Theme::White).coverAspect = true;

    // A soft glow behind the logo.
    ViewObject& glow = Ui::Node(main, "logoGlow", {0.5f, 0.5f}, {0, 470}, {1100, 900});
    Ui::AddImage(glow, Art::Glow, Theme::Pink.WithAlpha(0.28f));

    controller.logo = &LogoView::Build(main, {0.5f, 0.5f}, {0, 470});

    ViewObject& subtitle = Ui::Node(main, "subTitle", {0.5f, 0.5f}, {0, 175}, {960, 70});
    Ui::AddFade(subtitle, 0);
    Ui::AddLabel(subtitle, t.subtitle, Theme::SmallSize + 2, Theme::LightGrey, true);
    controller.subTitle = &subtitle.AddComponent<Element>();

    // "난이도 N" on a dark pill with a pink rim (the pill is the label's own image, drawn beneath it).
    ViewObject& level = Ui::Node(main, "levelText", {0.5f, 0.5f}, {0, 60}, {360, 96});
    Ui::AddFade(level, 0);
    Ui::AddImage(level, Art::Panel, Theme::Navy).sliceBorder = 48;
    controller.levelText = &Ui::AddLabel(level, "", Theme::BodySize - 6, Theme::White, true);
    controller.levelText->wrap = false;
    ViewObject& levelRim = Ui::Stretch(level, "rim");
    Ui::AddImage(levelRim, Art::PanelOutline, Theme::Pink).sliceBorder = 48;
    level.AddComponent<Element>();

    Heart& heart = HeartDisplay::Build(main, "heart", {0, 1}, {150, -110});
    heart.Owner().Rect().scale = {1.4f, 1.4f};
    heart.Owner().Rect().area = platform::RectTransform::Area::Safe; // at the top, below the system's bar
    controller.heart = &heart;

    // Play: a pink disc with a white pulse behind it.
    ViewObject& play = Ui::Node(main, "playButtonObject", {0.5f, 0.5f}, {0, kPlayY}, {kPlaySize, kPlaySize});
    Ui::AddFade(play, 0);
    ViewObject& pulse = Ui::Stretch(play, "playButtonCircleEffect");
    auto& circleEffect = pulse.AddComponent<CircleEffect>();
    ViewObject& ring = Ui::Stretch(pulse, "circleEffect");
    Ui::AddImage(ring, Art::Ring, Theme::White);
    ring.SetActive(false);
    circleEffect.circleEffect = &ring;
    ViewObject& playShadow = Ui::Node(play, "shadow", {0.5f, 0.5f}, {0, -14}, {kPlaySize, kPlaySize});
    Ui::AddImage(playShadow, Art::Circle, Theme::Shadow);
    ViewObject& playFace = Ui::Stretch(play, "face");
    Ui::AddImage(playFace, Art::Circle, Theme::Pink);
    ViewObject& playInner = Ui::Stretch(play, "inner", {0, 0}, {1, 1}, 16);
    Ui::AddImage(playInner, Art::Ring, Theme::White.WithAlpha(0.35f));
    ViewObject& playIcon = Ui::Node(play, "icon", {0.5f, 0.5f}, {12, 30}, {130, 130});
    Ui::AddImage(playIcon, Art::IconPlay, Theme::White).preserveAspect = true;
    ViewObject& playText = Ui::Node(play, "text", {0.5f, 0}, {0, 96}, {300, 56});
    Ui::AddLabel(playText, t.play, Theme::SmallSize + 4, Theme::White, true).wrap = false;
    Ui::AddButton(play, "MainCanvasController.OnClickPlayButton()", [self] {
        if (self) self->OnClickPlayButton();
    }).role = platform::Button::Role::MainAction;
    play.GetComponent<platform::Button>()->accessibleName = Texts::Current().spokenPlay;
    controller.playButtonObject = &play;
    controller.playButtonCircleEffect = &circleEffect;
    ViewObject& noHeart =
        Ui::Node(main, "noHeartText", {0.5f, 0.5f}, {0, kPlayY - kPlaySize / 2 - 45}, {960, 64});
    controller.noHeartText = &Ui::AddLabel(noHeart, "", Theme::SmallSize, Theme::White, true);
    controller.noHeartFormat = t.noHeartFormat;
    noHeart.SetActive(false);
    ViewObject& video =
        Ui::Node(main, "noHeartVideoButton", {0.5f, 0.5f}, {0, kPlayY - kPlaySize / 2 - 135}, {720, 100});
    Ui::AddImage(video, Art::Panel, Theme::Pink).sliceBorder = 50;
    ViewObject& videoIcon = Ui::Node(video, "icon", {0, 0.5f}, {60, 0}, {48, 48});
    Ui::AddImage(videoIcon, Art::IconVideo, Theme::White).preserveAspect = true;
    ViewObject& videoText = Ui::Stretch(video, "text");
    videoText.Rect().anchoredPosition = {36, 0};
    Ui::AddLabel(videoText, t.videoForHearts, Theme::SmallSize, Theme::White, true).wrap = false;
    Ui::AddButton(video, "MainCanvasController.OnClickNoHeartVideoButton()", [self] {
        if (self) self->OnClickNoHeartVideoButton();
    });
    video.SetActive(false);
    controller.noHeartVideoButton = &video;

    controller.allClearTextObject = &NoticeText(main, "allClearTextObject", t.allClearNotice, Theme::White);
    controller.noQuizzesTextObject =
        &NoticeText(main, "noQuizzesTextObject", t.noQuizzesNotice, Theme::White);
    controller.loadFailedTextObject =
        &NoticeText(main, "loadFailedTextObject", t.quizzesFailed, Theme::LightGrey);

    // Play is gated with the other main buttons: none is pressable before the opening has ended.
    controller.mainButtons.emplace_back(&play.AddComponent<Element>());
    controller.mainButtons.emplace_back(&MenuButton(main, "levelsButton", -kMenuButtonX, Art::IconList,
                                                    t.levelsCaption,
                                                    "MainCanvasController.OnClickLevelsButton()", [self] {
                                                        if (self) self->OnClickLevelsButton();
                                                    }));
    controller.mainButtons.emplace_back(&MenuButton(main, "settingsButton", kMenuButtonX, Art::IconGear,
                                                    t.settingsCaption,
                                                    "MainCanvasController.OnClickSettingsButton()", [self] {
                                                        if (self) self->OnClickSettingsButton();
                                                    }));

    // Beneath the menu buttons, where nothing else is: what became of the player's progress.
    ViewObject& notice = Ui::Node(main, "storageNoticeText", {0.5f, 0}, {0, kNoticeY}, {1040, 110});
    Ui::AddFade(notice, 0);
    controller.storageNoticeText = &Ui::AddLabel(notice, "", Theme::SmallSize - 6, Theme::LightGrey);
    notice.AddComponent<Element>();
    controller.notSavedNotice = t.notSavedNotice;
    controller.inUseNotice = t.inUseNotice;
    controller.startedAfreshNotice = t.startedAfreshNotice;

    controller.darkPanel = &Cover(main, "darkPanel", Theme::Backdrop);
    auto close = [self] {
        if (self) self->HideModalPanel();
    };
    controller.levelsPopupController = &LevelsPopupView::Build(main, close);
    controller.settingsPopupController = &SettingsPopupView::Build(main, close);

    Element& wait = Cover(main, "waitPopupPanel", Theme::Backdrop);
    ViewObject& waitCard = Ui::Node(wait.Owner(), "card", {0.5f, 0.5f}, {0, 0}, {760, 220});
    Ui::AddImage(waitCard, Art::Panel, Theme::LightGrey).sliceBorder = 64;
    ViewObject& waitText = Ui::Stretch(waitCard, "text");
    Ui::AddLabel(waitText, t.wait, Theme::BodySize - 6, Theme::DarkBlue, true);
    controller.waitPopupPanel = &wait;

    controller.dimPanel = &Cover(main, "dimPanel", Theme::Dim);
    return controller;
}
