#pragma once
#include "platform/scene/Template.h"

// The review card that asks each quiz again: the quiz card's frame and quiz face, with the
// replayed stage's result face (the explanation and Next, or a free Retry; Quit on both).
class QuizDescriptionCardTemplate {
  public:
    static platform::Template Make();
    QuizDescriptionCardTemplate() = delete;
};
