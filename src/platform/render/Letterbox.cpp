#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(int pixelWidth, int pixelHeight, Vec2 reference) {
    Letterbox l;
    l.reference = reference;
    if (pixelWidth <= 0 || pixelHeight <= 0 || reference.x <= 0 || reference.y <= 0) {
        l.scale = 0;
        return l;
    }
    const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    l.scale = std::min(w / reference.x, h / reference.y);
    l.width = reference.x * l.scale;
    l.height = reference.y * l.scale;
    // Whole-pixel offsets keep the edges crisp; a layout that fills is at 0, not at -1 from a
    // width a rounding error too wide.
    l.offsetX = std::floor((w - l.width) / 2 + 1e-3f);
    l.offsetY = std::floor((h - l.height) / 2 + 1e-3f);
    return l;
}

ScreenArea Letterbox::Fill(int pixelWidth, int pixelHeight, Vec2 reference, ScreenArea::Insets insets,
                           bool sideways) {
    return ScreenArea::Fit(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight), reference, insets,
                           sideways);
}

} // namespace platform
