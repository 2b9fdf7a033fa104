#include <gtest/gtest.h>

#include "platform/render/DrawingDensity.h"

using namespace platform;

namespace {

constexpr float kMuch = 0.5f; // a frame that redrew half the canvas

// Feeds `n` intervals of `ms` each after frames that redrew `share`; true when any of them changed
// the density.
bool Feed(DrawingDensity& d, int n, double ms, float share = kMuch) {
    bool changed = false;
    for (int i = 0; i < n; ++i)
        changed = d.AfterDrawing(ms, share) || changed;
    return changed;
}

} // namespace

TEST(DrawingDensityTest, StepsDownOnlyWhenHalfAWindowOfDrawingFramesIsSlow) {
    constexpr int kWindow = static_cast<int>(DrawingDensity::kWindow);
    constexpr int kHalf = static_cast<int>(DrawingDensity::kSlowShare);
    const double slow = DrawingDensity::kSlowMs + 1;
    const double fast = 1000.0 / 60;

    DrawingDensity d;
    d.SetDevice(3);
    EXPECT_FALSE(Feed(d, 10 * kWindow, fast)) << "a phone that keeps up";
    EXPECT_FALSE(Feed(d, 4 * kWindow, DrawingDensity::kSlowMs)) << "at the limit is not slow";
    EXPECT_FALSE(Feed(d, 50, DrawingDensity::kStallMs + 1)) << "stalls are not judged";
    EXPECT_FALSE(Feed(d, 10 * kWindow, slow, DrawingDensity::kLeastShare / 2))
        << "slow frames that redrew little";
    // Slow frames now and then among fast ones: one short of half of every window.
    for (int i = 0; i < 10 * kWindow; ++i)
        EXPECT_FALSE(d.AfterDrawing(i % 2 == 0 && i % kWindow != 0 ? slow : fast, kMuch)) << i;
    EXPECT_EQ(d.Ratio(), 3.f);

    DrawingDensity s;
    s.SetDevice(3);
    EXPECT_FALSE(Feed(s, kHalf - 1, slow));
    EXPECT_FALSE(Feed(s, kWindow - kHalf, fast)) << "a window with one slow frame short of half";
    EXPECT_TRUE(s.AfterDrawing(slow, kMuch)) << "the slow one that makes half";
    EXPECT_EQ(s.Ratio(), 2.f);
    // The window starts afresh at the new density.
    EXPECT_FALSE(Feed(s, kWindow - 1, slow));
    EXPECT_TRUE(s.AfterDrawing(slow, 1));
    EXPECT_EQ(s.Ratio(), 1.5f);
    EXPECT_FALSE(Feed(s, 10 * kWindow, slow)) << "never below the last step";
    EXPECT_EQ(s.Ratio(), 1.5f);
    s.SetDevice(1);
    EXPECT_EQ(s.Ratio(), 1.f) << "never above the device's own";
}

TEST(DrawingDensityTest, EachStepDrawsFewerPixelsThanTheDeviceOrTheStepBefore) {
    struct Case {
        float device;
        float afterOne, afterTwo;
    };
    const Case cases[] = {{3, 2, 1.5f},        {2.625f, 2, 1.5f},  {2, 1.5f, 1.5f},
                          {1.75f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}, {1, 1, 1}};
    constexpr int kWindow = static_cast<int>(DrawingDensity::kWindow);
    for (const Case& c : cases) {
        DrawingDensity d;
        d.SetDevice(c.device);
        const bool one = Feed(d, kWindow, 100);
        EXPECT_EQ(d.Ratio(), c.afterOne) << c.device;
        EXPECT_EQ(one, c.afterOne < c.device) << c.device;
        const bool two = Feed(d, kWindow, 100);
        EXPECT_EQ(d.Ratio(), c.afterTwo) << c.device;
        EXPECT_EQ(two, c.afterTwo < c.afterOne) << c.device;
    }
}
