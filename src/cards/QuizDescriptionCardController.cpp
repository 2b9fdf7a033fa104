#include "cards/QuizDescriptionCardController.h"

#include "platform/log/Log.h"

void QuizDescriptionCardController::OnClickNextButton() {
    // The last quiz of a review has no way on: moving on from it would count the stage as cleared.
    if (currentQuizSequence + 1 >= maxQuizAmount) {
        platform::Log::Error("QuizDescriptionCardController: no next quiz after the last one of a review");
        return;
    }
    GoToNextQuiz();
}

// A retry in a review is free: no hearts are looked at or spent.
void QuizDescriptionCardController::OnClickContinueButton() {
    SetResultButtons(false);
    AskAgain();
}
