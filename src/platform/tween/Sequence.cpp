#include "platform/tween/Sequence.h"

#include <algorithm>

namespace platform {

void Sequence::Grow(double end) {
    length_ = std::max(length_, end);
    SetDuration(length_);
}

void Sequence::Add(double start, Tween& t) {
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

void Sequence::Apply(float position, float /*raw*/) {
    const double t = position * length_;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (t + 1e-7 < it.start) continue;
        if (it.tween) {
            it.tween->Goto(t - it.start);
        } else if (!it.fired) {
            it.fired = true;
            if (it.callback) it.callback();
        }
        if (!IsAlive()) return;
    }
}

} // namespace platform
