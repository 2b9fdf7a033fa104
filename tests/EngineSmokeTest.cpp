/*
 * Runs the headless platform at 60 frames a second and checks that a 2 s delayed call fires on
 * frame 120, not on frame 119.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"

using namespace platform;

TEST(EngineSmoke, DelayedCallFiresInTheFrameThatCrossesItsDelay) {
    HeadlessPlatform hp;
    auto root = ViewObject::Create("A");
    auto& a = hp.GetScene().AddRoot(root);
    int fired = 0;
    Tweens::DelayedCall(a, 2.0, [&] { ++fired; });
    hp.RunFrames(119);
    EXPECT_EQ(fired, 0);
    hp.RunFrames(1);
    EXPECT_EQ(fired, 1);
}
