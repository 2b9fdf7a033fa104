#pragma once
#include "platform/geometry/Vec2.h"
#include "platform/scene/ScreenArea.h"

namespace platform {

// Places the layout on an output of some pixel size. Fill gives the layout the output's own shape
// (the reference width kept on a taller output, the height on a wider one), so the layout fills it
// edge to edge; Fit maps a layout of a given size onto the output: exactly, when it has the
// output's shape, otherwise scaled uniformly and centred. Pixels have y down with the origin at the
// top left; the layout has y up with the origin at the bottom left.
class Letterbox {
  public:
    static Letterbox Fit(int pixelWidth, int pixelHeight, Vec2 reference);
    // The screen the scene is laid out on for this output (insets in pixels).
    static ScreenArea Fill(int pixelWidth, int pixelHeight, Vec2 reference, ScreenArea::Insets insets = {},
                           bool sideways = false);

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
