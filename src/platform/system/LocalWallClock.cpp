#include "platform/system/LocalWallClock.h"

#include <ctime>

namespace platform {

LocalTime LocalWallClock::Now() const {
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offset = 0;
    if (localtime_r(&t, &local)) offset = local.tm_gmtoff;
    return now + std::chrono::seconds(offset);
}

UtcTime LocalWallClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::chrono::microseconds LocalWallClock::Monotonic() const {
#if defined(CLOCK_BOOTTIME) && !defined(__EMSCRIPTEN__)
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return std::chrono::seconds(ts.tv_sec) + std::chrono::microseconds(ts.tv_nsec / 1000);
#endif
    return WallClock::Monotonic();
}

} // namespace platform
