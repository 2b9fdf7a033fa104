#include "platform/tween/Tween.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Frame durations are summed in floating point: 162 frames of 1/60 s must count as 2.7 s.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

Tween::Tween(const ViewObject& owner, double duration)
    : owner_(const_cast<ViewObject&>(owner).weak_from_this()), duration_(duration < 0 ? 0 : duration) {}

bool Tween::RunsWhilePaused() const {
    auto o = owner_.lock();
    return o && o->RunsWhilePaused();
}

bool Tween::IsAlive() const {
    if (finished_ || killed_) return false;
    auto o = owner_.lock();
    return o && !o->IsDestroyed();
}

double Tween::TotalLength() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

void Tween::ApplyAt(double t) {
    if (!begun_) {
        begun_ = true;
        OnBegin();
    }
    double local = 1;
    long long loop = 0;
    if (duration_ > 0) {
        const double loopsDone = std::floor((t + kTimeEpsilon) / duration_);
        loop = static_cast<long long>(loopsDone);
        local = std::clamp((t - loopsDone * duration_) / duration_, 0.0, 1.0);
        if (loops_ > 0 && loop >= loops_) {
            loop = loops_ - 1;
            local = 1;
        }
    }
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) local = 1 - local;
    ApplyRaw(local);
    if (onUpdate_ && IsAlive()) {
        auto cb = onUpdate_; // a copy: the callback may replace itself
        cb();
    }
}

void Tween::ApplyRaw(double raw) {
    const float r = static_cast<float>(raw);
    if (Engine* engine = Engine::TryCurrent();
        engine && (loops_ < 0 || motion_ != Motion::None) && engine->Tweens().ReducedMotion()) {
        const float at = loops_ < 0 ? 0.f : 1.f; // a loop at its start; a move at its end, a shake at rest
        Apply(at, at);
        return;
    }
    Apply(UsesEase() ? Eases::Evaluate(ease_, r) : r, r);
}

void Tween::Finish() {
    finished_ = true;
    if (onComplete_) {
        auto cb = std::move(onComplete_);
        onComplete_ = nullptr;
        cb();
    }
}

bool Tween::Advance(double dt) {
    if (!IsAlive()) return false;
    elapsed_ += dt;
    const double t = elapsed_ - delay_;
    if (t < -kTimeEpsilon) return true;
    const bool done = loops_ > 0 && t + kTimeEpsilon >= duration_ * loops_;
    ApplyAt(done ? duration_ * loops_ : std::max(0.0, t));
    if (!IsAlive()) return false; // an update callback may have killed it or its owner
    if (done) {
        Finish();
        return false;
    }
    return true;
}

void Tween::Goto(double t) {
    if (!IsAlive()) return;
    elapsed_ = t;
    const double local = t - delay_;
    if (local < -kTimeEpsilon) return;
    const bool done = loops_ > 0 && local + kTimeEpsilon >= duration_ * loops_;
    ApplyAt(done ? duration_ * loops_ : std::max(0.0, local));
    if (done && IsAlive()) Finish();
}

void Tween::Complete() {
    if (!IsAlive()) return;
    if (loops_ < 0) {
        killed_ = true;
        return;
    }
    ApplyAt(duration_ * loops_);
    Finish();
}

} // namespace platform
