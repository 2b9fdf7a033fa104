#pragma once
#include <functional>
#include <string>

#include "cards/NextDescriptionPanelController.h"
#include "cards/QuizPanelController.h"
#include "data/Quiz.h"
#include "platform/scene/Ref.h"
#include "stage/CardController.h"

// The card of a cleared stage opened for review that asks each quiz again, exactly like the quiz
// card, but whose result face costs nothing: a free retry, the way on, and no way on from the
// stage's last quiz, so a review never clears a stage.
class QuizDescriptionCardController : public CardController {
  public:
    // Set when the card template is composed.
    platform::Ref<QuizPanelController> quizPanelController;
    platform::Ref<NextDescriptionPanelController> nextPanelController;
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
    void OnClickNextButton();
    void OnClickContinueButton();
    void OnClickFinishButton();

    // True while the quiz face waits for an answer.
    bool IsAsking() const { return isAsking; }

  protected:
    void Awake() override;

  private:
    void Judge(QuizPanelController::ResultType result, int pressedIndex);
    void PlayEffect(const std::string& clip);
    // Turns the card over: the face switch at 0.2 s, whole again at 0.4 s.
    void Flip(std::function<void()> switchFace);
    void SetResultButtons(bool isInteractable);

    bool isAsking = false;
};
