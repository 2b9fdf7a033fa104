#include "StageFixtures.h"

#include <memory>
#include <string>
#include <vector>

#include "cards/QuizDescriptionCardController.h"
#include "scene/QuizDescriptionCardTemplate.h"

using namespace stagetest;
using platform::HeadlessPlatform;
using platform::ViewObject;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;
constexpr double kVerdict = 3.4; // 3 s wait, then the 0.4 s turn to the result face
const platform::Color kGrey = platform::Color::Rgba8(242, 242, 242);

const std::string kChoice = "Which is a fruit?,Apples grow on trees.,2,2,rock,apple,cloud";
const std::string kTrue = "The Sun is a star.,It is a star.,1,1,-,-,-";

// A review of stage 0 (StageIndex 3) dealt with quiz-asking review cards, the first in front.
class QuizReview {
  public:
    explicit QuizReview(const std::vector<std::string>& quizzes, int hearts) {
        std::string text = "question,description,type,answer,e01,e02,e03";
        for (size_t k = 0; k < 5; ++k)
            text += "\n" + (k < quizzes.size() ? quizzes[k] : "");
        folder.Write(text);
        world = std::make_unique<StageWorld>(folder);
        world->game->descriptionCardTemplate = QuizDescriptionCardTemplate::Make();
        Informations::SetStageIndex(3);
        Informations::SetHeartAmount(hearts);
        world->OpenStage(0);
        world->hp.RunFor(0.2);
    }

    QuizDescriptionCardController& Card() const {
        return *dynamic_cast<QuizDescriptionCardController*>(world->game->firstQuizCard.Get());
    }
    QuizPanelController& Face() const { return *Card().quizPanelController; }
    NextDescriptionPanelController& Result() const { return *Card().nextPanelController; }
    ViewObject& Answer(int i) const {
        return Face().buttonAreaPanelController->buttons[static_cast<size_t>(i)]->Owner();
    }
    bool Click(ViewObject& o) { return hp().Click(o); }
    bool ResultButtonsOn() const {
        for (auto& b : Result().buttons)
            if (!b->interactable) return false;
        return true;
    }
    // The shown button of the result face wired to `method` of the card, if any.
    ViewObject* ResultButton(const std::string& method) const {
        ViewObject* found = nullptr;
        for (auto& b : Result().buttons)
            if (b && b->Owner().IsShown() &&
                b->Handlers().at(0).name == "QuizDescriptionCardController." + method)
                found = &b->Owner();
        return found;
    }
    // Answers quiz `k`'s first card rightly or wrongly and waits for the result face.
    void AnswerAndTurn(bool correct) {
        const int right = Card().quiz.answer - 1;
        ASSERT_TRUE(Click(Answer(correct ? right : (right + 1) % 2)));
        hp().RunFor(kVerdict);
        ASSERT_TRUE(Result().Owner().IsShown());
    }
    HeadlessPlatform& hp() { return world->hp; }

    QuizFolder folder;
    std::unique_ptr<StageWorld> world;
};

// Free whatever the hearts: no heart is looked at or spent, and the quiz is asked again at once.
TEST(QuizDescriptionCard, RetryIsFreeAndAsksTheSameQuizWithAFreshTimer) {
    for (int hearts : {0, 2}) {
        SCOPED_TRACE(std::to_string(hearts) + " hearts");
        QuizReview r({kChoice, kTrue}, hearts);
        r.hp().RunFor(4); // the timer has run for a while
        r.AnswerAndTurn(false);
        EXPECT_TRUE(r.Result().incorrectArea->ActiveSelf());
        EXPECT_FALSE(r.Result().correctArea->ActiveSelf());
        ViewObject* retry = r.ResultButton("OnClickContinueButton()");
        ASSERT_NE(retry, nullptr);
        EXPECT_TRUE(r.ResultButtonsOn());

        ASSERT_TRUE(r.Click(*retry));
        EXPECT_FALSE(r.ResultButtonsOn());
        r.hp().RunFor(0.2 - kFrame);
        EXPECT_TRUE(r.Result().Owner().ActiveSelf());
        r.hp().RunFrames(1); // edge on: the quiz face is back
        EXPECT_FALSE(r.Result().Owner().ActiveSelf());
        EXPECT_TRUE(r.Face().Owner().ActiveSelf());
        EXPECT_TRUE(r.Card().IsAsking());
        EXPECT_EQ(r.Face().quizText->text, "Which is a fruit?");
        EXPECT_FALSE(r.Face().timer->IsPaused());
        EXPECT_LT(r.Face().timer->CurrentTime(), 0.05f);
        for (int i : {0, 1, 2}) {
            EXPECT_EQ(r.Answer(i).GetComponent<platform::Image>()->color, kGrey);
            EXPECT_TRUE(r.Answer(i).GetComponent<platform::Button>()->interactable);
        }
        EXPECT_EQ(Informations::HeartAmount(), hearts);
        EXPECT_EQ(r.hp().Sounds().CountOnce("heart_subtract"), 0);
        EXPECT_EQ(r.hp().Sounds().CountOnce("heart_not_enough"), 0);
    }
}

TEST(QuizDescriptionCard, RightAnswerShowsTheExplanationAndNextLeadsToTheNextQuiz) {
    QuizReview r({kChoice, kTrue}, 3);
    r.AnswerAndTurn(true);
    EXPECT_TRUE(r.Result().correctArea->ActiveSelf());
    EXPECT_EQ(r.Result().descriptionText->text, "Apples grow on trees.");
    ViewObject* next = r.ResultButton("OnClickNextButton()");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(r.Click(*next));
    EXPECT_FALSE(r.ResultButtonsOn());
    r.hp().RunFor(0.6);
    EXPECT_EQ(r.world->game->currentQuizSequence, 1);
    EXPECT_TRUE(r.Card().IsAsking());
    EXPECT_EQ(r.Face().quizText->text, "The Sun is a star.");
}

// On the stage's last quiz a right answer offers no way on: only quitting ends the review, and
// the stage is not counted as cleared.
TEST(QuizDescriptionCard, LastQuizOffersNoNextEvenAfterARightAnswer) {
    QuizReview r({kTrue}, 3);
    r.AnswerAndTurn(true);
    EXPECT_TRUE(r.Result().correctArea->ActiveSelf());
    EXPECT_FALSE(r.Result().nextButton->ActiveSelf());
    EXPECT_EQ(r.ResultButton("OnClickNextButton()"), nullptr);
    r.Card().OnClickNextButton(); // even called directly, it does not move on
    r.hp().RunFor(1);
    EXPECT_TRUE(r.world->game->firstQuizCard);
    EXPECT_EQ(Informations::StageIndex(), 3);

    ViewObject* finish = r.ResultButton("OnClickFinishButton()");
    ASSERT_NE(finish, nullptr);
    const int starts = r.world->main->starts;
    ASSERT_TRUE(r.Click(*finish));
    r.hp().RunFor(0.2);
    ASSERT_TRUE(r.Click(*r.world->Find("/Game Canvas/gamePanel/Confirm Popup/panel/confirmButton")));
    r.hp().RunFor(0.3 + 0.4);
    EXPECT_EQ(r.world->main->starts, starts + 1);
    EXPECT_EQ(Informations::StageIndex(), 3);
}

TEST(QuizDescriptionCard, FinishAsksFirstAndCancelGivesTheButtonsBack) {
    QuizReview r({kChoice, kTrue}, 3);
    r.AnswerAndTurn(false);
    ASSERT_TRUE(r.Click(*r.ResultButton("OnClickFinishButton()")));
    EXPECT_FALSE(r.ResultButtonsOn());
    auto* popup = r.world->Find("/Game Canvas/gamePanel/Confirm Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<ConfirmPopupController>()->messageText->text, Texts::Korean().quitMessage);
    r.hp().RunFor(0.2);
    ASSERT_TRUE(r.Click(*popup->Find("panel/cancelButton")));
    r.hp().RunFor(0.3 - kFrame);
    EXPECT_FALSE(r.ResultButtonsOn());
    r.hp().RunFrames(1);
    EXPECT_TRUE(r.ResultButtonsOn());
    EXPECT_TRUE(r.Result().incorrectArea->ActiveSelf());
    EXPECT_TRUE(r.world->game->firstQuizCard);
}

} // namespace
