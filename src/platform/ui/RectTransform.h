#pragma once
#include "platform/geometry/Affine2.h"
#include "platform/geometry/Vec2.h"

namespace platform {

// Placement of a view inside its parent's rectangle, in layout units with y up.
// anchorMin/anchorMax are fractions of the parent (from its bottom left); the rectangle's size is
// the anchor box plus sizeDelta; its pivot sits at the pivot-weighted anchor point plus
// anchoredPosition; scale and rotation apply about the pivot.
class RectTransform {
  public:
    // What the anchors are fractions of. The others are for a view whose parent covers the whole
    // screen: Safe is the screen less its safe-area insets (what belongs at an edge); Middle a box
    // of the reference shape (1080 x 1920) in the middle of the safe area, so cards keep their
    // proportions on any screen; Sheet the same box standing on the screen's bottom edge (a popup
    // that slides up from below the screen).
    enum class Area { Parent, Safe, Middle, Sheet };

    Area area = Area::Parent;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1, 1};
    float rotation = 0; // degrees about the axis perpendicular to the screen, counter-clockwise

    // Geometry of a resolved rectangle: toParent maps local coordinates (origin at the pivot) into
    // the parent's local coordinates.
    struct Resolved {
        Affine2 toParent;
        Vec2 size;
        Vec2 min; // local lower-left corner (= -pivot * size)
    };

    // Resolves against a parent whose rectangle has the given size and lower-left corner.
    Resolved Resolve(Vec2 parentMin, Vec2 parentSize) const;

    // Position of the pivot relative to the parent's pivot (the "local position").
    Vec2 LocalPosition(Vec2 parentMin, Vec2 parentSize) const;
    void SetLocalPosition(Vec2 local, Vec2 parentMin, Vec2 parentSize);

    // Sets the anchors and offsets so the view fills its parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

} // namespace platform
