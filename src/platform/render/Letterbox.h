#pragma once
#include "platform/geometry/Vec2.h"

namespace platform {

// Fits the reference layout into an output of some pixel size, keeping its aspect: the layout is
// scaled uniformly, centred, and the rest of the output is left as bars. Pixels have y down with
// the origin at the top left; the layout has y up with the origin at the bottom left.
class Letterbox {
  public:
    static Letterbox Fit(int pixelWidth, int pixelHeight, Vec2 reference);

    Vec2 ToPixels(Vec2 layout) const {
        return {offsetX + layout.x * scale, offsetY + (reference.y - layout.y) * scale};
    }
    Vec2 ToLayout(Vec2 pixel) const {
        if (scale <= 0) return {0, 0};
        return {(pixel.x - offsetX) / scale, reference.y - (pixel.y - offsetY) / scale};
    }

    float scale = 1;   // pixels per layout unit
    float offsetX = 0; // left edge of the layout in pixels
    float offsetY = 0; // top edge of the layout in pixels
    float width = 0;   // size of the layout in pixels
    float height = 0;
    Vec2 reference{1080, 1920};
};

} // namespace platform
