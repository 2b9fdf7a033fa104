#pragma once
#include <chrono>

namespace platform {

// The device's local wall-clock time: the local date and time fields, held as if they were a UTC
// time point (no zone attached), with microsecond precision.
using LocalTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// Universal time, the same on every device and unmoved by daylight saving or a trip.
using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The device's clocks: the wall clock, which its owner may set at any time, and a monotonic clock
// that only runs forward at the pace of real time (from an arbitrary origin) whatever is done to
// the wall clock, for measuring time within a run.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual LocalTime Now() const = 0;
    // A clock that knows no zone takes its local time for universal time.
    virtual UtcTime UtcNow() const { return Now(); }
    virtual std::chrono::microseconds Monotonic() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace platform
