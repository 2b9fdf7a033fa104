#pragma once
#include <functional>
#include <string>

#include "cards/NextPanelController.h"
#include "cards/QuizPanelController.h"
#include "data/Quiz.h"
#include "platform/scene/Ref.h"
#include "stage/CardController.h"

// The card of a stage in play: asks its quiz on the quiz face, judges the answer or the time-out,
// shows the verdict, and 3 s later turns over to the result face, whose buttons go on to the next
// quiz, retry the same quiz for one heart, or quit the stage after a confirmation.
class QuizCardController : public CardController {
  public:
    // Set when the card template is composed.
    platform::Ref<QuizPanelController> quizPanelController;
    platform::Ref<NextPanelController> nextPanelController;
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
    void PlayIncorrectEffect();
    void PlayEffect(const std::string& clip);
    // Turns the card over: the face switch at 0.2 s, whole again at 0.4 s.
    void Flip(std::function<void()> switchFace);
    void SetResultButtons(bool isInteractable);

    bool isAsking = false;
};
