#pragma once
#include <algorithm>

namespace platform {

// A rectangle of the output in device pixels, by its edges (y down from the top left).
struct DeviceRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    DeviceRect Intersect(const DeviceRect& o) const {
        DeviceRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.Empty() ? DeviceRect{} : r;
    }
    DeviceRect Union(const DeviceRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Touches(const DeviceRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const DeviceRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    bool operator==(const DeviceRect&) const = default;
};

} // namespace platform
