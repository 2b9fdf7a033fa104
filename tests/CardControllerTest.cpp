#include "StageFixtures.h"

using namespace stagetest;
using Position = CardController::PositionType;
using Panel = CardController::SubPanelType;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;

// A card on its own under "/Game Canvas/gamePanel", with a sibling to check the draw order against.
class CardControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto canvas = platform::ViewObject::Create("Game Canvas");
        canvas->Rect().Stretch();
        game = &canvas->AddComponent<GameCanvasController>();
        auto& panel = canvas->AddChild("gamePanel");
        panel.Rect().Stretch();
        panel.AddChild("sibling");
        hp.GetScene().AddRoot(std::move(canvas));
        card = FixtureCardTemplate(false).InstantiateWith<FixtureCard>(panel);
        parent = &panel;
    }
    platform::ViewObject& O() const { return card->Owner(); }
    platform::RectTransform& R() const { return card->Owner().Rect(); }
    void ExpectAnchors(platform::Vec2 min, platform::Vec2 max, float scale) const {
        EXPECT_NEAR(R().anchorMin.x, min.x, 1e-4f);
        EXPECT_NEAR(R().anchorMin.y, min.y, 1e-4f);
        EXPECT_NEAR(R().anchorMax.x, max.x, 1e-4f);
        EXPECT_NEAR(R().anchorMax.y, max.y, 1e-4f);
        EXPECT_NEAR(R().scale.x, scale, 1e-4f);
        EXPECT_NEAR(R().scale.y, scale, 1e-4f);
    }
    // A card brought to the front the way the stage deals it.
    void ToFront() {
        card->MoveToNext();
        hp.RunFor(0.2);
        card->MoveToNext();
        hp.RunFor(0.2);
    }

    platform::HeadlessPlatform hp;
    GameCanvasController* game = nullptr;
    platform::ViewObject* parent = nullptr;
    FixtureCard* card = nullptr;
    int done = 0;
};

TEST_F(CardControllerTest, NewCardIsTransparentBehindItsSiblingsAtTheFrontAnchors) {
    EXPECT_EQ(card->currentPositionType, Position::NONE);
    EXPECT_FLOAT_EQ(card->Alpha(), 0);
    EXPECT_EQ(O().SiblingIndex(), 0);
    ExpectAnchors({0.1f, 0.1f}, {0.9f, 0.9f}, 1);
    EXPECT_EQ(card->Controller(), game);
}

TEST_F(CardControllerTest, NewCardFadesInToHalfAtTheWaitingPosition) {
    CardController& same = card->MoveToNext([&] { ++done; });
    EXPECT_EQ(&same, card);
    EXPECT_EQ(card->currentPositionType, Position::SECOND);
    ExpectAnchors({0.1f, 0.19f}, {0.9f, 0.99f}, 0.85f);
    EXPECT_EQ(card->panel, Panel::NONE);
    hp.RunFor(0.2 - kFrame);
    EXPECT_EQ(done, 0);
    hp.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(card->Alpha(), 0.5f);
}

TEST_F(CardControllerTest, WaitingCardComesForwardAndShowsItsQuizOnlyOnArrival) {
    card->MoveToNext();
    hp.RunFor(0.2);
    card->MoveToNext([&] { ++done; });
    EXPECT_EQ(card->currentPositionType, Position::FIRST);
    EXPECT_EQ(O().SiblingIndex(), parent->ChildCount() - 1); // drawn on top
    hp.RunFor(0.2 - kFrame);
    EXPECT_EQ(card->panel, Panel::NONE);
    EXPECT_EQ(done, 0);
    hp.RunFrames(1);
    EXPECT_EQ(card->panel, Panel::QUIZ);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(card->Alpha(), 1);
    ExpectAnchors({0.1f, 0.1f}, {0.9f, 0.9f}, 1);
}

TEST_F(CardControllerTest, FrontCardDropsAndFadesOutWithItsSoundOnlyWhenEffectsAreOn) {
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx ? "effects on" : "effects off");
        Informations::SetIsPlaySFX(sfx);
        ToFront();
        const int heard = hp.Sounds().CountOnce("card_next");
        done = 0;
        card->MoveToNext([&] { ++done; });
        EXPECT_EQ(card->currentPositionType, Position::NONE);
        EXPECT_EQ(hp.Sounds().CountOnce("card_next") - heard, sfx ? 1 : 0);
        hp.RunFor(0.4 - kFrame);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(O().ActiveSelf());
        hp.RunFrames(1);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(O().ActiveSelf());
        EXPECT_EQ(card->panel, Panel::NONE);
        EXPECT_NEAR(O().LocalPosition().y, -500, 0.01f);
        ExpectAnchors({0.1f, 0.1f}, {0.9f, 0.9f}, 1);
    }
}

TEST_F(CardControllerTest, FrontCardMovesBackToWaitWithItsContentHiddenAtOnce) {
    ToFront();
    card->MoveToPrevious([&] { ++done; });
    EXPECT_EQ(card->currentPositionType, Position::SECOND);
    EXPECT_EQ(card->panel, Panel::NONE);
    EXPECT_EQ(hp.Sounds().CountOnce("card_previous"), 1);
    hp.RunFor(0.2 - kFrame);
    EXPECT_EQ(done, 0);
    hp.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(card->Alpha(), 0.5f);
    ExpectAnchors({0.1f, 0.19f}, {0.9f, 0.99f}, 0.85f);
}

TEST_F(CardControllerTest, WaitingCardMovingBackVanishesAndIsParkedBelow) {
    card->MoveToNext();
    hp.RunFor(0.2);
    card->MoveToPrevious([&] { ++done; });
    EXPECT_EQ(card->currentPositionType, Position::NONE);
    hp.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(O().ActiveSelf());
    EXPECT_FLOAT_EQ(card->Alpha(), 0);
    EXPECT_EQ(R().anchoredPosition.y, -500);
    ExpectAnchors({0.1f, 0.1f}, {0.9f, 0.9f}, 1);
    EXPECT_EQ(hp.Sounds().CountOnce("card_previous"), 0);
}

TEST_F(CardControllerTest, CardThatLeftRisesToTheFrontWithItsQuizShownFromTheStart) {
    const struct {
        const char* name;
        bool leftForward;
    } cases[] = {{"left forward", true}, {"left backward", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.leftForward) {
            ToFront();
            card->MoveToNext();
            hp.RunFor(0.4);
        } else {
            card->MoveToNext();
            hp.RunFor(0.2);
            card->MoveToPrevious();
            hp.RunFrames(1);
        }
        ASSERT_FALSE(O().ActiveSelf());
        done = 0;
        card->MoveToPrevious([&] { ++done; });
        EXPECT_EQ(card->currentPositionType, Position::FIRST);
        EXPECT_TRUE(O().ActiveSelf());
        EXPECT_EQ(card->panel, Panel::QUIZ);
        EXPECT_EQ(O().SiblingIndex(), parent->ChildCount() - 1);
        hp.RunFor(0.1);
        EXPECT_LT(O().LocalPosition().y, -50); // still rising from below
        hp.RunFor(0.1);
        EXPECT_FLOAT_EQ(card->Alpha(), 1);
        hp.RunFor(0.2 - kFrame);
        EXPECT_EQ(done, 0);
        hp.RunFrames(1);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(O().LocalPosition().y, 0, 0.01f);
        // Send it away again for the next case.
        card->MoveToNext();
        hp.RunFor(0.4);
    }
}

TEST_F(CardControllerTest, CardThatLeftComesBackToWaitAtItsRestingPlace) {
    ToFront();
    card->MoveToNext();
    hp.RunFor(0.4);
    card->MoveToNext([&] { ++done; });
    EXPECT_EQ(card->currentPositionType, Position::SECOND);
    EXPECT_TRUE(O().ActiveSelf());
    EXPECT_EQ(R().anchoredPosition.x, 0);
    EXPECT_EQ(R().anchoredPosition.y, 0);
    hp.RunFor(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(card->Alpha(), 0.5f);
}

} // namespace
