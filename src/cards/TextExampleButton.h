#pragma once
#include "cards/ExampleButton.h"
#include "platform/ui/Label.h"

// A three-choice answer button: the label turns light when the button is coloured.
class TextExampleButton : public ExampleButton {
  public:
    platform::Ref<platform::Label> buttonText; // set when the screen is composed

    void SetCorrect() override;
    void SetIncorrect() override;
    void SetNormal() override;
};
