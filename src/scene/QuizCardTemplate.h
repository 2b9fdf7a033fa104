#pragma once
#include <functional>
#include <string>

#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"

class QuizPanelController;
class NextPanelController;
class NextDescriptionPanelController;

// The card of a stage in play: a white rounded card with a soft shadow, its quiz face
// ("quizPanel": number badge, countdown ring, question, three-choice or O/X answers, result mark
// and message, glow and burst) and its result face ("nextPanel": the explanation and Next after a
// right answer; hearts, stage progress, quizzes left, Retry or Watch a video, and Quit after a
// wrong one). The faces are built by separate functions so other card kinds can reuse them.
class QuizCardTemplate {
  public:
    // Where a face's buttons and the timer lead, and the card class named in the wiring.
    struct Wiring {
        std::string owner; // "QuizCardController"
        std::function<void(int)> answer;
        std::function<void()> timeout;
        std::function<void()> next;
        std::function<void()> retry;
        std::function<void()> finish;
    };

    static constexpr float TimerDuration = 10; // seconds to answer

    static platform::Template Make();

    // The shadow and the white card behind the faces; the card's size follows its carousel slot.
    static void BuildFrame(platform::ViewObject& card);
    static QuizPanelController& BuildQuizFace(platform::ViewObject& card, const Wiring& wiring);
    static NextPanelController& BuildResultFace(platform::ViewObject& card, const Wiring& wiring);
    // The result face of a replayed stage: the explanation and Next, or Retry; Quit on both.
    static NextDescriptionPanelController& BuildDescriptionFace(platform::ViewObject& card,
                                                                const Wiring& wiring);

    QuizCardTemplate() = delete;
};
