#include "cards/QuizDescriptionCardController.h"

#include <utility>

#include "data/Informations.h"
#include "menu/ConfirmPopupController.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "stage/GameCanvasController.h"

using platform::Ease;
using platform::Tweens;
using ResultType = QuizPanelController::ResultType;

namespace {
constexpr double kVerdictSeconds = 3.0;
constexpr double kFlipHalfSeconds = 0.2;
constexpr float kShakeDegrees = 10;
constexpr double kShakeSeconds = 0.5;
constexpr int kShakeVibrato = 10;
constexpr float kShakeElasticity = 1;
const char* const kQuitMessage = "Do you want to quit?";
} // namespace

void QuizDescriptionCardController::Awake() {
    CardController::Awake();
}

void QuizDescriptionCardController::SetQuiz(const Quiz& q, int sequence, int amount) {
    ShowSubPanel(SubPanelType::NONE);
    quiz = q;
    currentQuizSequence = sequence;
    maxQuizAmount = amount;
}

void QuizDescriptionCardController::ShowSubPanel(SubPanelType type) {
    auto* quizFace = quizPanelController.Get();
    auto* resultFace = nextPanelController.Get();
    isAsking = false;
    switch (type) {
    case SubPanelType::NEXT:
        if (resultFace) {
            resultFace->Owner().SetActive(true);
            resultFace->SetDescription(quiz.description, currentQuizSequence, maxQuizAmount);
        }
        if (quizFace) quizFace->Owner().SetActive(false);
        break;
    case SubPanelType::QUIZ:
        if (quizFace) {
            quizFace->Owner().SetActive(true);
            quizFace->SetQuiz(quiz, currentQuizSequence);
            quizFace->SetInteractableButtons(true);
            isAsking = true;
        }
        if (resultFace) resultFace->Owner().SetActive(false);
        break;
    case SubPanelType::NONE:
        if (quizFace) quizFace->Owner().SetActive(false);
        if (resultFace) resultFace->Owner().SetActive(false);
        break;
    }
}

void QuizDescriptionCardController::OnClickExampleButton(int buttonIndex) {
    if (!isAsking) return;
    const bool correct = buttonIndex + 1 == quiz.answer;
    Judge(correct ? ResultType::CORRECT : ResultType::INCORRECT, buttonIndex);
}

void QuizDescriptionCardController::Timeout() {
    if (!isAsking) return;
    Judge(ResultType::TIMEOUT, -1);
}

// A press colours the pressed button; a time-out colours none.
void QuizDescriptionCardController::Judge(ResultType result, int pressedIndex) {
    isAsking = false;
    const bool correct = result == ResultType::CORRECT;
    auto* quizFace = quizPanelController.Get();
    if (quizFace) {
        quizFace->SetInteractableButtons(false);
        if (pressedIndex >= 0) quizFace->SetCorrectIncorrectButton(pressedIndex, correct);
    }
    if (gameCanvasController) gameCanvasController->ChangeBackgrounColor(correct);
    if (quizFace) quizFace->ShowResult(result);

    if (correct) {
        PlayEffect(correctSFX);
    } else {
        Tweens::PunchRotation(Owner(), kShakeDegrees, kShakeSeconds, kShakeVibrato, kShakeElasticity);
        PlayEffect(incorrectSFX);
    }

    platform::Ref<QuizDescriptionCardController> self(this);
    Tweens::DelayedCall(Owner(), kVerdictSeconds, [self, correct] {
        if (!self) return;
        self->Flip([self, correct] {
            if (!self) return;
            self->ShowSubPanel(SubPanelType::NEXT);
            if (self->nextPanelController) self->nextPanelController->SetPanel(correct);
        });
    });
}

void QuizDescriptionCardController::PlayEffect(const std::string& clip) {
    if (Informations::IsPlaySFX() && soundSource) soundSource->PlayOneShot(clip);
}

void QuizDescriptionCardController::Flip(std::function<void()> switchFace) {
    platform::Ref<QuizDescriptionCardController> self(this);
    Tweens::ScaleX(Owner(), 0, kFlipHalfSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([self, switchFace = std::move(switchFace)] {
            if (!self) return;
            if (switchFace) switchFace();
            if (self) Tweens::ScaleX(self->Owner(), 1, kFlipHalfSeconds).SetEase(Ease::OutBack);
        });
}

void QuizDescriptionCardController::SetResultButtons(bool isInteractable) {
    if (nextPanelController) nextPanelController->SetInteractableButtons(isInteractable);
}

void QuizDescriptionCardController::OnClickNextButton() {
    // The last quiz of a review has no way on: moving on from it would count the stage as cleared.
    if (currentQuizSequence + 1 >= maxQuizAmount) {
        platform::Log::Error("QuizDescriptionCardController: no next quiz after the last one of a review");
        return;
    }
    SetResultButtons(false);
    if (gameCanvasController) gameCanvasController->NextQuiz();
}

// A retry in a review is free: no hearts are looked at or spent.
void QuizDescriptionCardController::OnClickContinueButton() {
    SetResultButtons(false);
    platform::Ref<QuizDescriptionCardController> self(this);
    Flip([self] {
        if (self) self->ShowSubPanel(SubPanelType::QUIZ);
    });
}

void QuizDescriptionCardController::OnClickFinishButton() {
    SetResultButtons(false);
    platform::Ref<QuizDescriptionCardController> self(this);
    auto* parent = Owner().Parent();
    auto* popup = (confirmPopupTemplate && parent)
                      ? confirmPopupTemplate.InstantiateWith<ConfirmPopupController>(*parent)
                      : nullptr;
    if (!popup) {
        platform::Log::Error("QuizDescriptionCardController: the confirm popup template carries no "
                             "ConfirmPopupController");
        SetResultButtons(true);
        return;
    }
    platform::Ref<GameCanvasController> game = gameCanvasController;
    popup->Show(
        kQuitMessage, ConfirmPopupController::ConfirmType::NORMAL, true,
        [game] {
            if (game) game->FinishGame();
        },
        [self] {
            if (self) self->SetResultButtons(true);
        });
}
