/*
 * Composes the card by running the shared builders of QuizCardTemplate in turn and then adjusting
 * one face. The card's controller is added first, because the wiring made from it carries the
 * handlers that the quiz face, the result face and the extra Quit button are given. The finished
 * faces are then handed back to the controller through its two panel pointers.
 */
#include "scene/QuizDescriptionCardTemplate.h"

#include <functional>
#include <utility>

#include "cards/QuizDescriptionCardController.h"
#include "scene/Art.h"
#include "scene/QuizCardTemplate.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr Vec2 kWideButton{600, 150};
constexpr float kNextY = 370; // stacked above Quit, as Retry is after a wrong answer
constexpr float kQuitY = 180;

// The explanation face ends in Next only; a review also needs a way out after a right answer,
// above all on the last quiz, which has no Next. Quit sits where it does after a wrong answer.
void AddQuitAfterARightAnswer(NextDescriptionPanelController& panel, std::function<void()> finish) {
    // Skips a face without an area for right answers, and one that already holds a finishButton,
    // so a second Quit is not stacked on the first.
    if (!panel.correctArea || panel.correctArea->Find("finishButton")) return;
    ViewObject& area = *panel.correctArea;
    // Raising the sheet's lower anchor to about a third of the area's height frees the room for
    // two buttons, one above the other.
    if (ViewObject* sheet = area.Find("descriptionSheet")) sheet->Rect().anchorMin.y = 0.33f;
    if (panel.nextButton) panel.nextButton->Rect().anchoredPosition = {0, kNextY};

    const float corner = kWideButton.y / 2;
    ViewObject& quit = Ui::Node(area, "finishButton", {0.5f, 0}, {0, kQuitY}, kWideButton);
    ViewObject& shadow = Ui::Stretch(quit, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow.WithAlpha(0.25f)).sliceBorder = corner;
    ViewObject& face = Ui::Stretch(quit, "face");
    Ui::AddImage(face, Art::Panel, Theme::LightGrey).sliceBorder = corner;
    const float iconSize = kWideButton.y * 0.4f;
    ViewObject& icon = Ui::Node(quit, "icon", {0, 0.5f}, {corner + 10, 0}, {iconSize, iconSize});
    Ui::AddImage(icon, Art::IconExit, Theme::DarkBlue).preserveAspect = true;
    ViewObject& text = Ui::Stretch(quit, "text");
    // Shifts the caption right by 60 / 2 + 10 = 40 to make up for the icon at the left end.
    text.Rect().anchoredPosition = {iconSize / 2 + 10, 0};
    Ui::AddLabel(text, Texts::Current().quit, Theme::BodySize - 4, Theme::DarkBlue, true).wrap = false;
    // The new button also joins the panel's own list, so whatever goes through that list reaches
    // Quit too.
    panel.buttons.emplace_back(
        &Ui::AddButton(quit, "QuizDescriptionCardController.OnClickFinishButton()", std::move(finish)));
}

} // namespace

platform::Template QuizDescriptionCardTemplate::Make() {
    return platform::Template([] {
        auto root = QuizCardTemplate::AskingCardRoot("Quiz Description Card");
        auto& card = root->AddComponent<QuizDescriptionCardController>();
        const auto wiring = QuizCardTemplate::ComposeAskingCard(card, "QuizDescriptionCardController");

        QuizCardTemplate::BuildFrame(*root);
        card.quizPanelController = &QuizCardTemplate::BuildQuizFace(*root, wiring);
        auto& resultFace = QuizCardTemplate::BuildDescriptionFace(*root, wiring);
        AddQuitAfterARightAnswer(resultFace, wiring.finish);
        card.nextPanelController = &resultFace;
        return root;
    });
}
