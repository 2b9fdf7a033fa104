#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cards/ButtonAreaPanelController.h"
#include "cards/CircularTimer.h"
#include "data/Quiz.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/StateAnimation.h"

// The quiz face of a card: the question, its number in the stage, the countdown and the answer
// area for the quiz type. Once the card has judged, the question gives way to the result: a mark,
// a short typed message and, for a right answer, a flash and a burst.
class QuizPanelController : public platform::Component {
  public:
    enum class ResultType : std::int32_t { CORRECT = 0, INCORRECT = 1, TIMEOUT = 2 };

    // Set when the screen is composed.
    platform::Ref<platform::ViewObject> quizArea;
    platform::Ref<platform::ViewObject> resultArea;
    platform::Ref<platform::ViewObject> exampleButtonArea;
    platform::Ref<platform::ViewObject> oxButtonArea;
    // The answer area of the current quiz; empty when its type has none.
    platform::Ref<ButtonAreaPanelController> buttonAreaPanelController;
    platform::Ref<CircularTimer> timer;
    platform::Ref<platform::Label> quizSequenceText;
    platform::Ref<platform::Label> quizText;
    platform::Ref<platform::StateAnimation> correctMark;   // "show" pops it in
    platform::Ref<platform::StateAnimation> incorrectMark; // wrong answers and time-outs
    platform::Ref<platform::Label> resultText;
    platform::Ref<platform::Image> pangEffectImage;     // burst behind the mark on a right answer
    platform::Ref<platform::Image> quizCardEffectImage; // card-sized glow flashed on a right answer

    // Filled when the panel is composed (in the player's language), never changed after.
    std::vector<std::string> correctMessages{"WOW"};
    std::vector<std::string> incorrectMessages{"OMG"};
    std::vector<std::string> timesupMessages{"시간초과"};

    // Shows the quiz (`quizSequence` is its 0-based place in the stage) and starts the timer.
    void SetQuiz(const Quiz& quiz, int quizSequence);
    // Replaces the question with the result; stops the timer.
    void ShowResult(ResultType type);
    void SetCorrectIncorrectButton(int index, bool isCorrect);
    void SetInteractableButtons(bool isInteractable);

  protected:
    void OnEnable() override;

  private:
    void PlayCorrectEffect();
    // The last quiz of a type without answer buttons that was logged, so a retry logs nothing.
    std::string unansweredLogged;
};
