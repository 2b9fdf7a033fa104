#include "StageFixtures.h"

#include <vector>

#include "platform/ui/StateAnimation.h"
#include "scene/SlideScreen.h"
#include "slide/QuizBox.h"
#include "slide/SlideGameCanvasController.h"

using namespace stagetest;
using Place = QuizBox::PositionType;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;
constexpr double kOpening = 0.5 + 2 + 0.4; // the level box's entrance, hold and exit

// The composed slide screen, shown, on the scene of `hp`.
class SlideScreenUnderTest {
  public:
    explicit SlideScreenUnderTest(platform::HeadlessPlatform& platform) : hp(platform) {
        root = &hp.GetScene().AddRoot(SlideScreen::Make());
        EXPECT_FALSE(root->ActiveSelf()); // built hidden: nothing in the game opens it
        root->SetActive(true);
        slide = root->GetComponent<SlideGameCanvasController>();
    }
    // Opens the screen and returns once the level box has finished.
    void Open() {
        hp.RunFrames(1);
        slide->StartCanvas();
        hp.RunFor(kOpening);
    }
    int Boxes() const {
        int n = 0;
        for (const auto& child : slide->gamePanel->Children())
            if (child->GetComponent<QuizBox>()) ++n;
        return n;
    }

    platform::HeadlessPlatform& hp;
    ViewObject* root = nullptr;
    SlideGameCanvasController* slide = nullptr;
};

float Alpha(const QuizBox& box) {
    return box.Owner().GetComponent<platform::FadeGroup>()->alpha;
}

// The box rests at `place` with its anchors, scale and opacity.
void ExpectAt(const QuizBox& box, Place place) {
    struct Rest {
        Vec2 min, max;
        float scale, alpha;
    };
    const Rest rests[] = {{{0.92f, 0.03f}, {1.72f, 0.97f}, 0.9f, 0.6f},
                          {{0.07f, 0.03f}, {0.93f, 0.97f}, 1.f, 1.f},
                          {{-0.72f, 0.03f}, {0.08f, 0.97f}, 0.9f, 0.6f}};
    const Rest& r = rests[static_cast<int>(place)];
    SCOPED_TRACE("at place " + std::to_string(static_cast<int>(place)));
    EXPECT_EQ(box.currentPositionType, place);
    const auto& rect = box.Owner().Rect();
    EXPECT_NEAR(rect.anchorMin.x, r.min.x, 1e-4);
    EXPECT_NEAR(rect.anchorMin.y, r.min.y, 1e-4);
    EXPECT_NEAR(rect.anchorMax.x, r.max.x, 1e-4);
    EXPECT_NEAR(rect.anchorMax.y, r.max.y, 1e-4);
    EXPECT_NEAR(rect.scale.x, r.scale, 1e-4);
    EXPECT_NEAR(rect.scale.y, r.scale, 1e-4);
    EXPECT_NEAR(Alpha(box), r.alpha, 1e-4);
    EXPECT_EQ(box.quizPanel->ActiveSelf(), place == Place::CURRENT);
}

TEST(SlideGameCanvas, OpensWithTheCurrentStagesLevelBoxThenSlidesTheFirstBoxIn) {
    platform::HeadlessPlatform hp;
    Informations::SetStageIndex(2);
    SlideScreenUnderTest s(hp);
    hp.RunFrames(1);
    s.slide->StartCanvas();
    ASSERT_TRUE(s.slide->levelBox);
    EXPECT_EQ(s.slide->levelBox->levelText->text, "3");
    ASSERT_TRUE(s.slide->previousQuizBox);
    QuizBox* first = s.slide->previousQuizBox.Get();

    hp.RunFor(kOpening - kFrame);
    EXPECT_TRUE(s.slide->levelBox);
    EXPECT_FALSE(s.slide->currentQuizBox);
    ExpectAt(*first, Place::PREVIOUS); // waited at the right, faded in to 0.6
    hp.RunFrames(1);
    EXPECT_FALSE(s.slide->levelBox);
    EXPECT_FALSE(hp.GetScene().Find("/Slide Canvas/gamePanel/Level Box"));
    EXPECT_EQ(s.slide->currentQuizBox.Get(), first);
    ASSERT_TRUE(s.slide->previousQuizBox);
    QuizBox* waiting = s.slide->previousQuizBox.Get();
    EXPECT_NE(waiting, first);
    EXPECT_FALSE(s.slide->nextQuizBox);
    EXPECT_EQ(s.Boxes(), 2);

    // The quiz content shows when the 0.3 s fade-in ends.
    hp.RunFor(0.3 - kFrame);
    EXPECT_FALSE(first->quizPanel->ActiveSelf());
    hp.RunFrames(1);
    ExpectAt(*first, Place::CURRENT);
    hp.RunFor(0.4);
    ExpectAt(*waiting, Place::PREVIOUS);
}

// Three boxes cycle: the waiting one moves to the centre, the centre one out to the left, and the
// one at the left comes round to wait at the right.
TEST(SlideGameCanvas, NextQuizRotatesThreeBoxes) {
    platform::HeadlessPlatform hp;
    SlideScreenUnderTest s(hp);
    s.Open();
    hp.RunFor(0.6);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("advance " + std::to_string(k + 1));
        QuizBox* previous = s.slide->previousQuizBox.Get();
        QuizBox* current = s.slide->currentQuizBox.Get();
        QuizBox* next = s.slide->nextQuizBox.Get();
        s.slide->NextQuiz();
        EXPECT_FALSE(current->quizPanel->ActiveSelf()); // loses its content at once
        EXPECT_EQ(s.slide->currentQuizBox.Get(), previous);
        EXPECT_EQ(s.slide->nextQuizBox.Get(), current);
        if (next) {
            EXPECT_EQ(s.slide->previousQuizBox.Get(), next);
        }
        EXPECT_EQ(s.Boxes(), 3);
        hp.RunFor(0.6);
        ExpectAt(*s.slide->previousQuizBox, Place::PREVIOUS);
        ExpectAt(*s.slide->currentQuizBox, Place::CURRENT);
        ExpectAt(*s.slide->nextQuizBox, Place::NEXT);
    }
}

TEST(SlideGameCanvas, BoxComingBackFromTheLeftShowsAtTheRightOnlyAfterAThirdOfASecond) {
    platform::HeadlessPlatform hp;
    SlideScreenUnderTest s(hp);
    s.Open();
    s.slide->NextQuiz(); // sends the first box on while it is still arriving
    hp.RunFor(0.6);
    QuizBox& back = *s.slide->nextQuizBox;
    ExpectAt(back, Place::NEXT); // its content never showed
    int called = 0;
    back.MoveToNext([&] { ++called; });
    EXPECT_FLOAT_EQ(Alpha(back), 0);
    hp.RunFrames(1);
    EXPECT_NEAR(back.Owner().Rect().anchorMin.x, 0.92f, 1e-4); // already at the right
    hp.RunFor(0.3 - 2 * kFrame);
    EXPECT_FLOAT_EQ(Alpha(back), 0);
    EXPECT_EQ(called, 0);
    hp.RunFrames(1);
    EXPECT_EQ(called, 1); // the callback comes after 0.3 s
    hp.RunFrames(1);
    EXPECT_GT(Alpha(back), 0);
    hp.RunFor(0.2);
    ExpectAt(back, Place::PREVIOUS);
}

// An answer plays the mark, turns the box over without its content and, 6.2 s after the press,
// moves the card screen's carousel on; which button, and how often it is pressed, does not matter.
TEST(SlideGameCanvas, AnswerHandsOnToTheCardScreen6Point2SecondsAfterThePress) {
    for (int button : {0, 1}) {
        SCOPED_TRACE("button " + std::to_string(button));
        QuizFolder folder;
        folder.WriteStages({5});
        StageWorld w(folder);
        w.OpenStage(0);
        SlideScreenUnderTest s(w.hp);
        s.Open();
        w.hp.RunFor(0.3);
        QuizBox& box = *s.slide->currentQuizBox;
        ViewObject& answer = *box.Owner().Find("quizPanel/exampleButton" + std::to_string(button + 1));
        FixtureCard* front = w.First();
        ASSERT_NE(front, nullptr);

        ASSERT_TRUE(w.hp.Click(answer));
        EXPECT_EQ(box.correctMark->LastTrigger(), "show");
        EXPECT_TRUE(w.hp.Click(*box.Owner().Find("quizPanel/exampleButton1"))); // a second answer
        w.hp.RunFor(3.2);
        EXPECT_FALSE(box.quizPanel->ActiveSelf()); // turned over without its content
        w.hp.RunFor(0.2);
        EXPECT_NEAR(box.Owner().Rect().scale.x, 1, 1e-4);

        w.hp.RunFor(6.2 - 3.4 - kFrame);
        EXPECT_EQ(front->currentPositionType, CardController::PositionType::FIRST);
        EXPECT_FALSE(w.game->tempQuizCard);
        w.hp.RunFrames(1);
        EXPECT_EQ(front->currentPositionType, CardController::PositionType::NONE);
        EXPECT_EQ(w.game->tempQuizCard.Get(), front);
        w.hp.RunFor(8);
        EXPECT_EQ(w.game->currentQuizSequence, 1); // handed on once
    }
}

TEST(SlideGameCanvas, BoxSentOnBeforeItsFirstFrameKeepsItsMove) {
    platform::HeadlessPlatform hp;
    SlideScreenUnderTest s(hp);
    hp.RunFrames(1);
    s.slide->StartCanvas();
    s.slide->NextQuiz();
    hp.RunFor(0.4);
    ExpectAt(*s.slide->currentQuizBox, Place::CURRENT);
}

TEST(SlideGameCanvas, AnswerWithoutTheCardScreenIsLoggedAndHarmless) {
    platform::HeadlessPlatform hp;
    SlideScreenUnderTest s(hp);
    s.Open();
    hp.RunFor(0.3);
    s.slide->currentQuizBox->OnClickExampleButton(0);
    hp.RunFor(6.5);
    EXPECT_TRUE(hp.Logs().Contains("no GameCanvasController"));
    EXPECT_FALSE(s.slide->currentQuizBox->quizPanel->ActiveSelf());
}

TEST(SlideGameCanvas, StopCanvasCallsBackAtOnceAndTheBackdropTakesItsColourByTheChannel) {
    platform::HeadlessPlatform hp;
    SlideScreenUnderTest s(hp);
    hp.RunFrames(1);
    int stopped = 0;
    s.slide->StopCanvas([&] { ++stopped; });
    EXPECT_EQ(stopped, 1);
    s.slide->StopCanvas(); // no callback: nothing to do

    auto& image = *s.slide->gamePanelImage;
    s.slide->ChangeBackcolor({242, 68, 149, 255}, 0.5f);
    hp.RunFor(0.25);
    EXPECT_LT(image.color.g, 1);
    EXPECT_GT(image.color.g, 68 / 255.f);
    hp.RunFor(0.25);
    EXPECT_NEAR(image.color.r, 242 / 255.f, 1e-4);
    EXPECT_NEAR(image.color.g, 68 / 255.f, 1e-4);
    EXPECT_NEAR(image.color.b, 149 / 255.f, 1e-4);
}

} // namespace
