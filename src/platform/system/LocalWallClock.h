#pragma once
#include "platform/system/WallClock.h"

namespace platform {

// The system clock shifted by the local time zone's offset at this moment.
class LocalWallClock : public WallClock {
  public:
    LocalTime Now() const override;
    UtcTime UtcNow() const override;
};

} // namespace platform
