#pragma once
#include "cards/ButtonAreaPanelController.h"
#include "data/Quiz.h"

// The three-choice answer area.
class ExampleButtonAreaPanelController : public ButtonAreaPanelController {
  public:
    // Puts the quiz's three choices on the three buttons, in order.
    void SetExamples(const Quiz& quiz);
};
