#pragma once
#include "platform/geometry/Vec2.h"
#include "platform/scene/Ref.h"

namespace platform {

class Scene;
class ViewObject;
class Button;
class ScrollView;

// Turns pointer presses, moves and releases (in reference-layout units, origin bottom left) into
// clicks and scroll drags. The topmost shown element that takes touches wins; a press and a
// release over the same interactable button is a click.
class InputRouter {
  public:
    explicit InputRouter(Scene& scene) : scene_(scene) {}

    // The topmost touch target at the point, or null.
    ViewObject* HitTest(Vec2 p) const;
    void PointerDown(Vec2 p, double time);
    void PointerMove(Vec2 p, double time);
    // True when the release clicked a button.
    bool PointerUp(Vec2 p, double time);
    // A press and release at one point; true when a button took it.
    bool Tap(Vec2 p, double time);
    // A mouse wheel or a touchpad's two-finger scroll over the point: `notches` upwards (positive,
    // fractions from touchpads) show what lies above. True when a scroll view took it.
    bool Wheel(Vec2 p, float notches);

    static constexpr float kDragThreshold = 24; // layout units before a press becomes a drag
    static constexpr float kWheelStep = 160;    // layout units a wheel notch scrolls

  private:
    Scene& scene_;
    Ref<Button> pressed_;
    Ref<ScrollView> scroll_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 downAt_{};
    Vec2 last_{};
    double lastTime_ = 0;
    float velocity_ = 0;
};

} // namespace platform
