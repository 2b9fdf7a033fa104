#pragma once
#include "platform/scene/Template.h"

// The review card of a cleared stage: a white rounded card with the quiz's number, its explanation
// (`descriptionText`), round `previousButton` and `nextButton` arrows and an `exitButton`.
class DescriptionCardTemplate {
  public:
    static platform::Template Make();
    DescriptionCardTemplate() = delete;
};
