/*
 * Builds a one-panel quiz card and runs it. SetQuiz hides the panel and stores the quiz with its
 * position; a later ShowSubPanel(QUIZ) writes the stored values into the labels and enables Next.
 * A press on Next goes to the stage controller. SetQuiz therefore has to come before
 * ShowSubPanel(QUIZ), or the labels show the earlier quiz.
 */
#include "scene/PlaceholderCard.h"

#include <string>

#include "platform/SoundSource.h"
#include "scene/Art.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "stage/GameCanvasController.h"

using platform::ViewObject;

// A type other than QUIZ hides the panel and disables Next but leaves the old label text in place.
void PlaceholderCard::ShowSubPanel(SubPanelType type) {
    const bool showQuiz = type == SubPanelType::QUIZ;
    if (quizPanel) quizPanel->SetActive(showQuiz);
    if (nextButton) nextButton->interactable = showQuiz;
    if (showQuiz) {
        if (quizText) quizText->text = quiz.question;
        // The sequence counts from zero: 0 of 5 reads "1 / 5".
        if (progressText) progressText->text = std::to_string(sequence + 1) + " / " + std::to_string(amount);
    }
}

void PlaceholderCard::SetQuiz(const Quiz& q, int currentQuizSequence, int maxQuizAmount) {
    ShowSubPanel(SubPanelType::NONE);
    quiz = q;
    sequence = currentQuizSequence;
    amount = maxQuizAmount;
}

void PlaceholderCard::OnClickNext() {
    // Disabled before the call, so a second tap cannot ask for another quiz; ShowSubPanel(QUIZ)
    // enables it again.
    if (nextButton) nextButton->interactable = false;
    if (gameCanvasController) gameCanvasController->NextQuiz();
}

platform::Template PlaceholderCard::MakeTemplate() {
    return platform::Template([] {
        auto root = ViewObject::Create("Quiz Card");
        Ui::AddFade(*root, 0);
        root->AddComponent<platform::SoundSource>();
        auto& card = root->AddComponent<PlaceholderCard>();
        card.moveToNextSFX = Art::CardNext;
        card.moveToPreviousSFX = Art::CardPrevious;
        platform::Ref<PlaceholderCard> self(card);

        ViewObject& shadow = Ui::Stretch(*root, "shadow");
        shadow.Rect().anchoredPosition = {0, -16};
        Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 72;
        ViewObject& face = Ui::Stretch(*root, "face");
        Ui::AddImage(face, Art::Panel, Theme::White).sliceBorder = 72;

        ViewObject& panel = Ui::Stretch(*root, "quizPanel");
        card.quizPanel = &panel;
        ViewObject& progress = Ui::Node(panel, "progressText", {0.5f, 1}, {0, -90}, {400, 70});
        card.progressText = &Ui::AddLabel(progress, "", Theme::SmallSize, Theme::Pink, true);
        ViewObject& text = Ui::Stretch(panel, "quizText", {0, 0.3f}, {1, 0.88f}, 60);
        card.quizText = &Ui::AddLabel(text, "", Theme::BodySize, Theme::DarkBlue, true);

        ViewObject& next = Ui::Node(panel, "nextButton", {0.5f, 0}, {0, 150}, {420, 140});
        Ui::AddImage(next, Art::Panel, Theme::Pink).sliceBorder = 60;
        Ui::AddCaption(next, "Next", Theme::BodySize, Theme::White);
        // The handler holds a Ref and tests it, so a press with an empty Ref does nothing.
        card.nextButton = &Ui::AddButton(next, "PlaceholderCard.OnClickNext()", [self] {
            if (self) self->OnClickNext();
        });
        return root;
    });
}
