#include "platform/render/DrawList.h"

#include <algorithm>

namespace platform {

namespace {
template <class T> bool SameRange(const std::vector<T>& a, int i, const std::vector<T>& b, int j, int n) {
    return std::equal(a.begin() + i, a.begin() + i + n, b.begin() + j);
}
} // namespace

bool DrawList::Same(std::size_t i, const DrawList& o, std::size_t j) const {
    const Op &a = ops[i], &b = o.ops[j];
    if (a.kind != b.kind || a.fill != b.fill || a.count != b.count) return false;
    Op bAt = b;
    bAt.first = a.first; // the ranges are compared by content
    // A colour held a frame longer lets a backend keep a tinted copy: the same picture.
    bAt.steadyColour = a.steadyColour;
    bAt.steadyAlpha = a.steadyAlpha;
    if (!(a == bAt)) return false;
    switch (a.kind) {
    case Kind::Text:
        return SameRange(lines, a.first, o.lines, b.first, a.count);
    case Kind::Image:
        return a.fill == Fill::Radial ? SameRange(points, a.first, o.points, b.first, a.count)
                                      : SameRange(quads, a.first, o.quads, b.first, a.count);
    default:
        return true;
    }
}

DeviceRect DrawList::Seen(std::size_t i) const {
    const Op& op = ops[i];
    if (op.kind == Kind::Clip || op.kind == Kind::Unclip) return {};
    return op.bounds.Intersect(op.clip);
}

} // namespace platform
