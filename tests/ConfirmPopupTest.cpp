/*
 * Checks the confirm popup as a player meets it: made from its template over a screen, shown,
 * clicked and faded out. The screen beneath holds one big button that counts presses, which shows
 * whether the popup lets any through. Show takes the callbacks for the two buttons; a press starts
 * the fade-out, and when that ends the callback runs and the popup object is gone. From then on
 * the fixture's popup and object pointers may not be used until a new popup is made.
 */
#include "StageFixtures.h"

using namespace stagetest;
using Type = ConfirmPopupController::ConfirmType;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;

// The composed popup over a screen with a button of its own beneath.
class ConfirmPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto screen = platform::ViewObject::Create("Screen");
        screen->Rect().Stretch();
        auto& below = screen->AddChild("below");
        below.Rect().Stretch();
        below.AddComponent<platform::Button>().AddOnClick("Test.Below()", [this] { ++belowClicks; });
        parent = &hp.GetScene().AddRoot(std::move(screen));
        popup = ConfirmPopupTemplate::Make().InstantiateWith<ConfirmPopupController>(*parent);
        object = &popup->Owner();
    }
    platform::FadeGroup& Fade() const { return *object->GetComponent<platform::FadeGroup>(); }
    platform::ViewObject& ConfirmButton() const { return *object->Find("panel/confirmButton"); }
    platform::ViewObject& CancelButton() const { return popup->cancelButton->Owner(); }
    // Searches by path, since the popup pointer cannot be asked once its object has been
    // destroyed.
    bool Exists() { return hp.GetScene().Find("/Screen/Confirm Popup") != nullptr; }

    platform::HeadlessPlatform hp;
    platform::ViewObject* parent = nullptr;
    platform::ViewObject* object = nullptr;
    ConfirmPopupController* popup = nullptr;
    int confirmed = 0;
    int cancelled = 0;
    int belowClicks = 0;
};

TEST_F(ConfirmPopupTest, StartsTransparent) {
    EXPECT_FLOAT_EQ(Fade().alpha, 0);
    EXPECT_EQ(popup->messageText->Owner().Name(), "messageText");
    EXPECT_EQ(CancelButton().Name(), "cancelButton");
}

TEST_F(ConfirmPopupTest, WithoutCancelItIsOpaqueAtOnceAndOffersOnlyConfirm) {
    popup->Show("Done!", Type::NORMAL, false, [&] { ++confirmed; });
    EXPECT_FLOAT_EQ(Fade().alpha, 1);
    EXPECT_EQ(popup->messageText->text, "Done!");
    EXPECT_FALSE(CancelButton().ActiveSelf());
    EXPECT_TRUE(ConfirmButton().IsShown());
    // Alone, the confirm button sits in the middle of the panel.
    EXPECT_NEAR(platform::HeadlessPlatform::CentreOf(ConfirmButton()).x, 540, 0.5f);
    EXPECT_EQ(hp.Sounds().CountOnce("confirm_show"), 1);
}

TEST_F(ConfirmPopupTest, AnimatedWithCancelFadesInOverAFifthOfASecond) {
    popup->Show(
        "Quit?", Type::NORMAL, true, [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_TRUE(CancelButton().IsShown());
    EXPECT_FLOAT_EQ(Fade().alpha, 0);
    hp.RunFor(0.1);
    // Halfway, the test asks just for a value strictly between 0 and 1, so it does not depend on
    // the shape of the fade.
    EXPECT_GT(Fade().alpha, 0);
    EXPECT_LT(Fade().alpha, 1);
    hp.RunFor(0.1);
    EXPECT_FLOAT_EQ(Fade().alpha, 1);
}

TEST_F(ConfirmPopupTest, PressedButtonsCallbackRunsAfterTheFadeOutAndThePopupIsGone) {
    const struct {
        const char* name;
        bool confirm;
    } cases[] = {{"confirm", true}, {"cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The confirm case destroys the popup made in SetUp, so the cancel case needs another one,
        // and object has to be pointed at it before the button helpers are used.
        if (!Exists()) popup = ConfirmPopupTemplate::Make().InstantiateWith<ConfirmPopupController>(*parent);
        object = &popup->Owner();
        confirmed = cancelled = 0;
        hp.Sounds().events.clear();
        popup->Show(
            "Quit?", Type::NORMAL, true, [&] { ++confirmed; }, [&] { ++cancelled; });
        hp.RunFor(0.2);
        EXPECT_TRUE(hp.Click(c.confirm ? ConfirmButton() : CancelButton()));
        EXPECT_EQ(hp.Sounds().CountOnce("click"), 1);
        // One frame short of the 0.3 s fade-out, neither callback has run and the popup is still
        // there; the next frame brings both changes together.
        hp.RunFor(0.3 - kFrame);
        EXPECT_EQ(confirmed + cancelled, 0);
        EXPECT_TRUE(Exists());
        hp.RunFrames(1);
        EXPECT_EQ(confirmed, c.confirm ? 1 : 0);
        EXPECT_EQ(cancelled, c.confirm ? 0 : 1);
        EXPECT_FALSE(Exists());
        EXPECT_EQ(belowClicks, 0); // the backdrop took every press
    }
}

TEST_F(ConfirmPopupTest, TakesExactlyOnePress) {
    popup->Show(
        "Quit?", Type::NORMAL, true, [&] { ++confirmed; }, [&] { ++cancelled; });
    hp.RunFor(0.2);
    hp.Click(ConfirmButton());
    hp.RunFor(0.1);
    EXPECT_TRUE(popup->IsClosing());
    hp.Click(ConfirmButton()); // while it fades out
    hp.Click(CancelButton());
    // Called directly, past the input system, so the popup itself has to refuse a second press
    // while closing.
    popup->OnClickConfirm();
    hp.RunFor(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(hp.Sounds().CountOnce("click"), 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ConfirmPopupTest, SilentWithSoundEffectsOff) {
    Informations::SetIsPlaySFX(false);
    // Shown without cancel, the popup is opaque at once and can be clicked without waiting for a
    // fade-in.
    popup->Show("Done!", Type::NORMAL, false, [&] { ++confirmed; });
    hp.Click(ConfirmButton());
    hp.RunFor(0.3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(hp.Sounds().events.empty());
}

TEST_F(ConfirmPopupTest, HideWithoutAnimationRunsItsCallbackAtOnce) {
    popup->Show("Done!", Type::NORMAL, false, [&] { ++confirmed; });
    int hidden = 0;
    // No frame runs between this call and the check, so the callback must have been made inside
    // Hide. The second, animated Hide starts from alpha 0 and still calls back within 0.3 s.
    popup->Hide(false, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(Fade().alpha, 0);
    EXPECT_TRUE(object->ActiveSelf()); // hiding is only transparency
    popup->Hide(true, [&] { ++hidden; });
    hp.RunFor(0.3);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(confirmed, 0);
}

} // namespace
