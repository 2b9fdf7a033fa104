#include <gtest/gtest.h>

#include <cmath>

#include "menu/TwinkleText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Label.h"

using namespace platform;

TEST(TwinkleText, BlinksBetweenFullAndHalfOpacityFromItsFirstFrame) {
    constexpr double kFrame = HeadlessPlatform::kFrame;
    HeadlessPlatform hp;
    auto root = ViewObject::Create("touchText");
    auto& label = root->AddComponent<Label>();
    label.color = {1, 1, 1, 1};
    root->AddComponent<TwinkleText>();
    hp.GetScene().AddRoot(std::move(root));
    hp.RunFrames(1); // start step; the blink moves from the next frame on
    EXPECT_FLOAT_EQ(label.color.a, 1);
    hp.RunFor(0.5);
    EXPECT_NEAR(label.color.a, 0.75f, 1e-4); // back in-out is halfway at half time
    hp.RunFor(0.5 - kFrame);
    EXPECT_GT(std::fabs(label.color.a - 0.5f), 1e-4); // overshooting just below, not there yet
    hp.RunFrames(1);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-4);
    hp.RunFor(1.0);
    EXPECT_NEAR(label.color.a, 1.f, 1e-4);
    hp.RunFor(10.0); // never stops on its own
    EXPECT_NEAR(label.color.a, 1.f, 1e-4);
    hp.RunFor(1.0);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-4);
    EXPECT_EQ(label.color.r, 1); // only the opacity blinks
}
