#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

// A set of answer buttons: the button at index i answers choice i + 1.
class ButtonAreaPanelController : public platform::Component {
  public:
    std::vector<platform::Ref<platform::Button>> buttons; // set when the screen is composed

    // Colours only the pressed button; the right answer is not revealed on a wrong press.
    void SetCorrectIncorrectButton(int index, bool isCorrect);
    void SetInteractableButtons(bool isInteractable);
};
