#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "platform/WallClock.h"

// Text forms of the recharge clock.
//
// The stored form of a recharge time is "yyyy-MM-dd HH:mm:ss": local wall-clock time, whole seconds
// (the fraction is dropped), no zone. It is the same on every device and in every language, so a
// stored time reads back after the device's settings change. Parse accepts exactly that form.
class ChargeTimeText {
  public:
    static std::string Format(platform::LocalTime time);
    // Nothing for a text that is not a valid date and time in the stored form.
    static std::optional<platform::LocalTime> Parse(const std::string& text);
    // The countdown label: "(mm:ss)" from the minutes and seconds components of `remaining`
    // (hours are not shown, fractions are dropped, a negative time reads as zero).
    static std::string Countdown(std::chrono::microseconds remaining);

    ChargeTimeText() = delete;
};
