#include <gtest/gtest.h>

#include "platform/headless/ManualClock.h"

using platform::LocalTime;
using platform::ManualClock;

TEST(ManualClock, FramesAddUpToWholeSeconds) {
    const LocalTime start(std::chrono::seconds(1000));
    ManualClock clock(start);
    for (int i = 0; i < 60 * 300; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now() - start, std::chrono::seconds(300));
    clock.Advance(-0.5);
    EXPECT_EQ(clock.Now() - start, std::chrono::microseconds(299'500'000));
}
