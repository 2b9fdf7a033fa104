#include <gtest/gtest.h>

#include "menu/CircleEffect.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

struct CircleEffectFixture : ::testing::Test {
    HeadlessPlatform hp;
    CircleEffect* effect = nullptr;
    ViewObject* circle = nullptr;
    Image* image = nullptr;

    void SetUp() override {
        auto root = ViewObject::Create("playButtonCircleEffect");
        circle = &root->AddChild("circleEffect");
        circle->SetActive(false);
        image = &circle->AddComponent<Image>();
        effect = &root->AddComponent<CircleEffect>();
        effect->circleEffect = circle;
        hp.GetScene().AddRoot(std::move(root));
    }
    int Running() {
        auto& tweens = hp.GetEngine().Tweens();
        return tweens.CountTarget(circle) + tweens.CountTarget(image);
    }
};

} // namespace

TEST_F(CircleEffectFixture, PlayPulsesFromFullSizeAndOpacityEveryTwoSeconds) {
    effect->Play();
    EXPECT_TRUE(effect->isPlay);
    EXPECT_TRUE(circle->IsShown());
    EXPECT_EQ(circle->Rect().scale, (Vec2{1, 1}));
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    hp.RunFor(2.0 - kFrame);
    EXPECT_NEAR(circle->Rect().scale.x, 1.5f, 1e-3);
    EXPECT_NEAR(image->color.a, 0.f, 1e-3);
    hp.RunFrames(1); // a new cycle starts from the start values
    EXPECT_NEAR(circle->Rect().scale.x, 1.0f, 1e-3);
    EXPECT_NEAR(image->color.a, 1.f, 1e-3);
    hp.RunFor(1.0);
    EXPECT_NEAR(circle->Rect().scale.y, 1.375f, 1e-3); // out-quad halfway: 3/4 of the way
    EXPECT_NEAR(image->color.a, 0.25f, 1e-3);
}

TEST_F(CircleEffectFixture, PlayTwiceStartsOnePulse) {
    effect->Play();
    hp.RunFor(0.5);
    const Vec2 scale = circle->Rect().scale;
    effect->Play();
    EXPECT_EQ(Running(), 2);
    EXPECT_EQ(circle->Rect().scale, scale);
}

TEST_F(CircleEffectFixture, StopKillsThePulseAndHidesTheCircle) {
    effect->Play();
    hp.RunFor(0.7);
    effect->Stop();
    EXPECT_FALSE(effect->isPlay);
    EXPECT_FALSE(circle->ActiveSelf());
    EXPECT_EQ(Running(), 0);
    const Vec2 scale = circle->Rect().scale;
    hp.RunFor(1.0);
    EXPECT_EQ(circle->Rect().scale, scale);
}

TEST_F(CircleEffectFixture, StopOnAStoppedEffectDoesNothing) {
    circle->SetActive(true);
    effect->Stop();
    EXPECT_TRUE(circle->ActiveSelf());
    EXPECT_FALSE(effect->isPlay);
}

TEST_F(CircleEffectFixture, PlayAfterStopStartsAgainFromTheStart) {
    effect->Play();
    hp.RunFor(1.3);
    effect->Stop();
    effect->Play();
    EXPECT_TRUE(circle->IsShown());
    EXPECT_EQ(circle->Rect().scale, (Vec2{1, 1}));
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Running(), 2);
}
