#include "StageFixtures.h"

using namespace stagetest;
using Position = CardController::PositionType;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;
constexpr double kAdvance = 1.0;  // a forward move and the card's return take 0.8 s
constexpr double kMoveBack = 1.0; // a backward move takes at most 0.6 s and a frame

TEST(GameCanvasController, LevelBoxHoldsTheFirstCardBackFor2Point7Seconds) {
    QuizFolder folder;
    folder.WriteStages({3});
    StageWorld w(folder);
    w.hp.RunFrames(1);
    w.canvas->ShowGame(0);
    w.hp.RunFor(0.4);
    ASSERT_TRUE(w.game->levelBox);
    EXPECT_EQ(w.game->levelBox->levelText->text, "1");

    w.hp.RunFor(2.7 - kFrame);
    EXPECT_TRUE(w.game->levelBox);
    EXPECT_FALSE(w.First());
    w.hp.RunFrames(1);
    EXPECT_FALSE(w.game->levelBox);
    ASSERT_TRUE(w.First());
    EXPECT_EQ(w.First()->currentPositionType, Position::FIRST);
    EXPECT_FALSE(w.Second()); // dealt when the front card has arrived

    w.hp.RunFor(0.2);
    EXPECT_FALSE(w.First()->review);
    ASSERT_TRUE(w.Second());
    w.hp.RunFor(0.2); // the waiting card fades in to half
    w.ExpectSlots(0);
}

// Through a whole stage in play, checking the carousel after every move and the clear at the end.
TEST(GameCanvasController, CarouselKeepsItsSlotsThroughStagesOfOneTwoAndFiveQuizzes) {
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE("stage of " + std::to_string(count));
        QuizFolder folder;
        folder.WriteStages({count, 5});
        StageWorld w(folder);
        w.OpenStage(0);
        w.hp.RunFor(0.2);
        w.ExpectSlots(0);
        for (int k = 1; k < count; ++k) {
            w.game->NextQuiz();
            w.hp.RunFor(kAdvance);
            w.ExpectSlots(k);
        }
        w.game->NextQuiz();
        w.hp.RunFor(0.4);
        EXPECT_FALSE(w.First());
        EXPECT_FALSE(w.Second());
        EXPECT_FALSE(w.Temp());
        EXPECT_EQ(Informations::StageIndex(), 1);
        EXPECT_TRUE(w.Find("/Game Canvas/gamePanel/Stage Clear"));
        w.game->NextQuiz(); // no front card: ignored
        EXPECT_EQ(Informations::StageIndex(), 1);
    }
}

// Next on the last quiz stores the clear at once, so a close while the card leaves keeps it; the
// card still takes its 0.4 s before the banner, and the clear counts once.
TEST(GameCanvasController, AClearIsStoredWhenTheLastNextIsPressed) {
    QuizFolder folder;
    folder.WriteStages({2, 5});
    StageWorld w(folder);
    w.OpenStage(0);
    w.hp.RunFor(0.2);
    w.game->NextQuiz();
    w.hp.RunFor(kAdvance);
    EXPECT_EQ(Informations::StageIndex(), 0);
    w.game->NextQuiz();
    EXPECT_EQ(Informations::StageIndex(), 1);
    w.hp.RunFor(0.4 - kFrame);
    EXPECT_FALSE(w.Find("/Game Canvas/gamePanel/Stage Clear"));
    w.hp.RunFrames(1);
    EXPECT_TRUE(w.Find("/Game Canvas/gamePanel/Stage Clear"));
    EXPECT_EQ(Informations::StageIndex(), 1);
    w.hp.RunFor(2.55 + 0.5 + 0.1);
    EXPECT_EQ(Informations::StageIndex(), 1);
}

TEST(GameCanvasController, StageClearBannerEndsAt2Point55AndTheNextStageFollowsHalfASecondLater) {
    QuizFolder folder;
    folder.WriteStages({1, 2});
    StageWorld w(folder);
    w.OpenStage(0);
    w.game->NextQuiz();
    w.hp.RunFor(0.4);
    auto* banner = w.Find("/Game Canvas/gamePanel/Stage Clear");
    ASSERT_TRUE(banner);
    const int mainStarts = w.main->starts;

    w.hp.RunFor(2.55 + 0.5 - kFrame);
    EXPECT_TRUE(w.Find("/Game Canvas/gamePanel/Stage Clear"));
    EXPECT_FALSE(w.game->levelBox);
    w.hp.RunFrames(1);
    EXPECT_FALSE(w.Find("/Game Canvas/gamePanel/Stage Clear"));
    ASSERT_TRUE(w.game->levelBox);
    EXPECT_EQ(w.game->levelBox->levelText->text, "2");
    EXPECT_EQ(w.main->starts, mainStarts); // straight on, without the main screen
    EXPECT_EQ(Informations::HeartAmount(), 3);

    w.hp.RunFor(2.7 + 0.2);
    EXPECT_EQ(w.First()->quiz.question, QuizFolder::Question(1, 0));
    EXPECT_FALSE(w.First()->review);
}

TEST(GameCanvasController, StoreReviewIsAskedOnEveryReturnOfTheWaitingCardInTheThirdStage) {
    const struct {
        int stageIndex;
        int opens;
    } cases[] = {{2, 3}, {1, 0}};
    for (const auto& c : cases) {
        QuizFolder folder;
        folder.WriteStages({5, 5, 5, 5});
        StageWorld w(folder);
        Informations::SetStageIndex(c.stageIndex);
        w.OpenStage(c.stageIndex);
        // Every call of Open logs one of these two lines.
        const auto opens = [&] {
            return w.hp.Logs().Count("리뷰팝업") +
                   w.hp.Logs().Count("이미 리뷰 평점 요청을 한 적이 있습니다.");
        };
        const int before = opens();
        for (int k = 1; k < 5; ++k) {
            w.game->NextQuiz();
            w.hp.RunFor(kAdvance);
        }
        EXPECT_EQ(opens() - before, c.opens) << "StageIndex " << c.stageIndex;
    }
}

TEST(GameCanvasController, ReviewGoesBackDownToTheFirstQuizAndKeepsTheStageIndex) {
    QuizFolder folder;
    folder.WriteStages({5, 5, 5, 5});
    StageWorld w(folder);
    Informations::SetStageIndex(3);
    w.OpenStage(0);
    EXPECT_EQ(w.main->stops, std::vector<bool>{true});
    w.hp.RunFor(0.2);
    EXPECT_TRUE(w.First()->review);
    EXPECT_TRUE(w.Second()->review);

    w.game->PreviousQuiz(); // on the first quiz: ignored
    w.hp.RunFor(kMoveBack);
    w.ExpectSlots(0);
    for (int k = 1; k < 5; ++k) {
        w.game->NextQuiz();
        w.hp.RunFor(kAdvance);
    }
    w.ExpectSlots(4);

    // On the last quiz the front card moves back to wait and the parked card rises with quiz 3.
    FixtureCard* front = w.First();
    FixtureCard* parked = w.Temp();
    w.game->PreviousQuiz();
    w.hp.RunFor(kMoveBack);
    EXPECT_EQ(w.Second(), front);
    EXPECT_EQ(w.First(), parked);
    w.ExpectSlots(3);
    for (int k = 2; k >= 0; --k) {
        w.game->PreviousQuiz();
        w.hp.RunFor(kMoveBack);
        w.ExpectSlots(k);
    }
    w.game->PreviousQuiz();
    w.hp.RunFor(kMoveBack);
    w.ExpectSlots(0);
    EXPECT_EQ(Informations::StageIndex(), 3);
    EXPECT_EQ(w.hp.Sounds().CountOnce("card_previous"), 4);
}

TEST(GameCanvasController, PreviousQuizRaisesTheCardFromBelowWithItsQuizShownAtOnce) {
    QuizFolder folder;
    folder.WriteStages({5, 5});
    StageWorld w(folder);
    Informations::SetStageIndex(1);
    w.OpenStage(0);
    w.hp.RunFor(0.2);
    w.game->NextQuiz();
    w.hp.RunFor(kAdvance);
    FixtureCard* front = w.First();
    FixtureCard* waiting = w.Second();
    w.game->PreviousQuiz();
    w.hp.RunFrames(1); // the waiting card is parked out of sight at once
    EXPECT_FALSE(waiting->Owner().ActiveSelf());
    EXPECT_EQ(front->panel, CardController::SubPanelType::NONE); // the front card moves back
    w.hp.RunFor(0.2);
    // Then the parked card rises with the previous quiz, shown from the start of its move.
    EXPECT_EQ(w.First(), waiting);
    EXPECT_EQ(w.Second(), front);
    EXPECT_EQ(waiting->panel, CardController::SubPanelType::QUIZ);
    EXPECT_EQ(waiting->sequence, 0);
    EXPECT_LT(waiting->Owner().LocalPosition().y, -100);
    w.hp.RunFor(0.4);
    EXPECT_NEAR(waiting->Owner().LocalPosition().y, 0, 0.01);
    EXPECT_FALSE(w.Temp());
}

TEST(GameCanvasController, FinishGameShowsTheMainScreenAfterTheCardsHaveLeft) {
    const struct {
        int quizzes;  // in the stage
        int advances; // before finishing
        double mainAfter;
    } cases[] = {
        {5, 0, 0.6}, // front and waiting card: the waiting one leaves 0.2 s later
        {2, 1, 0.4}, // last quiz: the parked card goes at once, only the front card leaves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("finishing after " + std::to_string(c.advances) + " advances");
        QuizFolder folder;
        folder.WriteStages({c.quizzes});
        StageWorld w(folder);
        w.OpenStage(0);
        w.hp.RunFor(0.2);
        for (int k = 0; k < c.advances; ++k) {
            w.game->NextQuiz();
            w.hp.RunFor(kAdvance);
        }
        const int starts = w.main->starts;
        const bool parked = w.Temp() != nullptr;
        w.game->FinishGame();
        if (parked) {
            EXPECT_FALSE(w.Temp());
        }
        EXPECT_EQ(w.hp.Sounds().CountOnce("finish_game"), 1);
        EXPECT_EQ(w.hp.Sounds().CountOnce("card_next"), c.advances); // leaving on Finish is silent

        w.hp.RunFor(c.mainAfter - kFrame);
        EXPECT_EQ(w.main->starts, starts);
        EXPECT_TRUE(w.Find("/Game Canvas")->ActiveSelf());
        w.hp.RunFrames(1);
        EXPECT_EQ(w.main->starts, starts + 1);
        EXPECT_FALSE(w.Find("/Game Canvas")->ActiveSelf());
        EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
        EXPECT_EQ(w.Find("/Game Canvas/gamePanel")->ChildCount(), 0);
        EXPECT_EQ(Informations::StageIndex(), 0);
    }
}

TEST(GameCanvasController, FinishGameDuringTheLevelBoxLeavesAtOnceAndDealsNothing) {
    QuizFolder folder;
    folder.WriteStages({5});
    StageWorld w(folder);
    w.hp.RunFrames(1);
    w.canvas->ShowGame(0);
    w.hp.RunFor(0.4 + 1);
    const int starts = w.main->starts;
    w.game->FinishGame();
    EXPECT_EQ(w.main->starts, starts + 1);
    w.hp.RunFor(3);
    EXPECT_FALSE(w.First());
    EXPECT_EQ(w.Find("/Game Canvas/gamePanel")->ChildCount(), 0);
}

TEST(GameCanvasController, FinishGameIsSilentWithSoundEffectsOff) {
    QuizFolder folder;
    folder.WriteStages({5});
    StageWorld w(folder);
    Informations::SetIsPlaySFX(false);
    w.OpenStage(0);
    w.game->FinishGame();
    w.hp.RunFor(1);
    EXPECT_EQ(w.hp.Sounds().CountOnce("finish_game"), 0);
    EXPECT_EQ(w.hp.Sounds().CountOnce("level_show"), 0);
    EXPECT_EQ(w.hp.Sounds().CountOnce("confirm_show"), 0);
}

TEST(GameCanvasController, ClearingTheLastStageOffersOnlyConfirmAndReturnsToTheMainScreen) {
    QuizFolder folder;
    folder.WriteStages({5, 1});
    StageWorld w(folder);
    Informations::SetStageIndex(1);
    Informations::SetIsPlaySFX(false);
    w.OpenStage(1);
    w.game->NextQuiz();
    w.hp.RunFor(0.4);
    EXPECT_EQ(Informations::StageIndex(), 2);             // TotalStage
    EXPECT_EQ(w.hp.Sounds().CountOnce("stage_clear"), 0); // effects are off

    w.hp.RunFor(2.55 + 0.5 - kFrame);
    EXPECT_FALSE(w.Popup());
    w.hp.RunFrames(1);
    auto* popup = w.Popup();
    ASSERT_TRUE(popup);
    auto* controller = popup->GetComponent<ConfirmPopupController>();
    EXPECT_EQ(controller->messageText->text,
              "All stages have been cleared.\nWe will create new quiz content soon.");
    EXPECT_FLOAT_EQ(popup->GetComponent<platform::FadeGroup>()->alpha, 1); // not animated
    EXPECT_FALSE(controller->cancelButton->Owner().ActiveSelf());
    EXPECT_FALSE(w.Find("/Game Canvas/gamePanel/Stage Clear"));

    const int starts = w.main->starts;
    EXPECT_TRUE(w.hp.Click(*popup->Find("panel/confirmButton")));
    w.hp.RunFor(0.3);
    EXPECT_EQ(w.main->starts, starts + 1);
    EXPECT_FALSE(w.Popup());
    EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
    EXPECT_EQ(Informations::StageIndex(), 2);
}

TEST(GameCanvasController, BackgroundTintIsTheSameForRightAndWrongAnswers) {
    for (bool isCorrect : {true, false}) {
        QuizFolder folder;
        folder.WriteStages({1});
        StageWorld w(folder);
        w.hp.RunFrames(1);
        w.canvas->ShowGame(0);
        w.hp.RunFor(0.4);
        auto& image = *w.game->gamePanelImage;
        w.game->ChangeBackgrounColor(isCorrect);
        w.hp.RunFor(0.1);
        EXPECT_GT(image.color.r, 0.5f);
        EXPECT_LT(image.color.r, 1.0f);
        w.hp.RunFor(0.1);
        EXPECT_FLOAT_EQ(image.color.r, 1);
        image.color = {0.5f, 0.5f, 0.5f, 1}; // the way back starts 3 s after the call, over 1 s
        w.hp.RunFor(2.8 + 0.5);
        EXPECT_NEAR(image.color.g, 0.5f + 0.5f * 0.75f, 0.02f) << isCorrect; // out-quad at half way
        w.hp.RunFor(0.5);
        EXPECT_FLOAT_EQ(image.color.b, 1);
        EXPECT_FLOAT_EQ(image.color.a, 1);
    }
}

// A stage that cannot start leaves the player a way back, and Play's heart is given back.
TEST(GameCanvasController, StageThatCannotStartShowsANoticeAndGivesThePlayHeartBack) {
    const struct {
        const char* name;
        const char* file; // nullptr: no quiz file at all
        int stageIndex;
        int level;
        int heartsAfter; // 2 before: Play spent one of 3
        const char* logged;
    } cases[] = {
        {"missing file", nullptr, 0, 0, 3, "quiz file \"Data/quizzes\" is missing"},
        {"malformed cell", "q,d,t,a\nfirst,why,two,1", 0, 0, 3, "line 2, column 3"},
        {"empty stage", "q,d,t,a\nfirst,why,1,1\n", 1, 1, 3, "holds no quizzes"},
        {"review of a malformed stage", "q,d,t,a\nfirst,why,1,x\n\n\n\n\nsecond,why,1,1", 1, 0, 2,
         "line 2, column 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuizFolder folder;
        if (c.file) folder.Write(c.file);
        StageWorld w(folder);
        Informations::SetStageIndex(c.stageIndex);
        Informations::SetHeartAmount(2);
        w.OpenStage(c.level);
        EXPECT_FALSE(w.game->levelBox);
        EXPECT_FALSE(w.First());
        EXPECT_EQ(Informations::HeartAmount(), c.heartsAfter);
        EXPECT_TRUE(w.hp.Logs().Contains(c.logged));
        auto* popup = w.Popup();
        ASSERT_TRUE(popup);
        auto* controller = popup->GetComponent<ConfirmPopupController>();
        EXPECT_EQ(controller->messageText->text, "This stage could not be loaded.");
        EXPECT_FALSE(controller->cancelButton->Owner().ActiveSelf());

        const int starts = w.main->starts;
        EXPECT_TRUE(w.hp.Click(*popup->Find("panel/confirmButton")));
        EXPECT_TRUE(w.hp.Click(*popup->Find("panel/confirmButton"))); // a second press changes nothing
        w.hp.RunFor(0.3);
        EXPECT_EQ(w.main->starts, starts + 1);
        EXPECT_FALSE(w.Popup());
        EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
        EXPECT_FALSE(w.Find("/Game Canvas")->ActiveSelf());
        w.hp.RunFor(1);
        EXPECT_EQ(w.main->starts, starts + 1);
        EXPECT_EQ(Informations::HeartAmount(), c.heartsAfter);
    }
}

// The automatic next stage after a clear costs nothing, so an empty one gives nothing back.
TEST(GameCanvasController, EmptyStageAfterAClearLeadsBackWithoutAHeart) {
    QuizFolder folder;
    folder.WriteStages({1, 0, 5}); // an empty second stage before a third
    StageWorld w(folder);
    w.OpenStage(0);
    w.game->NextQuiz();
    w.hp.RunFor(0.4 + 2.55 + 0.5);
    EXPECT_EQ(Informations::StageIndex(), 1);
    ASSERT_TRUE(w.Popup());
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_TRUE(w.hp.Logs().Contains("Stage 2 could not be started"));
}

} // namespace

// A quiz file still coming (a page's download): the stage waits for its bytes, the spinner shows
// once the wait has lasted its delay, and the stage starts on the frame after they have come.
TEST(GameCanvasController, AStageWaitsForItsQuizzesWithTheSpinnerAfterItsDelay) {
    QuizFolder folder;
    folder.WriteStages({5, 5});
    std::ifstream in(folder.dir / "Data" / "quizzes.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The counted stages grow once the first line of the next stage has ended.
    std::size_t stageTwo = 0; // the seventh line: stage 1's first
    for (int i = 0; i < 6; ++i)
        stageTwo = text.find('\n', stageTwo) + 1;
    const std::size_t stageTwoFirst = text.find('\n', stageTwo) + 1;
    StageWorld w(folder);
    auto streamed = CSVReader::Streamed(CSVReader::QuizFile);
    CSVReader* reader = streamed.get();
    CSVReader::Adopt(std::move(streamed));
    reader->AddPiece(std::string_view(text).substr(0, stageTwo));
    platform::ViewObject& spinner = w.Find("/Game Canvas")->AddChild("stageSpinner");
    spinner.SetActive(false);
    w.game->stageSpinner = &spinner;
    w.game->spinnerDelay = 0.3;

    w.hp.RunFrames(1);
    w.canvas->ShowGame(0);
    w.hp.RunFor(0.4 + 0.3 - 2 * kFrame); // the hand-over, then the wait
    EXPECT_FALSE(spinner.ActiveSelf());
    w.hp.RunFor(2 * kFrame);
    EXPECT_TRUE(spinner.ActiveSelf());
    w.hp.RunFor(1);
    EXPECT_FALSE(w.game->levelBox);

    reader->AddPiece(std::string_view(text).substr(stageTwo, stageTwoFirst - stageTwo));
    w.hp.RunFrames(1);
    EXPECT_FALSE(spinner.ActiveSelf());
    ASSERT_TRUE(w.game->levelBox);
    reader->AddPiece(std::string_view(text).substr(stageTwoFirst));
    reader->Finish();
    w.hp.RunFor(2.7 + 0.2);
    ASSERT_TRUE(w.First());
    EXPECT_EQ(w.First()->quiz.question, QuizFolder::Question(0, 0));
    EXPECT_EQ(w.game->quizList.size(), 5u);
}
