#pragma once
#include "cards/ExampleButton.h"
#include "platform/ui/Image.h"

// An O or X answer button: the symbol turns light when the button is coloured.
class OXExampleButton : public ExampleButton {
  public:
    platform::Ref<platform::Image> oxImage; // set when the screen is composed

    void SetCorrect() override;
    void SetIncorrect() override;
    void SetNormal() override;
};
