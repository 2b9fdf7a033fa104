#pragma once
#include "platform/geometry/Vec2.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// The screen the layout is laid out on, in layout units: the layout keeps the reference width on a
// screen taller than the reference shape and grows in height (and keeps the height, growing in
// width, on a wider one), so it always fills the screen and no band is left. The safe area's
// insets say what the system's bars and the display's notches and corners cover.
struct ScreenArea {
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const Insets&) const = default;
    };

    Vec2 size{1080, 1920};
    Insets safe;
    bool sideways = false; // a phone held in landscape

    // The layout size that fills an output of width x height (any unit) exactly.
    static Vec2 FillSize(float width, float height, Vec2 reference);
    // The screen for an output of width x height with insets in the output's unit.
    static ScreenArea Fit(float width, float height, Vec2 reference, Insets insets, bool sideways);

    // Narrows a rectangle that covers the screen (min, size: a parent's, in its own space) to one
    // of its areas; `reference` is the shape the screens are composed for.
    void Place(RectTransform::Area area, Vec2 reference, Vec2& min, Vec2& extent) const;

    bool operator==(const ScreenArea&) const = default;
};

} // namespace platform
