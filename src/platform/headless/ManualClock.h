#pragma once
#include "platform/WallClock.h"

namespace platform {

// A wall clock that moves only when told: with the frames (Advance) or by jumps (Move).
class ManualClock : public WallClock {
public:
    explicit ManualClock(LocalTime start) : now_(start) {}
    LocalTime Now() const override { return now_; }
    void Advance(double seconds) { now_ += std::chrono::microseconds(static_cast<long long>(seconds * 1e6)); }
    void Set(LocalTime t) { now_ = t; }

private:
    LocalTime now_;
};

} // namespace platform
