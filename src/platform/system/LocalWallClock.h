#pragma once
#include "platform/system/WallClock.h"

namespace platform {

// The system clock shifted by the local time zone's offset at this moment. Its monotonic clock
// also counts the time the device spends suspended where the system can tell (CLOCK_BOOTTIME), as
// a phone's elapsed-time clock does: a heart due while the lid was shut is due when it opens.
class LocalWallClock : public WallClock {
  public:
    LocalTime Now() const override;
    UtcTime UtcNow() const override;
    std::chrono::microseconds Monotonic() const override;
};

} // namespace platform
