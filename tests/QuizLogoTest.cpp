#include <gtest/gtest.h>

#include "menu/QuizLogo.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Label.h"
#include "scene/LogoView.h"

using namespace platform;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

struct QuizLogoFixture : ::testing::Test {
    HeadlessPlatform hp;
    QuizLogo* logo = nullptr;

    void SetUp() override {
        auto root = ViewObject::Create("Main Canvas");
        root->Rect().Stretch();
        ViewObject& screen = hp.GetScene().AddRoot(std::move(root));
        logo = &LogoView::Build(screen, {0.5f, 0.7f}, {0, 0});
    }
    float Alpha() { return logo->Owner().GetComponent<FadeGroup>()->alpha; }
    float TopY() { return logo->topLogo->Rect().anchoredPosition.y; }
    float BottomY() { return logo->bottomLogo->Rect().anchoredPosition.y; }
};

} // namespace

TEST_F(QuizLogoFixture, ComposedWithItsThreePartsAndStartsHidden) {
    ASSERT_TRUE(logo->topLogo && logo->middleLogo && logo->bottomLogo);
    EXPECT_EQ(logo->Owner().Name(), "logo");
    EXPECT_EQ(logo->topLogo->Find("text")->GetComponent<Label>()->text, "QUIZ");
    EXPECT_EQ(logo->bottomLogo->Find("text")->GetComponent<Label>()->text, "STAGE");
    EXPECT_FALSE(logo->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(TopY(), 0);
    EXPECT_FLOAT_EQ(BottomY(), 0);
}

TEST_F(QuizLogoFixture, ShowFadesInOverSevenTenthsThenSpreadsOverThreeTenths) {
    logo->Show(2.0f);
    EXPECT_TRUE(logo->Owner().IsShown());
    hp.RunFor(1.4 - kFrame);
    EXPECT_LT(Alpha(), 1);
    EXPECT_FLOAT_EQ(TopY(), 0);
    hp.RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(TopY(), 0);
    hp.RunFor(0.6 - kFrame);
    EXPECT_GT(TopY(), 0);
    EXPECT_LT(TopY(), 15);
    EXPECT_LT(BottomY(), 0);
    EXPECT_GT(BottomY(), -15);
    hp.RunFrames(1);
    EXPECT_FLOAT_EQ(TopY(), 15);
    EXPECT_FLOAT_EQ(BottomY(), -15);
    EXPECT_EQ(logo->middleLogo->Rect().anchoredPosition, (Vec2{0, 0}));
}

TEST_F(QuizLogoFixture, HideClosesThePartsThenFadesOutAndHides) {
    logo->Show(2.0f);
    hp.RunFor(2.0);
    logo->Hide(1.0f);
    hp.RunFor(0.3 - kFrame);
    EXPECT_GT(TopY(), 0);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    hp.RunFrames(1);
    EXPECT_FLOAT_EQ(TopY(), 0);
    EXPECT_FLOAT_EQ(BottomY(), 0);
    hp.RunFor(0.7 - kFrame);
    EXPECT_GT(Alpha(), 0);
    EXPECT_TRUE(logo->Owner().ActiveSelf());
    hp.RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(logo->Owner().ActiveSelf());
}

TEST_F(QuizLogoFixture, InstantHideResetsAtOnce) {
    logo->Show(2.0f);
    hp.RunFor(2.0);
    logo->Hide(0);
    EXPECT_FALSE(logo->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(TopY(), 0);
    EXPECT_FLOAT_EQ(BottomY(), 0);
}
