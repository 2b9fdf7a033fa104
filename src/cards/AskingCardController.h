#pragma once
#include <functional>
#include <string>

#include "cards/QuizPanelController.h"
#include "data/Quiz.h"
#include "platform/scene/Ref.h"
#include "stage/CardController.h"

// A card that asks its quiz, as the quiz card and the quiz-asking review card do: the quiz face asks,
// an answer or the time-out is judged, the verdict shows (the pressed button coloured, the background
// tinted, the mark and message, the sound, a shake when wrong), and 3 s later the card turns over to
// its result face `ResultFace`. Quit on the result face asks for confirmation first. What Next and
// Retry do belongs to each card.
template <class ResultFace> class AskingCardController : public CardController {
  public:
    // Set when the card template is composed.
    platform::Ref<QuizPanelController> quizPanelController;
    platform::Ref<ResultFace> nextPanelController;
    std::string correctSFX;
    std::string incorrectSFX;

    Quiz quiz;
    int currentQuizSequence = 0;
    int maxQuizAmount = 0;

    void ShowSubPanel(SubPanelType type) override;
    void SetQuiz(const Quiz& quiz, int currentQuizSequence, int maxQuizAmount) override;

    // Wired when the card template is composed.
    void OnClickExampleButton(int buttonIndex);
    void Timeout();
    void OnClickFinishButton();

    // True while the quiz face waits for an answer.
    bool IsAsking() const { return isAsking; }

  protected:
    void Awake() override;

    // Leaves the result face for the waiting card.
    void GoToNextQuiz();
    // Turns over to the quiz face and asks the same quiz again.
    void AskAgain();
    void SetResultButtons(bool isInteractable);

  private:
    void Judge(QuizPanelController::ResultType result, int pressedIndex);
    void PlayEffect(const std::string& clip);
    // Turns the card over: the face switch at 0.2 s, whole again at 0.4 s.
    void Flip(std::function<void()> switchFace);

    bool isAsking = false;
};
