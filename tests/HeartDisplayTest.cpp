/*
 * Checks how the heart counter looks, moves and sounds on a headless platform, where frames run
 * one at a time and the state is read between them. The fixture builds a new display for each test
 * and keeps raw pointers to its parts. A test starts an animation, steps to a chosen moment with
 * RunTo and compares position, opacity, text or the number of sounds played. RunTo counts from the
 * test's first frame, so an animation has to be started before the first RunTo for its times to
 * match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/Informations.h"
#include "hearts/Heart.h"
#include "platform/audio/SoundSource.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/Art.h"
#include "scene/HeartDisplay.h"
#include "scene/Theme.h"

using platform::FadeGroup;
using platform::HeadlessPlatform;
using platform::Image;
using platform::Label;
using platform::ViewObject;

namespace {

class HeartDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto canvas = ViewObject::Create("Canvas");
        canvas->Rect().Stretch();
        ViewObject& c = hp.GetScene().AddRoot(std::move(canvas));
        // The rest position is off zero, so an animation that ended at a plain 0 instead of coming
        // back to it would fail.
        heart = &HeartDisplay::Build(c, "heart", {0.5f, 0.9f}, {0, -20});
        // These pointers are borrowed: the scene inside hp owns the objects.
        display = &heart->Owner();
        label = display->Find("heartText")->GetComponent<Label>();
        effect = display->Find("heartEffectImageObject");
    }
    // Runs whole frames until `t` seconds have passed since the test's first frame.
    void RunTo(double t) {
        // The target is a frame number since the start, not a step: RunTo(0.25) and then
        // RunTo(0.5) runs 15 frames and 15 more. Rounding puts 0.48 on frame 29, one before 0.5,
        // and a target already reached runs nothing.
        const long target = std::lround(t / HeadlessPlatform::kFrame);
        for (; frames < target; ++frames)
            hp.RunFrames(1);
    }
    float Alpha() const { return display->GetComponent<FadeGroup>()->alpha; }
    float Y() const { return display->Rect().anchoredPosition.y; }
    float LabelY() const { return label->Owner().Rect().anchoredPosition.y; }

    HeadlessPlatform hp;
    Heart* heart = nullptr;
    ViewObject* display = nullptr;
    Label* label = nullptr;
    ViewObject* effect = nullptr;
    long frames = 0;
};

} // namespace

TEST_F(HeartDisplayTest, IsComposedAsAPinkHeartOnADarkBluePill) {
    const Image* pill = display->GetComponent<Image>();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->sprite, Art::Panel);
    EXPECT_EQ(pill->color, Theme::DarkBlue);
    EXPECT_EQ(pill->sliceBorder, HeartDisplay::Height / 2);
    EXPECT_EQ(display->Find("heartIcon")->GetComponent<Image>()->sprite, Art::Heart);
    EXPECT_EQ(display->Find("heartIcon")->GetComponent<Image>()->color, Theme::Pink);
    // The component must refer to the very objects in the tree, so these checks compare addresses,
    // not contents.
    EXPECT_EQ(heart->heartText.Get(), label);
    EXPECT_TRUE(label->bold);
    EXPECT_EQ(label->color, Theme::White);
    EXPECT_EQ(heart->ChargingTime_Text.Get(), display->Find("ChargingTime_Text"));
    EXPECT_EQ(heart->ChargingTime_Text_text.Get(),
              display->Find("ChargingTime_Text/ChargingTime_Text_text")->GetComponent<Label>());
    EXPECT_LT(heart->ChargingTime_Text_text->fontSize, label->fontSize);
    EXPECT_EQ(heart->heartEffectImageObject.Get(), effect);
    EXPECT_EQ(effect->GetComponent<Image>()->sprite, Art::Burst);
    EXPECT_EQ(heart->subtractFX, Art::HeartSubtract);
    EXPECT_EQ(heart->notEnoughFX, Art::HeartNotEnough);
    EXPECT_NE(display->GetComponent<platform::SoundSource>(), nullptr);
}

TEST_F(HeartDisplayTest, StartsHiddenOneHeightAboveItsRestPosition) {
    EXPECT_FALSE(display->ActiveSelf());
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(heart->RestPosition(), (platform::Vec2{0, -20}));
    // With a Height of 64 this is y = 44, where the drop of Show begins and where Hide leaves the
    // display.
    EXPECT_EQ(display->Rect().anchoredPosition, (platform::Vec2{0, -20 + HeartDisplay::Height}));
    EXPECT_EQ(hp.GetScene().FindFirstShown<Heart>(), nullptr);
}

TEST_F(HeartDisplayTest, FitRuleSizesThePillAndTheLabelToTheCount) {
    struct Case {
        int count;
        float display;
        float label;
        const char* text;
    };
    // Each character, the minus sign too, adds 35 to the label, and the pill is the label plus
    // 100: three digits give 105 and 205. A negative count is shown as it is.
    for (const Case c : {Case{5, 135, 35, "5"}, Case{12, 170, 70, "12"}, Case{-3, 170, 70, "-3"},
                         Case{100, 205, 105, "100"}, Case{0, 135, 35, "0"}}) {
        heart->SetHeartAmount(c.count);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(display->Rect().sizeDelta, (platform::Vec2{c.display, 64})) << c.count;
        EXPECT_EQ(label->Owner().Rect().sizeDelta, (platform::Vec2{c.label, 64})) << c.count;
    }
}

TEST_F(HeartDisplayTest, ShowZeroPutsItAtRestAtOnceWithTheCurrentCount) {
    Informations::SetHeartAmount(4);
    // No frame runs in this test, so with a zero duration Show itself has to place the display,
    // make it opaque and fill in the label.
    heart->Show(0);
    EXPECT_TRUE(display->IsShown());
    EXPECT_EQ(Y(), -20);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(label->text, "4");
    EXPECT_EQ(hp.GetScene().FindFirstShown<Heart>(), heart);
}

TEST_F(HeartDisplayTest, ShowDropsInWithABounceAndFadesIn) {
    heart->Show(0.5f);
    EXPECT_TRUE(display->IsShown());
    // This is frame 15 of 30. The drop covers 64 units and 49 of them are done, so y is near 44 -
    // 49 = -5.
    RunTo(0.25);
    // Bounce-out at half time is 0.765625 of the way; the fade (out-quad) is at 0.75.
    EXPECT_NEAR(Y(), 44 - 64 * 0.765625f, 0.5f);
    EXPECT_NEAR(Alpha(), 0.75f, 0.01f);
    RunTo(0.48);
    EXPECT_LT(Alpha(), 1);
    RunTo(0.5);
    // The end values are compared exactly, without the tolerance used halfway: the display must
    // not stop a rounding error short of its rest position.
    EXPECT_EQ(Y(), -20);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(HeartDisplayTest, HideFadesOutThenMovesUpAndHides) {
    heart->Show(0);
    heart->Hide(0.4f);
    // At frame 23 of 24 the display is still at rest with some opacity left, so the move up does
    // not run alongside the fade. One frame later it is transparent, back at 44 and inactive.
    RunTo(0.38);
    EXPECT_TRUE(display->IsShown());
    EXPECT_GT(Alpha(), 0);
    EXPECT_EQ(Y(), -20);
    RunTo(0.4);
    EXPECT_FALSE(display->ActiveSelf());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Y(), 44);
}

TEST_F(HeartDisplayTest, SubtractAnimationBurstsAndSlidesTheLabelThroughTheNewCount) {
    heart->Show(0);
    heart->SubtractHeart();
    // The sound starts in the call, before any frame. The same count at the end shows that it
    // plays once for the whole animation.
    EXPECT_EQ(hp.Sounds().CountOnce(Art::HeartSubtract), 1);
    EXPECT_TRUE(effect->IsShown());
    Image* burst = effect->GetComponent<Image>();
    RunTo(0.5);
    EXPECT_GT(effect->Rect().scale.x, 1.5f);
    EXPECT_LT(burst->color.a, 0.5f);
    // The label keeps its place for the first half second while the burst grows and fades; only
    // then does it slide down.
    EXPECT_EQ(LabelY(), 0);
    RunTo(0.6);
    EXPECT_LT(LabelY(), -10);
    EXPECT_LT(label->color.a, 1);
    RunTo(0.7);
    // At 0.7 s the text changes from 3 to 2 and the label goes from below its place to 40 above
    // it. It is fully transparent at that moment, so neither the jump nor the change is seen.
    EXPECT_EQ(label->text, "2");
    EXPECT_EQ(LabelY(), 40);
    EXPECT_EQ(label->color.a, 0);
    RunTo(0.8);
    EXPECT_GT(LabelY(), 0);
    EXPECT_LT(LabelY(), 40);
    RunTo(0.98);
    EXPECT_TRUE(effect->IsShown());
    EXPECT_EQ(LabelY(), 0);
    EXPECT_EQ(label->color.a, 1);
    RunTo(1.0);
    EXPECT_FALSE(effect->ActiveSelf());
    // Once hidden, the burst has its normal scale and opacity again, not the large, faint state it
    // ended in.
    EXPECT_EQ(effect->Rect().scale, (platform::Vec2{1, 1}));
    EXPECT_EQ(burst->color.a, 1);
    EXPECT_EQ(hp.Sounds().CountOnce(Art::HeartSubtract), 1);
}

TEST_F(HeartDisplayTest, SubtractIsSilentWithEffectsOff) {
    Informations::SetIsPlaySFX(false);
    heart->Show(0);
    heart->SubtractHeart();
    // Two seconds outlast the animation, so a late sound would be counted too.
    RunTo(2);
    EXPECT_EQ(hp.Sounds().CountOnce(Art::HeartSubtract), 0);
}

TEST_F(HeartDisplayTest, NotEnoughShakesSidewaysSilentlyWithEffectsOff) {
    Informations::SetIsPlaySFX(false);
    heart->Show(0);
    int called = 0;
    heart->NotEnough([&] { ++called; });
    EXPECT_EQ(hp.Sounds().CountOnce(Art::HeartNotEnough), 0);
    RunTo(0.05);
    // Three frames in, the display has swung to the right. The shake moves x only, so y keeps its
    // rest value.
    EXPECT_GT(display->Rect().anchoredPosition.x, 5);
    EXPECT_EQ(Y(), -20);
    float leftMost = 0;
    // Keeps the smallest x over frames 4 to 58, so the swing to the left is proved without fixing
    // the frame on which it peaks.
    for (int f = 4; f < 59; ++f) {
        RunTo(f / 60.0);
        leftMost = std::min(leftMost, display->Rect().anchoredPosition.x);
    }
    EXPECT_LT(leftMost, -5);
    EXPECT_EQ(called, 0);
    RunTo(1.0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(display->Rect().anchoredPosition, (platform::Vec2{0, -20}));
}

TEST_F(HeartDisplayTest, CountUpPlaysTheSpendSoundOnEveryFrame) {
    Informations::SetHeartAmount(0);
    heart->Show(0);
    heart->AddHeart(3);
    // Taken after AddHeart, so that a sound played inside the call is not mistaken for the first
    // frame's.
    int before = hp.Sounds().CountOnce(Art::HeartSubtract);
    // Three hearts at half a second each take 90 frames, and each frame must add to the sound
    // count. The 30 frames after them must add nothing.
    for (int f = 1; f <= 90; ++f) {
        RunTo(f / 60.0);
        const int now = hp.Sounds().CountOnce(Art::HeartSubtract);
        EXPECT_GT(now, before) << f;
        before = now;
    }
    RunTo(2);
    EXPECT_EQ(hp.Sounds().CountOnce(Art::HeartSubtract), before);
    EXPECT_EQ(label->text, "3");
}
