#include <gtest/gtest.h>

#include <cmath>

#include "data/Informations.h"
#include "hearts/AddHeartPanelController.h"
#include "hearts/Heart.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Label.h"
#include "scene/AddHeartPanel.h"

using platform::FadeGroup;
using platform::HeadlessPlatform;
using platform::ViewObject;

namespace {

class AddHeartPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Informations::SetHeartAmount(1);
        auto canvas = ViewObject::Create("Canvas");
        canvas->Rect().Stretch();
        ViewObject& c = hp.GetScene().AddRoot(std::move(canvas));
        panel = &AddHeartPanel::Build(c);
        heart = panel->heart.Get();
    }
    void RunTo(double t) {
        const long target = std::lround(t / HeadlessPlatform::kFrame);
        for (; frames < target; ++frames)
            hp.RunFrames(1);
    }
    float PanelAlpha() const { return panel->Owner().GetComponent<FadeGroup>()->alpha; }

    HeadlessPlatform hp;
    AddHeartPanelController* panel = nullptr;
    Heart* heart = nullptr;
    long frames = 0;
};

} // namespace

TEST_F(AddHeartPanelTest, IsHiddenFromCreationUntilShown) {
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(panel->Owner().Name(), "addHeartPanel");
    EXPECT_EQ(heart->Owner().Name(), "heart");
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_EQ(PanelAlpha(), 0);
    panel->Show();
    EXPECT_TRUE(panel->Owner().IsShown());
    EXPECT_EQ(PanelAlpha(), 1);
    // The panel's own display keeps to the display rule: hidden until asked.
    EXPECT_FALSE(heart->Owner().IsShown());
    panel->Hide(false);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
}

TEST_F(AddHeartPanelTest, AddHeartShowsCountsUpCallsBackAndFadesAway) {
    panel->Show();
    int called = 0;
    panel->AddHeart(3, [&] { ++called; });
    EXPECT_TRUE(heart->Owner().IsShown());
    EXPECT_EQ(heart->Owner().GetComponent<FadeGroup>()->alpha, 1);
    EXPECT_EQ(heart->Owner().Rect().anchoredPosition, heart->RestPosition());
    RunTo(0.98);
    EXPECT_EQ(Informations::HeartAmount(), 1);
    RunTo(1.0);
    EXPECT_EQ(Informations::HeartAmount(), 4);
    EXPECT_EQ(heart->heartText->text, "1");
    RunTo(1.5);
    EXPECT_EQ(heart->heartText->text, "2");
    RunTo(2.0);
    EXPECT_EQ(heart->heartText->text, "3");
    RunTo(2.48);
    EXPECT_EQ(heart->heartText->text, "4");
    RunTo(2.98);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(PanelAlpha(), 1);
    RunTo(3.0);
    EXPECT_EQ(called, 1);
    RunTo(4.0);
    EXPECT_GT(PanelAlpha(), 0);
    EXPECT_LT(PanelAlpha(), 1);
    RunTo(4.98);
    EXPECT_TRUE(panel->Owner().IsShown());
    RunTo(5.0);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Informations::HeartAmount(), 4);
}

TEST_F(AddHeartPanelTest, AddHeartOnAHiddenPanelStillGrantsAndTheDisplayStaysUpWhenShown) {
    int called = 0;
    panel->AddHeart(3, [&] { ++called; });
    RunTo(1.0);
    EXPECT_EQ(Informations::HeartAmount(), 4);
    RunTo(3.0);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    panel->Show();
    EXPECT_TRUE(heart->Owner().IsShown());
    EXPECT_EQ(heart->heartText->text, "4");
}
