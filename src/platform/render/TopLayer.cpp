#include "platform/render/TopLayer.h"

namespace platform {

namespace {

bool Candidate(const DrawList& list, const DrawList::Op& op) {
    if (op.kind != DrawList::Kind::Image || op.fill != DrawList::Fill::Whole || op.sprite < 0 ||
        op.count != 1)
        return false;
    if (!list.quads[static_cast<size_t>(op.first)].Whole()) return false;
    const DeviceRect output{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    if (!op.clip.Contains(list.content)) return false; // clipped by a scroll view
    const DeviceRect seen = op.bounds.Intersect(output);
    return seen.Width() * seen.Height() >= TopLayer::kLeastShare * output.Width() * output.Height();
}

} // namespace

bool TopLayer::Frame(const DrawList& list) {
    const size_t before = count_;
    count_ = list.ops.size();
    if (list.ops.empty() || !Candidate(list, list.ops.back())) {
        on_ = haveLast_ = false;
        return false;
    }
    const DrawList::Op& op = list.ops.back();
    // Taken up as it appears (added on top) or starts to move; one that rests on the canvas, or
    // is left last when what was over it went, stays there.
    const bool same = haveLast_ && last_.sprite == op.sprite;
    const bool moved = same && (!(last_.transform == op.transform) || last_.alpha != op.alpha);
    const bool appeared = !same && before > 0 && count_ > before;
    on_ = (same && (on_ || moved)) || appeared;
    last_ = op;
    haveLast_ = true;
    return on_;
}

} // namespace platform
