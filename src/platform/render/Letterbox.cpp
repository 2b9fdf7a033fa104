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
    l.scale = std::min(pixelWidth / reference.x, pixelHeight / reference.y);
    l.width = reference.x * l.scale;
    l.height = reference.y * l.scale;
    // Whole-pixel offsets keep the bars' edges crisp.
    l.offsetX = std::floor((pixelWidth - l.width) / 2);
    l.offsetY = std::floor((pixelHeight - l.height) / 2);
    return l;
}

} // namespace platform
