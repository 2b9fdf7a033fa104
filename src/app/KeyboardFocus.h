#pragma once
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class ViewObject;
} // namespace platform

// Tab and Shift+Tab on the desktop: a focus that moves between the buttons a finger could press
// now, in reading order (platform::AccessibilityTree), shown by a ring drawn over the focused
// one; Enter and Space press it through the normal input path. The ring is a view object of its
// own on top of the scene, made on the first Tab; it goes when its button can no longer be pressed.
class KeyboardFocus {
  public:
    // The next (previous) button after the focused one, wrapping; the first (last) without one.
    void Move(platform::Engine& engine, bool backwards);
    // Presses the focused button; false when no button has the focus (the key is the screen's then).
    bool Press(platform::Engine& engine);
    // After each frame's step: the ring follows its button, or the focus is dropped.
    void Update(platform::Engine& engine);
    // The focused button's object, or null.
    platform::ViewObject* Focused() const { return focused_.Get(); }

    static constexpr const char* kRingName = "Focus Ring";

  private:
    void PlaceRing(platform::Engine& engine);

    platform::Ref<platform::ViewObject> focused_;
    platform::Ref<platform::ViewObject> ring_;
};
