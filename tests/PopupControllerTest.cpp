#include <gtest/gtest.h>

#include "data/Informations.h"
#include "menu/PopupController.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/Art.h"
#include "scene/PopupView.h"
#include "scene/Ui.h"

using namespace platform;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

struct PopupFixture : ::testing::Test {
    HeadlessPlatform hp;
    ViewObject* screen = nullptr;
    PopupController* popup = nullptr;
    int closes = 0;
    int pressesBeneath = 0;

    void SetUp() override {
        auto root = ViewObject::Create("Main Canvas");
        root->Rect().Stretch();
        screen = &hp.GetScene().AddRoot(std::move(root));
        // A button beneath the popup, where the open popup lies.
        ViewObject& beneath = Ui::Node(*screen, "playButtonObject", {0.5f, 0.4f}, {0, 0}, {300, 200});
        Ui::AddButton(beneath, "MainCanvasController.OnClickPlayButton()", [this] { ++pressesBeneath; });

        auto frame = PopupView::Create("settingsPopup", "설정", "MainCanvasController.HideModalPanel()",
                                       [this] { ++closes; });
        popup = &frame.root->AddComponent<PopupController>();
        PopupView::SetSounds(*popup);
        screen->Adopt(std::move(frame.root));
        hp.Sounds().events.clear();
    }
    ViewObject& View() { return popup->Owner(); }
    RectTransform& Rect() { return View().Rect(); }
    float Alpha() { return View().GetComponent<FadeGroup>()->alpha; }
    int Opens() { return hp.Sounds().CountOnce(Art::PopupOpen, "/Main Canvas/settingsPopup"); }
    int Closes() { return hp.Sounds().CountOnce(Art::PopupClose, "/Main Canvas/settingsPopup"); }
    void ExpectHiddenPlacement() {
        EXPECT_EQ(Rect().anchorMin, PopupController::kHiddenMin);
        EXPECT_EQ(Rect().anchorMax, PopupController::kHiddenMax);
        EXPECT_FLOAT_EQ(Alpha(), 1);
    }
    void ExpectShownPlacement() {
        EXPECT_EQ(Rect().anchorMin, PopupController::kShownMin);
        EXPECT_EQ(Rect().anchorMax, PopupController::kShownMax);
        EXPECT_FLOAT_EQ(Alpha(), 1);
    }
};

} // namespace

TEST_F(PopupFixture, StartsHiddenBelowTheScreenAsItsAnchorBox) {
    EXPECT_FALSE(View().ActiveSelf());
    ExpectHiddenPlacement();
    EXPECT_EQ(Rect().sizeDelta, (Vec2{0, 0}));
    EXPECT_EQ(Rect().anchoredPosition, (Vec2{0, 0}));
}

TEST(PopupController, TheCloseSoundAskedForAtCreationFallsSilentAtOnce) {
    HeadlessPlatform hp;
    auto root = ViewObject::Create("levelsPopup");
    PopupView::SetSounds(root->AddComponent<PopupController>());
    hp.GetScene().AddRoot(std::move(root));
    const auto& events = hp.Sounds().events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].clip, Art::PopupClose);
    EXPECT_EQ(events[1].kind, "stop");
}

TEST_F(PopupFixture, ShowSlidesUpOverFourTenthsWithTheOpenSound) {
    PopupController& shown = popup->Show();
    EXPECT_EQ(&shown, popup);
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(Opens(), 1);
    hp.RunFor(0.4 - kFrame);
    EXPECT_LT(Rect().anchorMax.y, 0.95f);
    EXPECT_GT(Rect().anchorMax.y, 0.9f);
    hp.RunFrames(1);
    ExpectShownPlacement();
}

TEST_F(PopupFixture, AnimatedHideSlidesDownOpaqueWithTheCloseSoundThenHides) {
    popup->Show();
    hp.RunFor(0.4);
    popup->Hide(true);
    EXPECT_EQ(Closes(), 1);
    hp.RunFor(0.4 - kFrame);
    EXPECT_TRUE(View().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_GT(Rect().anchorMax.y, 0);
    hp.RunFrames(1);
    EXPECT_FALSE(View().ActiveSelf());
    ExpectHiddenPlacement();
}

TEST_F(PopupFixture, InstantHideJumpsToHidden) {
    popup->Show();
    hp.RunFor(0.2);
    popup->Hide(false);
    EXPECT_EQ(Closes(), 1);
    EXPECT_FALSE(View().ActiveSelf());
    ExpectHiddenPlacement();
    hp.RunFor(0.4); // the show's slide does not go on
    ExpectHiddenPlacement();
}

TEST_F(PopupFixture, SoundsOnlyWithEffectsOn) {
    Informations::SetIsPlaySFX(false);
    popup->Show();
    hp.RunFor(0.4);
    popup->Hide(true);
    hp.RunFor(0.4);
    EXPECT_EQ(Opens(), 0);
    EXPECT_EQ(Closes(), 0);
}

TEST_F(PopupFixture, ShowDuringAnAnimatedHideTakesOverAndStaysShown) {
    popup->Show();
    hp.RunFor(0.4);
    popup->Hide(true);
    hp.RunFor(0.2);
    popup->Show();
    EXPECT_EQ(Opens(), 2);
    hp.RunFor(0.2); // the moment the hide would have ended
    EXPECT_TRUE(View().ActiveSelf());
    hp.RunFor(0.2 - kFrame);
    EXPECT_LT(Rect().anchorMax.y, 0.95f);
    hp.RunFrames(1);
    ExpectShownPlacement();
    hp.RunFor(1.0);
    EXPECT_TRUE(View().IsShown());
    ExpectShownPlacement();
}

TEST_F(PopupFixture, AnOpenPopupTakesTheTouchesOfWhatLiesBeneath) {
    ViewObject& beneath = *screen->Find("playButtonObject");
    EXPECT_TRUE(hp.Click(beneath));
    EXPECT_EQ(pressesBeneath, 1);
    popup->Show();
    hp.RunFor(0.4);
    EXPECT_FALSE(hp.Click(beneath));
    EXPECT_EQ(pressesBeneath, 1);
    EXPECT_TRUE(hp.Click(*View().Find("card/closeButton")));
    EXPECT_EQ(closes, 1);
    popup->Hide(true);
    hp.RunFor(0.4);
    EXPECT_TRUE(hp.Click(beneath));
    EXPECT_EQ(pressesBeneath, 2);
}
