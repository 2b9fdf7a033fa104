#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

// A text that slowly blinks (opacity 1 -> 0.5 -> 1 ...) for as long as it exists.
class TwinkleText : public platform::Component {
  public:
    static constexpr float kDimAlpha = 0.5f;
    static constexpr double kHalfCycle = 1.0;

  protected:
    void Start() override;

  private:
    platform::Ref<platform::Label> text_;
};
