#include "cards/QuizCardController.h"

#include "data/Informations.h"

void QuizCardController::OnClickNextButton() {
    GoToNextQuiz();
}

void QuizCardController::OnClickContinueButton() {
    SetResultButtons(false);
    auto* resultFace = nextPanelController.Get();
    platform::Ref<QuizCardController> self(this);
    if (Informations::HeartAmount() <= 0) {
        auto enableAgain = [self] {
            if (self) self->SetResultButtons(true);
        };
        if (resultFace)
            resultFace->SetNotEnough(enableAgain);
        else
            enableAgain();
        return;
    }
    auto askAgain = [self] {
        if (self) self->AskAgain();
    };
    if (resultFace)
        resultFace->SetSubtractHeart(askAgain);
    else
        askAgain();
}
