#include "StageFixtures.h"

#include "cards/DescriptionCardController.h"
#include "cards/DescriptionPanelController.h"
#include "scene/DescriptionCardTemplate.h"

using namespace stagetest;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;
// The front card leaves (0.4 s), the next arrives (0.2 s), one returns (0.2 s); the buttons take
// presses from the frame after the return.
constexpr double kAdvance = 0.8 + kFrame;
// The waiting card vanishes (a frame), the front card backs off (0.2 s), the previous one rises (0.4 s).
constexpr double kMoveBack = 0.7;

std::string Explanation(int stage, int quiz) {
    return "Why " + QuizFolder::Question(stage, quiz);
}

// A review of stage 0 (of `sizes[0]` quizzes) with the composed review cards, StageIndex 3.
class DescriptionCardTest : public ::testing::Test {
  protected:
    void Open(const std::vector<int>& sizes) {
        std::string text = "question,description,type,answer,e01,e02,e03";
        for (size_t s = 0; s < sizes.size(); ++s)
            for (int k = 0; k < 5; ++k) {
                text += "\n";
                const int stage = static_cast<int>(s);
                if (k < sizes[s])
                    text += QuizFolder::Question(stage, k) + "," + Explanation(stage, k) + ",2,1,a,b,c";
            }
        folder.Write(text);
        world = std::make_unique<StageWorld>(folder);
        world->game->descriptionCardTemplate = DescriptionCardTemplate::Make();
        Informations::SetStageIndex(3);
        Informations::SetHeartAmount(2);
        world->OpenStage(0);
        world->hp.RunFor(0.2); // the waiting card fades in behind
    }

    DescriptionCardController* Front() const {
        return dynamic_cast<DescriptionCardController*>(world->game->firstQuizCard.Get());
    }
    DescriptionPanelController& Panel() const { return *Front()->descriptionPanelController; }
    platform::ViewObject& Button(const std::string& name) const {
        return *Front()->Owner().Find("descriptionPanelController/" + name);
    }
    bool ButtonsEnabled() const {
        for (const auto& b : Panel().buttons)
            if (!b->interactable) return false;
        return !Panel().buttons.empty();
    }
    bool Click(const std::string& name) { return world->hp.Click(Button(name)); }
    platform::ViewObject* Popup() { return world->Find("/Game Canvas/gamePanel/Confirm Popup"); }

    // The front card shows quiz `k`'s explanation with the buttons that fit its place.
    void ExpectShowing(int k, int count) const {
        SCOPED_TRACE("quiz " + std::to_string(k) + " of " + std::to_string(count));
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(world->game->currentQuizSequence, k);
        EXPECT_TRUE(Panel().Owner().IsShown());
        EXPECT_EQ(Panel().descriptionText->text, Explanation(0, k));
        EXPECT_EQ(Panel().quizNumberText->text,
                  "QUIZ " + std::to_string(k + 1) + " / " + std::to_string(count));
        EXPECT_EQ(Button("previousButton").ActiveSelf(), k != 0);
        EXPECT_EQ(Button("nextButton").ActiveSelf(), k + 1 != count);
        EXPECT_TRUE(Button("exitButton").IsShown());
        EXPECT_TRUE(ButtonsEnabled());
    }

    QuizFolder folder;
    std::unique_ptr<StageWorld> world;
};

TEST_F(DescriptionCardTest, ComposedWithTheFieldsNamedAfterThem) {
    Open({2});
    EXPECT_EQ(Panel().Owner().Name(), "descriptionPanelController");
    EXPECT_EQ(Panel().descriptionText->Owner().Name(), "descriptionText");
    EXPECT_EQ(Panel().nextButton->Name(), "nextButton");
    EXPECT_EQ(Panel().previousButton->Name(), "previousButton");
    ASSERT_EQ(Panel().buttons.size(), 3u);
    EXPECT_EQ(Button("exitButton").GetComponent<platform::Button>()->Handlers().at(0).name,
              "DescriptionCardController.OnClickExitButton()");
    // The waiting card shows nothing.
    auto* waiting = dynamic_cast<DescriptionCardController*>(world->game->secondQuizCard.Get());
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->descriptionPanelController->Owner().ActiveSelf());
}

TEST_F(DescriptionCardTest, OnlyQuizOfAStageOffersNeitherPreviousNorNext) {
    Open({1});
    ExpectShowing(0, 1);
    Front()->OnClickNextButton(); // even called directly, the last quiz does not move on
    world->hp.RunFor(1);
    ExpectShowing(0, 1);
    EXPECT_EQ(Informations::StageIndex(), 3);
}

// Forward to the end and back to the start, one quiz a press, each card with its own explanation.
TEST_F(DescriptionCardTest, NextAndPreviousPageThroughTheStageOneQuizAtATime) {
    Open({5});
    ExpectShowing(0, 5);
    for (int k = 1; k < 5; ++k) {
        ASSERT_TRUE(Click("nextButton"));
        EXPECT_FALSE(ButtonsEnabled()); // until the carousel has moved
        world->hp.RunFor(kAdvance);
        ExpectShowing(k, 5);
    }
    for (int k = 3; k >= 0; --k) {
        ASSERT_TRUE(Click("previousButton"));
        EXPECT_FALSE(ButtonsEnabled());
        world->hp.RunFor(kMoveBack);
        ExpectShowing(k, 5);
    }
    EXPECT_EQ(Informations::StageIndex(), 3);
    EXPECT_EQ(Informations::HeartAmount(), 2);
}

// The stage flow takes one move at a time: while a card is still coming back the buttons are off
// (seen, not swallowed) instead of sending that card away (which would end, and count as cleared,
// a reviewed stage). They come back the frame the carousel is at rest.
TEST_F(DescriptionCardTest, ButtonsAreOffWhileTheCarouselIsStillMoving) {
    Open({3});
    ASSERT_TRUE(Click("nextButton"));
    world->hp.RunFor(0.6 + kFrame); // the next card is in front, the other one is returning behind
    ASSERT_TRUE(Panel().Owner().IsShown());
    EXPECT_FALSE(ButtonsEnabled());
    EXPECT_FALSE(Click("nextButton"));
    EXPECT_FALSE(Click("exitButton"));
    world->hp.RunFor(0.2);
    EXPECT_FALSE(Popup());
    ExpectShowing(1, 3);
    ASSERT_NE(world->game->secondQuizCard.Get(), nullptr);

    ASSERT_TRUE(Click("previousButton"));
    world->hp.RunFor(0.2 + 2 * kFrame); // the previous card is rising
    EXPECT_FALSE(Click("nextButton"));
    world->hp.RunFor(0.4);
    ExpectShowing(0, 3);

    ASSERT_TRUE(Click("nextButton"));
    world->hp.RunFor(kAdvance);
    ExpectShowing(1, 3);
    EXPECT_EQ(Informations::StageIndex(), 3);
}

TEST_F(DescriptionCardTest, ExitThenCancelLeavesTheSameExplanationWithItsButtonsBack) {
    Open({5});
    const int starts = world->main->starts;
    ASSERT_TRUE(Click("nextButton"));
    world->hp.RunFor(kAdvance);
    ASSERT_TRUE(Click("exitButton"));
    EXPECT_FALSE(ButtonsEnabled());
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr); // a sibling of the card
    EXPECT_EQ(popup->GetComponent<ConfirmPopupController>()->messageText->text, Texts::Korean().quitMessage);
    world->hp.RunFor(0.2);
    EXPECT_FALSE(world->hp.Click(Button("nextButton"))); // the popup covers the card

    ASSERT_TRUE(world->hp.Click(*popup->Find("panel/cancelButton")));
    world->hp.RunFor(0.3 - kFrame);
    EXPECT_FALSE(ButtonsEnabled());
    world->hp.RunFrames(1);
    EXPECT_FALSE(Popup());
    ExpectShowing(1, 5);
    EXPECT_EQ(world->main->starts, starts);
}

TEST_F(DescriptionCardTest, ExitConfirmedReturnsToTheMainScreenWithoutSpendingOrClearing) {
    Open({5});
    const int starts = world->main->starts;
    ASSERT_TRUE(Click("exitButton"));
    world->hp.RunFor(0.2);
    ASSERT_TRUE(world->hp.Click(*Popup()->Find("panel/confirmButton")));
    world->hp.RunFor(0.3 + 0.6); // the popup fades, then both cards leave
    EXPECT_EQ(world->main->starts, starts + 1);
    EXPECT_FALSE(world->game->firstQuizCard);
    EXPECT_EQ(Informations::StageIndex(), 3);
    EXPECT_EQ(Informations::HeartAmount(), 2);
}

} // namespace
