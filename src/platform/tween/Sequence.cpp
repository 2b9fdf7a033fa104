#include "platform/tween/Sequence.h"

#include <algorithm>

namespace platform {

void Sequence::Grow(double end) {
    length_ = std::max(length_, end);
    SetDuration(length_);
}

void Sequence::Add(double start, Tween& t) {
    if (&t == this) return;
    t.MarkInSequence();
    items_.push_back({start, t.shared_from_this(), nullptr});
    Grow(start + t.TotalLength());
}

Sequence& Sequence::Append(Tween& t) {
    lastStart_ = length_;
    Add(length_, t);
    return *this;
}

Sequence& Sequence::Join(Tween& t) {
    Add(lastStart_, t);
    return *this;
}

Sequence& Sequence::Insert(double at, Tween& t) {
    Add(at, t);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    lastStart_ = length_;
    Grow(length_ + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    items_.push_back({length_, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::InsertCallback(double at, Callback cb) {
    items_.push_back({at, nullptr, std::move(cb)});
    Grow(at);
    return *this;
}

void Sequence::ApplyRaw(double raw) {
    const double t = raw * length_;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (t + 1e-7 < items_[i].start) continue;
        if (auto tween = items_[i].tween) {
            tween->Goto(t - items_[i].start);
        } else if (!items_[i].fired) {
            items_[i].fired = true;
            auto cb = items_[i].callback; // a copy: the callback may add to this sequence
            if (cb) cb();
        }
        if (!IsAlive()) return;
    }
}

} // namespace platform
