#pragma once
#include <cmath>

#include "platform/system/WallClock.h"

namespace platform {

// A wall clock that moves only when told: with the frames (Advance) or by jumps (Set). Its zone is
// UTC until SetZoneOffset moves the local time (a daylight-saving change, a trip) and not the
// universal time.
class ManualClock : public WallClock {
  public:
    explicit ManualClock(LocalTime start) : now_(start) {}
    LocalTime Now() const override { return now_; }
    UtcTime UtcNow() const override { return now_ - offset_; }
    void SetZoneOffset(std::chrono::seconds offset) {
        now_ += offset - offset_;
        offset_ = offset;
    }
    std::chrono::seconds ZoneOffset() const { return offset_; }
    // Keeps the fraction of a microsecond for the next move, so frames of 1/60 s add up to whole
    // seconds instead of falling behind by the truncated part every frame.
    void Advance(double seconds) {
        carry_ += seconds * 1e6;
        const double whole = std::round(carry_);
        carry_ -= whole;
        now_ += std::chrono::microseconds(static_cast<long long>(whole));
    }
    void Set(LocalTime t) {
        now_ = t;
        carry_ = 0;
    }

  private:
    LocalTime now_;
    std::chrono::seconds offset_{0};
    double carry_ = 0; // microseconds not yet applied, within half a microsecond
};

} // namespace platform
