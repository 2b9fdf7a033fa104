#include "cards/DescriptionCardController.h"

#include "cards/DescriptionPanelController.h"
#include "platform/log/Log.h"
#include "stage/GameCanvasController.h"

void DescriptionCardController::SetQuiz(const Quiz& q, int sequence, int amount) {
    ShowSubPanel(SubPanelType::NONE);
    actionPending = false; // dealt again: a new quiz to page from
    quiz = q;
    currentQuizSequence = sequence;
    maxQuizAmount = amount;
}

void DescriptionCardController::ShowSubPanel(SubPanelType type) {
    if (!descriptionPanelController) return;
    switch (type) {
    case SubPanelType::QUIZ:
        descriptionPanelController->SetDescription(quiz.description, currentQuizSequence, maxQuizAmount);
        descriptionPanelController->Owner().SetActive(true);
        break;
    case SubPanelType::NONE:
        descriptionPanelController->Owner().SetActive(false);
        break;
    case SubPanelType::NEXT:
        break; // the explanation is this card's only face
    }
}

void DescriptionCardController::OnClickNextButton() {
    // The last quiz of a review has no way on: moving on from it would count the stage as cleared.
    if (currentQuizSequence + 1 >= maxQuizAmount || !CarouselAtRest()) return;
    actionPending = true;
    SetInteractableButtons(false);
    gameCanvasController->NextQuiz();
}

void DescriptionCardController::OnClickPreviousButton() {
    if (!CarouselAtRest()) return;
    actionPending = true;
    SetInteractableButtons(false);
    gameCanvasController->PreviousQuiz();
}

void DescriptionCardController::OnClickExitButton() {
    if (!CarouselAtRest()) return;
    actionPending = true;
    SetInteractableButtons(false);
    platform::Ref<DescriptionCardController> self(this);
    ConfirmQuit([self] {
        if (!self) return;
        self->actionPending = false;
        self->SetInteractableButtons(self->CarouselAtRest(false));
    });
}

void DescriptionCardController::Update(float /*dt*/) {
    SetInteractableButtons(!actionPending && CarouselAtRest(false));
}

bool DescriptionCardController::CarouselAtRest(bool logMissingFlow) const {
    // Presses during a carousel move are ignored: the stage flow takes one move at a time, and a
    // second one would send away the card that is still coming back.
    if (!gameCanvasController) {
        if (logMissingFlow) platform::Log::Error("DescriptionCardController: no stage flow to report to");
        return false;
    }
    const GameCanvasController& game = *gameCanvasController;
    if (!(game.firstQuizCard == this)) return false;
    // The parked card is hidden; a shown one is still rising in or returning behind.
    return !game.tempQuizCard || !game.tempQuizCard->Owner().ActiveSelf();
}

void DescriptionCardController::SetInteractableButtons(bool isInteractable) {
    if (descriptionPanelController) descriptionPanelController->SetInteractableButtons(isInteractable);
}
