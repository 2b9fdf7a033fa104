#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"

// A pulsing circle behind a button: every 2 s it grows from 1 to 1.5 times its size while fading
// from opaque to transparent, for as long as it plays.
class CircleEffect : public platform::Component {
  public:
    platform::Ref<platform::ViewObject> circleEffect; // carries an image
    bool isPlay = false;

    // Starts the pulse from scale 1 and full opacity, unless it is already playing.
    void Play();
    // Stops the pulse and hides the circle, if it is playing.
    void Stop();

    static constexpr double kPulse = 2.0;
    static constexpr float kGrowTo = 1.5f;
};
