#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "platform/system/WallClock.h"

// Text forms of the recharge clock.
//
// The stored form of a recharge time is universal time, whole seconds (the fraction is dropped),
// marked as such: "yyyy-MM-ddTHH:mm:ssZ". Times stored before were local wall-clock time without a
// zone, "yyyy-MM-dd HH:mm:ss"; Parse still reads them and says which form it found.
class ChargeTimeText {
  public:
    struct Stored {
        platform::UtcTime time; // as written: universal time when `utc`, else local wall-clock time
        bool utc = true;
    };

    static std::string Format(platform::UtcTime time);
    // Nothing for a text that is not a valid date and time in either stored form.
    static std::optional<Stored> Parse(const std::string& text);
    // The countdown label: "(mm:ss)" from the minutes and seconds components of `remaining`
    // (hours are not shown, fractions are dropped, a negative time reads as zero).
    static std::string Countdown(std::chrono::microseconds remaining);

    ChargeTimeText() = delete;
};
