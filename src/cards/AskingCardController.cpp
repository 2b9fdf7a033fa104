#include "cards/AskingCardController.h"

#include <utility>

#include "cards/NextDescriptionPanelController.h"
#include "cards/NextPanelController.h"
#include "data/Informations.h"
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
} // namespace

template <class ResultFace> void AskingCardController<ResultFace>::Awake() {
    CardController::Awake();
}

template <class ResultFace>
void AskingCardController<ResultFace>::SetQuiz(const Quiz& q, int sequence, int amount) {
    ShowSubPanel(SubPanelType::NONE);
    quiz = q;
    currentQuizSequence = sequence;
    maxQuizAmount = amount;
}

template <class ResultFace> void AskingCardController<ResultFace>::ShowSubPanel(SubPanelType type) {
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

template <class ResultFace> void AskingCardController<ResultFace>::OnClickExampleButton(int buttonIndex) {
    if (!isAsking) return;
    const bool correct = buttonIndex + 1 == quiz.answer;
    Judge(correct ? ResultType::CORRECT : ResultType::INCORRECT, buttonIndex);
}

template <class ResultFace> void AskingCardController<ResultFace>::Timeout() {
    if (!isAsking) return;
    Judge(ResultType::TIMEOUT, -1);
}

// A press colours the pressed button; a time-out colours none.
template <class ResultFace>
void AskingCardController<ResultFace>::Judge(ResultType result, int pressedIndex) {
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

    platform::Ref<AskingCardController> self(this);
    Tweens::DelayedCall(Owner(), kVerdictSeconds, [self, correct] {
        if (!self) return;
        self->Flip([self, correct] {
            if (!self) return;
            self->ShowSubPanel(SubPanelType::NEXT);
            if (self->nextPanelController) self->nextPanelController->SetPanel(correct);
        });
    });
}

template <class ResultFace> void AskingCardController<ResultFace>::PlayEffect(const std::string& clip) {
    if (Informations::IsPlaySFX() && soundSource) soundSource->PlayOneShot(clip);
}

template <class ResultFace> void AskingCardController<ResultFace>::Flip(std::function<void()> switchFace) {
    platform::Ref<AskingCardController> self(this);
    Tweens::ScaleX(Owner(), 0, kFlipHalfSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([self, switchFace = std::move(switchFace)] {
            if (!self) return;
            if (switchFace) switchFace();
            if (self) Tweens::ScaleX(self->Owner(), 1, kFlipHalfSeconds).SetEase(Ease::OutBack);
        });
}

template <class ResultFace> void AskingCardController<ResultFace>::AskAgain() {
    platform::Ref<AskingCardController> self(this);
    Flip([self] {
        if (self) self->ShowSubPanel(SubPanelType::QUIZ);
    });
}

template <class ResultFace> void AskingCardController<ResultFace>::SetResultButtons(bool isInteractable) {
    if (nextPanelController) nextPanelController->SetInteractableButtons(isInteractable);
}

template <class ResultFace> void AskingCardController<ResultFace>::GoToNextQuiz() {
    SetResultButtons(false);
    if (gameCanvasController) gameCanvasController->NextQuiz();
}

template <class ResultFace> void AskingCardController<ResultFace>::OnClickFinishButton() {
    SetResultButtons(false);
    platform::Ref<AskingCardController> self(this);
    ConfirmQuit([self] {
        if (self) self->SetResultButtons(true);
    });
}

// The result faces of the cards that ask quizzes.
template class AskingCardController<NextPanelController>;
template class AskingCardController<NextDescriptionPanelController>;
