#pragma once
#include <cmath>

#include "platform/system/WallClock.h"

namespace platform {

// Clocks that move only when told. Time passing (Advance: the frames, or time that goes by between
// them) moves the wall clock and the monotonic clock alike; setting the device's clock (Jump, Set)
// moves the wall clock alone. Its zone is UTC until SetZoneOffset moves the local time (a
// daylight-saving change, a trip) and not the universal time.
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
    std::chrono::microseconds Monotonic() const override { return monotonic_; }
    // Keeps the fraction of a microsecond for the next move, so frames of 1/60 s add up to whole
    // seconds instead of falling behind by the truncated part every frame. The monotonic clock never
    // goes back: a negative amount moves the wall clock alone.
    void Advance(double seconds) {
        carry_ += seconds * 1e6;
        const double whole = std::round(carry_);
        carry_ -= whole;
        const std::chrono::microseconds step(static_cast<long long>(whole));
        now_ += step;
        if (step.count() > 0) monotonic_ += step;
    }
    // Time passes until the wall clock reads `t` (nothing when it is already later).
    void AdvanceTo(LocalTime t) {
        if (t > now_) Advance(std::chrono::duration<double>(t - now_).count());
    }
    // The device's clock is set `seconds` forward (or back).
    void Jump(double seconds) { now_ += std::chrono::microseconds(std::llround(seconds * 1e6)); }
    void Set(LocalTime t) {
        now_ = t;
        carry_ = 0;
    }

  private:
    LocalTime now_;
    std::chrono::microseconds monotonic_{0};
    std::chrono::seconds offset_{0};
    double carry_ = 0; // microseconds not yet applied, within half a microsecond
};

} // namespace platform
