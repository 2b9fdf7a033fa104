#include "platform/render/ChangeTracker.h"

#include <cmath>

namespace platform {

bool ChangeTracker::Covers(const DrawList& list, size_t i, const DeviceRect& r, const Solid& solid) {
    if (r.Empty()) return true;
    const DrawList::Op& op = list.ops[i];
    if (op.kind != DrawList::Kind::Image || op.fill == DrawList::Fill::Radial || op.alpha < 1) return false;
    if (!op.clip.Contains(r)) return false;
    const Affine2& t = op.transform;
    if (std::fabs(t.b) > 1e-5f || std::fabs(t.c) > 1e-5f) return false; // turned: not worth it
    for (int q = 0; q < op.count; ++q) {
        const DrawList::Quad& quad = list.quads[static_cast<size_t>(op.first + q)];
        const Vec2 a = t.Apply(quad.lo), b = t.Apply(quad.hi);
        // A pixel's margin kept for edge rounding.
        const DeviceRect piece{std::min(a.x, b.x) + 1, std::min(a.y, b.y) + 1, std::max(a.x, b.x) - 1,
                               std::max(a.y, b.y) - 1};
        if (piece.Contains(r) && (op.sprite < 0 || (solid && solid(list, op, quad)))) return true;
    }
    return false;
}

bool ChangeTracker::Difference(const DrawList& now, const DrawList& before, const Solid& solid,
                               std::vector<DeviceRect>* out) {
    out->clear();
    if (!now.SameHeader(before)) {
        out->push_back({0, 0, static_cast<float>(now.width), static_cast<float>(now.height)});
        return true;
    }
    const size_t n = now.ops.size(), m = before.ops.size();
    std::vector<bool> same;
    if (n == m)
        for (size_t i = 0; i < n; ++i)
            same.push_back(now.Same(i, before, i));
    // A change wholly under an opaque quad that is drawn later, the same in both, shows nowhere.
    auto hidden = [&](const DeviceRect& r, size_t i) {
        for (size_t j = i + 1; j < same.size(); ++j)
            if (same[j] && Covers(now, j, r, solid)) return true;
        return false;
    };
    auto add = [out](DeviceRect r) {
        if (r.Empty()) return;
        // Merge with every rectangle it touches or nearly touches, until none is left to merge.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out->size(); ++i) {
                const DeviceRect& o = (*out)[i];
                const DeviceRect grown{o.x0 - kNear, o.y0 - kNear, o.x1 + kNear, o.y1 + kNear};
                if (!grown.Touches(r)) continue;
                r = r.Union(o);
                out->erase(out->begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        if (static_cast<int>(out->size()) == kMostRects) {
            for (const DeviceRect& o : *out)
                r = r.Union(o);
            out->clear();
        }
        out->push_back(r);
    };
    if (n == m) {
        // The usual case: the same things drawn, some of them moved, faded or retextured.
        for (size_t i = 0; i < n; ++i) {
            if (same[i]) continue;
            if (const DeviceRect r = now.Seen(i); !hidden(r, i)) add(r);
            if (const DeviceRect r = before.Seen(i); !hidden(r, i)) add(r);
        }
    } else {
        // Something appeared or went: everything between the common start and end.
        size_t head = 0;
        while (head < n && head < m && now.Same(head, before, head))
            ++head;
        size_t tail = 0;
        while (tail < n - head && tail < m - head && now.Same(n - 1 - tail, before, m - 1 - tail))
            ++tail;
        for (size_t i = head; i < n - tail; ++i)
            add(now.Seen(i));
        for (size_t i = head; i < m - tail; ++i)
            add(before.Seen(i));
    }
    return !out->empty();
}

} // namespace platform
