#pragma once
#include <algorithm>
#include <numbers>
#include <string>

#include "platform/geometry/Color.h"
#include "platform/scene/Component.h"

namespace platform {

// A sprite drawn over the object's rectangle, tinted by colour, optionally cut by a radial fill.
class Image : public Component {
  public:
    enum class FillMethod { Simple, Radial360 };
    enum class FillOrigin { Bottom, Right, Top, Left };

    std::string sprite; // resource name of the sprite, "ui/card"; empty draws a plain rectangle
    Color color;        // tint, multiplied with the sprite
    FillMethod fillMethod = FillMethod::Simple;
    float fillAmount = 1; // 0..1 of the full turn for Radial360
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    bool enabled = true;         // a disabled image is neither drawn nor takes touches
    bool raycastTarget = false;  // takes touches (covers, buttons)
    bool preserveAspect = false; // the whole sprite in the rectangle, its proportions kept
    // The rectangle filled with the sprite's proportions kept, what falls outside cut off (a
    // background on a screen of another shape).
    bool coverAspect = false;
    // Nine-slice: when above 0, the sprite's corners (the outer 3/8 of its width and height on each
    // side) keep this size in layout units and only the middle stretches (rounded panels).
    float sliceBorder = 0;

    // The radial fill in layout space (y up), in radians: where the sweep starts, its sense (+1
    // counter-clockwise, -1 clockwise) and how far it reaches. Every backend draws the same fan.
    float FillStartAngle() const {
        constexpr float kPi = std::numbers::pi_v<float>;
        switch (fillOrigin) {
        case FillOrigin::Bottom:
            return -kPi / 2;
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi / 2;
        case FillOrigin::Left:
            return kPi;
        }
        return 0;
    }
    float FillDirection() const { return fillClockwise ? -1.f : 1.f; }
    float FillSweep() const { return std::clamp(fillAmount, 0.f, 1.f) * 2 * std::numbers::pi_v<float>; }

    bool IsEngineComponent() const override { return true; }
};

} // namespace platform
