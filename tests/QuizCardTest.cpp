#include "StageFixtures.h"

#include <memory>
#include <string>
#include <vector>

#include "cards/QuizCardController.h"
#include "platform/ui/StateAnimation.h"
#include "scene/QuizCardTemplate.h"

using namespace stagetest;
using platform::HeadlessPlatform;
using platform::ViewObject;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;
const platform::Color kGrey = platform::Color::Rgba8(242, 242, 242);
const platform::Color kBlue = platform::Color::Rgba8(44, 55, 89);
const platform::Color kPink = platform::Color::Rgba8(242, 68, 149);

// A stage of quiz cards composed as in the game, opened with the first card in front and asking.
// `quizzes` are the stage's lines ("question,description,type,answer,e01,e02,e03").
class CardWorld {
  public:
    explicit CardWorld(const std::vector<std::string>& quizzes, int hearts = 3, bool sfx = true) {
        std::string text = "question,description,type,answer,e01,e02,e03";
        for (size_t k = 0; k < 5; ++k)
            text += "\n" + (k < quizzes.size() ? quizzes[k] : "");
        folder.Write(text);
        world = std::make_unique<StageWorld>(folder);
        world->game->quizCardTemplate = QuizCardTemplate::Make();
        Informations::SetHeartAmount(hearts);
        Informations::SetIsPlaySFX(sfx);
        world->OpenStage(0);
    }

    QuizCardController& Card() const {
        return *dynamic_cast<QuizCardController*>(world->game->firstQuizCard.Get());
    }
    QuizPanelController& Face() const { return *Card().quizPanelController; }
    NextPanelController& Result() const { return *Card().nextPanelController; }
    ViewObject& Answer(int i) const {
        return Face().buttonAreaPanelController->buttons[static_cast<size_t>(i)]->Owner();
    }
    platform::Color Colour(int i) const { return Answer(i).GetComponent<platform::Image>()->color; }
    bool Click(ViewObject& o) { return hp().Click(o); }
    bool ResultButtonsOn() const {
        for (auto& b : Result().buttons)
            if (!b->interactable) return false;
        return true;
    }
    HeadlessPlatform& hp() { return world->hp; }
    int Sounds(const std::string& clip) { return hp().Sounds().CountOnce(clip); }

    QuizFolder folder;
    std::unique_ptr<StageWorld> world;
};

const std::string kChoice = "Which is a fruit?,Apples grow on trees.,2,2,rock,apple,cloud";
const std::string kTrue = "The Sun is a star.,It is.,1,1,-,-,-";
const std::string kFalse = "Fish can fly.,They swim.,1,2,-,-,-";

TEST(QuizCard, AnAnswerIsRightExactlyWhenItsIndexPlusOneIsTheAnswer) {
    const struct {
        std::string quiz;
        int press;
        bool correct;
    } cases[] = {{kChoice, 1, true}, {kChoice, 0, false}, {kChoice, 2, false},
                 {kTrue, 0, true},   {kTrue, 1, false},   {kFalse, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quiz + " pressing " + std::to_string(c.press));
        CardWorld w({c.quiz});
        ASSERT_TRUE(w.Card().IsAsking());
        ASSERT_TRUE(w.Click(w.Answer(c.press)));
        EXPECT_EQ(w.Colour(c.press), c.correct ? kBlue : kPink);
        for (int i = 0; i < static_cast<int>(w.Face().buttonAreaPanelController->buttons.size()); ++i) {
            if (i != c.press) {
                EXPECT_EQ(w.Colour(i), kGrey); // the right answer is not revealed
            }
            EXPECT_FALSE(w.Answer(i).GetComponent<platform::Button>()->interactable);
        }
        EXPECT_EQ(w.Face().correctMark->Owner().ActiveSelf(), c.correct);
        EXPECT_EQ(w.Face().incorrectMark->Owner().ActiveSelf(), !c.correct);
        EXPECT_EQ(w.Sounds("correct"), c.correct ? 1 : 0);
        EXPECT_EQ(w.Sounds("incorrect"), c.correct ? 0 : 1);

        w.hp().RunFor(3.4);
        EXPECT_FALSE(w.Face().Owner().ActiveSelf());
        EXPECT_TRUE(w.Result().Owner().IsShown());
        EXPECT_EQ(w.Result().correctArea->ActiveSelf(), c.correct);
        EXPECT_EQ(w.Result().incorrectArea->ActiveSelf(), !c.correct);
        if (c.correct) {
            EXPECT_EQ(w.Result().descriptionText->text, w.Card().quiz.description);
        }
        EXPECT_TRUE(w.ResultButtonsOn());
    }
}

TEST(QuizCard, TheCardTurnsOverThreeSecondsAfterTheAnswerSwitchingFacesAt3Point2) {
    CardWorld w({kChoice});
    auto& card = w.Card().Owner();
    w.Click(w.Answer(1));
    w.hp().RunFor(3 - kFrame);
    EXPECT_EQ(card.Rect().scale.x, 1);
    w.hp().RunFor(0.18 + kFrame); // 3.18 s: half turned, still the quiz face
    EXPECT_LT(card.Rect().scale.x, 1);
    EXPECT_TRUE(w.Face().Owner().ActiveSelf());
    EXPECT_FALSE(w.Result().Owner().ActiveSelf());
    w.hp().RunFor(0.02); // 3.2 s: edge on, faces switched
    EXPECT_FALSE(w.Face().Owner().ActiveSelf());
    EXPECT_TRUE(w.Result().Owner().ActiveSelf());
    EXPECT_TRUE(w.Result().correctArea->ActiveSelf());
    w.hp().RunFor(0.18);
    EXPECT_NE(card.Rect().scale.x, 1);
    w.hp().RunFor(0.02); // 3.4 s: whole again
    EXPECT_EQ(card.Rect().scale.x, 1);
}

TEST(QuizCard, ASecondPressDuringTheWaitDoesNothing) {
    CardWorld w({kChoice});
    w.Click(w.Answer(0));
    w.hp().RunFor(1);
    EXPECT_FALSE(w.Click(w.Answer(1)));
    w.Card().OnClickExampleButton(1); // even a stray call cannot judge twice
    EXPECT_EQ(w.Colour(1), kGrey);
    EXPECT_EQ(w.Sounds("correct"), 0);
    EXPECT_EQ(w.Sounds("incorrect"), 1);
    w.hp().RunFor(2.4);
    EXPECT_TRUE(w.Result().incorrectArea->ActiveSelf());
}

TEST(QuizCard, TimingOutJudgesInsideTheTimersTickAndColoursNoButton) {
    CardWorld w({kTrue});
    w.hp().RunFor(10 - kFrame);
    EXPECT_TRUE(w.Card().IsAsking());
    w.hp().RunFrames(1);
    EXPECT_FALSE(w.Card().IsAsking());
    auto& timer = *w.Face().timer;
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.CurrentTime(), 0); // stopped by the card within the finishing tick
    EXPECT_FLOAT_EQ(timer.fillSettings.fillImage->fillAmount, 1);
    EXPECT_EQ(timer.textSettings.text->text, "10");
    for (int i : {0, 1}) {
        EXPECT_EQ(w.Colour(i), kGrey);
        EXPECT_FALSE(w.Answer(i).GetComponent<platform::Button>()->interactable);
    }
    EXPECT_TRUE(w.Face().incorrectMark->Owner().ActiveSelf());
    EXPECT_EQ(w.Sounds("incorrect"), 1);
    w.hp().RunFor(1.5);
    EXPECT_EQ(w.Face().resultText->text, "시간초과");
    w.hp().RunFor(1.9);
    EXPECT_TRUE(w.Result().incorrectArea->ActiveSelf());
    EXPECT_TRUE(w.Result().continueButton->ActiveSelf());
}

TEST(QuizCard, RetryingSpendsExactlyOneHeartAndAsksTheSameQuizWithAFreshTimer) {
    CardWorld w({kChoice, kTrue}, 3);
    w.Click(w.Answer(0));
    w.hp().RunFor(3.4);
    ASSERT_TRUE(w.Result().continueButton->IsShown());
    ASSERT_TRUE(w.Click(*w.Result().continueButton));
    EXPECT_FALSE(w.ResultButtonsOn());
    w.hp().RunFor(1.9 - kFrame);
    EXPECT_EQ(Informations::HeartAmount(), 2);
    EXPECT_TRUE(w.Result().Owner().ActiveSelf());
    EXPECT_EQ(w.Card().Owner().Rect().scale.x, 1);
    w.hp().RunFrames(1); // the heart's animation is over: the card turns over
    w.hp().RunFor(0.2);
    EXPECT_TRUE(w.Face().Owner().ActiveSelf());
    EXPECT_FALSE(w.Result().Owner().ActiveSelf());
    EXPECT_TRUE(w.Card().IsAsking());
    EXPECT_EQ(w.Face().quizText->text, "Which is a fruit?");
    EXPECT_EQ(w.Face().quizSequenceText->text, "1");
    EXPECT_TRUE(w.Face().quizArea->ActiveSelf());
    EXPECT_FALSE(w.Face().resultArea->ActiveSelf());
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(w.Colour(i), kGrey);
        EXPECT_TRUE(w.Answer(i).GetComponent<platform::Button>()->interactable);
    }
    EXPECT_FALSE(w.Face().timer->IsPaused());
    EXPECT_LT(w.Face().timer->CurrentTime(), 0.25f);
    w.hp().RunFor(1);
    EXPECT_EQ(Informations::HeartAmount(), 2);
    EXPECT_TRUE(w.Click(w.Answer(1)));
    EXPECT_EQ(w.Sounds("correct"), 1);
}

TEST(QuizCard, RetryingWithoutHeartsShakesTheDisplayAndSpendsAndAsksNothing) {
    CardWorld w({kChoice}, 1);
    w.Click(w.Answer(0));
    w.hp().RunFor(3.4);
    ASSERT_TRUE(w.Result().continueButton->IsShown());
    Informations::SetHeartAmount(0); // spent meanwhile
    w.Click(*w.Result().continueButton);
    EXPECT_FALSE(w.ResultButtonsOn());
    w.hp().RunFor(1 - kFrame);
    EXPECT_FALSE(w.ResultButtonsOn());
    w.hp().RunFrames(1);
    EXPECT_TRUE(w.ResultButtonsOn());
    EXPECT_EQ(Informations::HeartAmount(), 0);
    EXPECT_EQ(w.Sounds("heart_not_enough"), 1);
    w.hp().RunFor(1);
    EXPECT_TRUE(w.Result().Owner().ActiveSelf());
    EXPECT_FALSE(w.Face().Owner().ActiveSelf());

    // With no heart left when the verdict comes, the face offers the video instead.
    CardWorld empty({kChoice}, 0);
    empty.Click(empty.Answer(0));
    empty.hp().RunFor(3.4);
    EXPECT_FALSE(empty.Result().continueButton->ActiveSelf());
    EXPECT_TRUE(empty.Result().continueAfterAdsButton->IsShown());
}

TEST(QuizCard, NextSendsTheCardAwayAndBringsTheNextQuiz) {
    CardWorld w({kChoice, kTrue});
    w.Click(w.Answer(1));
    w.hp().RunFor(3.4);
    auto* first = &w.Card();
    ASSERT_TRUE(w.Click(*w.Result().Owner().Find("correctArea/nextButton")));
    EXPECT_FALSE(w.ResultButtonsOn());
    w.hp().RunFor(1);
    ASSERT_NE(&w.Card(), first);
    EXPECT_EQ(w.Card().currentQuizSequence, 1);
    EXPECT_EQ(w.Face().quizText->text, "The Sun is a star.");
    EXPECT_EQ(w.Face().quizSequenceText->text, "2");
    EXPECT_TRUE(w.Face().oxButtonArea->IsShown());
}

TEST(QuizCard, FinishAsksFirstCancelReturnsAndConfirmEndsTheStage) {
    CardWorld w({kChoice, kTrue});
    w.Click(w.Answer(0));
    w.hp().RunFor(3.4);
    auto* finish = w.Result().Owner().Find("incorrectArea/finishButton");
    ASSERT_TRUE(w.Click(*finish));
    EXPECT_FALSE(w.ResultButtonsOn());
    auto* popup = w.world->Find("/Game Canvas/gamePanel/Confirm Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetComponent<ConfirmPopupController>()->messageText->text, Texts::Korean().quitMessage);
    w.hp().RunFor(1);
    popup->GetComponent<ConfirmPopupController>()->OnClickCancel();
    w.hp().RunFor(1);
    EXPECT_TRUE(w.ResultButtonsOn());
    const int starts = w.world->main->starts;

    ASSERT_TRUE(w.Click(*finish));
    w.hp().RunFor(1);
    w.world->Find("/Game Canvas/gamePanel/Confirm Popup")
        ->GetComponent<ConfirmPopupController>()
        ->OnClickConfirm();
    w.hp().RunFor(2);
    EXPECT_EQ(w.world->main->starts, starts + 1);
    EXPECT_FALSE(w.world->Find("/Game Canvas")->ActiveSelf());
}

TEST(QuizCard, WithSoundEffectsOffNoAnswerSoundPlaysButAWrongAnswerStillShakes) {
    CardWorld w({kChoice}, 3, false);
    w.Click(w.Answer(0));
    w.hp().RunFor(0.1);
    EXPECT_NE(w.Card().Owner().Rect().rotation, 0);
    w.hp().RunFor(0.4);
    EXPECT_EQ(w.Card().Owner().Rect().rotation, 0);
    EXPECT_EQ(w.Sounds("incorrect"), 0);
    EXPECT_EQ(w.Sounds("correct"), 0);
    for (const auto& e : w.hp().Sounds().events)
        EXPECT_NE(e.clip, "timer_tick"); // nor the timer's
}

// A quiz of a type without answer buttons still counts down, times out and lets the player on.
TEST(QuizCard, AQuizOfAnotherTypeTimesOutAndCanBeRetriedOrLeft) {
    CardWorld w({"Odd one,none,7,1,a,b,c", kTrue});
    EXPECT_FALSE(w.Face().buttonAreaPanelController);
    EXPECT_FALSE(w.Face().exampleButtonArea->ActiveSelf());
    EXPECT_FALSE(w.Face().oxButtonArea->ActiveSelf());
    w.hp().RunFor(10 + 3.4);
    EXPECT_TRUE(w.Result().incorrectArea->ActiveSelf());
    ASSERT_TRUE(w.Click(*w.Result().continueButton));
    w.hp().RunFor(2.2);
    EXPECT_TRUE(w.Card().IsAsking());
    EXPECT_EQ(Informations::HeartAmount(), 2);
    int logged = 0;
    for (const auto& line : w.hp().Logs().lines)
        if (line.text.find("Odd one") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    w.hp().RunFor(10 + 3.4);
    const int starts = w.world->main->starts;
    ASSERT_TRUE(w.Click(*w.Result().Owner().Find("incorrectArea/finishButton")));
    w.hp().RunFor(1);
    w.world->Find("/Game Canvas/gamePanel/Confirm Popup")
        ->GetComponent<ConfirmPopupController>()
        ->OnClickConfirm();
    w.hp().RunFor(2);
    EXPECT_EQ(w.world->main->starts, starts + 1);
}

} // namespace
