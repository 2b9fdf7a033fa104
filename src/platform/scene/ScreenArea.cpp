#include "platform/scene/ScreenArea.h"

#include <algorithm>
#include <cmath>

namespace platform {

Vec2 ScreenArea::FillSize(float width, float height, Vec2 reference) {
    if (!(width > 0) || !(height > 0) || !(reference.x > 0) || !(reference.y > 0) || !std::isfinite(width) ||
        !std::isfinite(height))
        return reference;
    // Taller than the reference (a modern phone): the width stays; wider (a tablet, a window
    // pulled wide, a phone on its side): the height stays.
    if (height * reference.x >= width * reference.y) return {reference.x, reference.x * height / width};
    return {reference.y * width / height, reference.y};
}

ScreenArea ScreenArea::Fit(float width, float height, Vec2 reference, Insets insets, bool sideways) {
    ScreenArea s;
    s.size = FillSize(width, height, reference);
    s.sideways = sideways;
    const float k = width > 0 && std::isfinite(width) ? s.size.x / width : 0;
    const auto units = [k](float v) { return std::isfinite(v) ? std::max(0.f, v) * k : 0.f; };
    s.safe = {units(insets.top), units(insets.right), units(insets.bottom), units(insets.left)};
    // Insets that leave no room (a bad report) are dropped rather than squeezing the game to nothing.
    if (s.safe.left + s.safe.right > s.size.x / 2) s.safe.left = s.safe.right = 0;
    if (s.safe.top + s.safe.bottom > s.size.y / 2) s.safe.top = s.safe.bottom = 0;
    return s;
}

void ScreenArea::Place(RectTransform::Area area, Vec2 reference, Vec2& min, Vec2& extent) const {
    using Area = RectTransform::Area;
    if (area == Area::Parent) return;
    const Vec2 safeMin = min + Vec2{safe.left, safe.bottom};
    const Vec2 safeSize{std::max(0.f, extent.x - safe.left - safe.right),
                        std::max(0.f, extent.y - safe.top - safe.bottom)};
    if (area == Area::Safe) {
        min = safeMin;
        extent = safeSize;
        return;
    }
    const float w = std::min(safeSize.x, reference.x);
    if (area == Area::Middle) {
        const Vec2 box{w, std::min(safeSize.y, reference.y)};
        min = safeMin + (safeSize - box) * 0.5f;
        extent = box;
        return;
    }
    // Sheet: from the screen's very bottom, so what slides below the box is below the screen too.
    const Vec2 box{w, std::min(extent.y, reference.y)};
    min = {safeMin.x + (safeSize.x - w) / 2, min.y};
    extent = box;
}

} // namespace platform
