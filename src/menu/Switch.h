#pragma once
#include <functional>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// An on/off control: the body's colour shows the state, the handle sits right (on) or left (off).
// Only presses report changes.
class Switch : public platform::Component {
  public:
    using DidChangedSwitch = std::function<void(bool isOn)>;

    platform::Ref<platform::Image> backgroundImage;
    platform::Ref<platform::Image> handleImage;
    std::string onFX;
    platform::Color onColor; // set when the screen is composed
    platform::Color offColor;
    DidChangedSwitch didChangedSwitch;
    bool isOn = false;

    // Without animation: the look jumps, with no callback and no sound. Animated: the look moves
    // over 0.2 s, didChangedSwitch is told at once (isOn still holds the old state meanwhile),
    // and turning on plays onFX when sound effects are on.
    void SetSwitchOn(bool isOn, bool animated);
    // The press handler: turns the switch to the other state, animated.
    void OnClickSwitch();

    static constexpr double kSlide = 0.2;
    static constexpr platform::Vec2 kHandleOn{38, 0};
    static constexpr platform::Vec2 kHandleOff{-38, 0};

  protected:
    void Awake() override;

  private:
    bool settled_ = false; // a SetSwitchOn before the creation step wins over its reset
};
