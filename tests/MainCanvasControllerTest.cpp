#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "hearts/Heart.h"
#include "menu/CircleEffect.h"
#include "menu/Element.h"
#include "menu/LevelsPopupController.h"
#include "menu/PopupController.h"
#include "platform/ui/Label.h"
#include "scene/Art.h"

using namespace menutest;
using State = MainCanvasController::State;

namespace {

std::string LevelLabel(MenuWorld& w) {
    return w.main->levelText->text;
}
bool Pulsing(MenuWorld& w) {
    return w.main->playButtonCircleEffect->isPlay;
}

} // namespace

TEST(MainCanvasController, OpeningSequenceRunsToItsMoments) {
    MenuWorld w(4, 2, 3);
    w.hp.RunFrames(1); // StartMainCanvas
    EXPECT_EQ(w.main->state, State::NONE);
    EXPECT_TRUE(w.Shown("logo"));
    EXPECT_FALSE(w.Shown("dimPanel"));
    EXPECT_EQ(LevelLabel(w), "난이도 3");
    EXPECT_TRUE(Pulsing(w));
    for (const char* name :
         {"subTitle", "levelText", "heart", "playButtonObject", "levelsButton", "settingsButton"})
        EXPECT_FALSE(w.Shown(name)) << name;

    w.hp.RunFor(1.4);
    EXPECT_FLOAT_EQ(w.Alpha("logo"), 1);
    w.hp.RunFor(2.5 - 1.4 - kFrame);
    EXPECT_FALSE(w.Shown("subTitle"));
    w.hp.RunFrames(1); // 2.5 s
    for (const char* name :
         {"subTitle", "levelText", "heart", "playButtonObject", "levelsButton", "settingsButton"})
        EXPECT_TRUE(w.Shown(name)) << name;
    EXPECT_FALSE(w.Shown("allClearTextObject"));
    w.hp.RunFor(0.5 - kFrame); // 2.98 s: still closed to presses
    EXPECT_EQ(w.main->state, State::NONE);
    EXPECT_FALSE(w.main->isInitialized);
    EXPECT_FALSE(w.Pressable("levelsButton"));
    EXPECT_FALSE(w.Click("settingsButton"));
    EXPECT_FALSE(w.Shown("settingsPopupController"));

    w.hp.RunFrames(1); // 3.0 s
    EXPECT_FLOAT_EQ(w.Alpha("subTitle"), 1);
    EXPECT_EQ(w.main->state, State::IDLE);
    EXPECT_TRUE(w.main->isInitialized);
    for (const char* name : {"playButtonObject", "levelsButton", "settingsButton"})
        EXPECT_TRUE(w.Pressable(name)) << name;
    EXPECT_TRUE(w.Click("settingsButton"));
    EXPECT_TRUE(w.Shown("settingsPopupController"));
}

TEST(MainCanvasController, PlaySpendsOneHeartAndStartsTheCurrentStageOnce) {
    struct Case {
        int hearts;
        bool starts;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE("hearts " + std::to_string(c.hearts));
        MenuWorld w(4, 1, c.hearts);
        w.Open();
        EXPECT_EQ(Pulsing(w), c.hearts > 0);
        EXPECT_TRUE(w.Click("playButtonObject"));
        w.hp.RunFor(0.5);
        // Further presses while the heart is being spent are ignored.
        EXPECT_EQ(w.Click("playButtonObject"), !c.starts);
        w.main->OnClickPlayButton();
        EXPECT_EQ(w.Pressable("levelsButton"), !c.starts);
        w.hp.RunFor(1.9 - 0.5 - kFrame);
        EXPECT_EQ(Informations::HeartAmount(), c.starts ? c.hearts - 1 : 0);
        EXPECT_EQ(w.main->state, State::IDLE);
        w.hp.RunFrames(1); // 1.9 s: the spend reports, the stage is asked for
        EXPECT_EQ(w.main->state, c.starts ? State::BUSY : State::IDLE);
        EXPECT_EQ(Pulsing(w), false);
        w.hp.RunFor(0.4);
        EXPECT_EQ(w.Find("/Game Canvas")->ActiveSelf(), c.starts);
        EXPECT_EQ(w.Find("/Main Canvas")->ActiveSelf(), !c.starts);
        w.hp.RunFor(3.0);
        EXPECT_EQ(Informations::HeartAmount(), c.starts ? c.hearts - 1 : 0);
        EXPECT_EQ(w.hp.Sounds().CountOnce(Art::HeartSubtract, "/Main Canvas/heart"), c.starts ? 1 : 0);
        if (c.starts) {
            ASSERT_FALSE(w.game->quizList.empty());
            EXPECT_EQ(w.game->quizList[0].question, stagetest::QuizFolder::Question(1, 0));
        }
    }
}

TEST(MainCanvasController, AllClearedShowsTheAllClearTextInPlaceOfPlay) {
    MenuWorld w(4, 4, 3);
    w.Open();
    EXPECT_TRUE(w.Shown("allClearTextObject"));
    EXPECT_FALSE(w.Shown("playButtonObject"));
    EXPECT_FALSE(w.Shown("loadFailedTextObject"));
    EXPECT_FALSE(Pulsing(w));
    EXPECT_EQ(LevelLabel(w), "난이도 5");
    w.main->OnClickPlayButton(); // nothing left to play
    w.hp.RunFor(2.5);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
}

TEST(MainCanvasController, UnreadableQuizFileStillBringsUpTheMenuAndSaysSo) {
    MenuWorld w(-1, 0, 3);
    w.Open();
    EXPECT_EQ(w.main->state, State::IDLE);
    EXPECT_TRUE(w.Shown("loadFailedTextObject"));
    EXPECT_FALSE(w.Shown("allClearTextObject"));
    EXPECT_FALSE(w.Shown("playButtonObject"));
    EXPECT_FALSE(Pulsing(w));
    EXPECT_TRUE(w.hp.Logs().Contains("the quizzes could not be loaded"));
    w.main->OnClickPlayButton();
    w.hp.RunFor(2.5);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    // The level list opens, empty.
    EXPECT_TRUE(w.Click("levelsButton"));
    EXPECT_TRUE(w.Shown("levelsPopupController"));
}

TEST(MainCanvasController, StopCanvasBeforeTheOpeningCallsBackAtOnce) {
    for (bool immediately : {true, false}) {
        MenuWorld w;
        w.hp.RunFrames(1);
        int called = 0;
        w.main->StopCanvas(immediately, [&] { ++called; });
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(w.Shown("dimPanel"));
        w.hp.RunFor(2.99 - kFrame);
        w.main->StopCanvas(immediately, nullptr); // no callback: nothing to call
        EXPECT_FALSE(w.Shown("dimPanel"));
    }
}

TEST(MainCanvasController, StopCanvasCoversThenCallsBackAfterFourTenths) {
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately ? "immediately" : "animated");
        MenuWorld w;
        w.Open();
        int called = 0;
        w.main->StopCanvas(immediately, [&] { ++called; });
        EXPECT_TRUE(w.Shown("dimPanel"));
        EXPECT_FALSE(w.Click("levelsButton")); // the cover takes the touches
        w.hp.RunFor(0.2);
        if (immediately)
            EXPECT_FLOAT_EQ(w.Alpha("dimPanel"), 1);
        else
            EXPECT_NEAR(w.Alpha("dimPanel"), 0.5f, 0.05f);
        w.hp.RunFor(0.2 - kFrame);
        EXPECT_EQ(called, 0);
        w.hp.RunFrames(1);
        EXPECT_EQ(called, 1);
        EXPECT_FLOAT_EQ(w.Alpha("dimPanel"), 1);
    }
}

TEST(MainCanvasController, ReturningRefreshesAtOnceAndReopensAfterTheUncover) {
    MenuWorld w(4, 0, 3);
    w.Open();
    w.main->OnClickPlayButton();
    w.hp.RunFor(1.9 + 0.4);
    ASSERT_TRUE(w.Find("/Game Canvas")->ActiveSelf());
    Informations::SetStageIndex(1); // the stage was cleared meanwhile
    w.canvas->ShowMain();
    EXPECT_EQ(LevelLabel(w), "난이도 2");
    EXPECT_EQ(w.main->heart->heartText->text, "2");
    EXPECT_TRUE(Pulsing(w));
    EXPECT_EQ(w.main->state, State::BUSY);
    w.hp.RunFor(1.0 - kFrame);
    EXPECT_FALSE(w.Pressable("levelsButton"));
    EXPECT_FALSE(w.Click("levelsButton")); // the fading cover still takes touches
    w.hp.RunFrames(1);
    EXPECT_EQ(w.main->state, State::IDLE);
    EXPECT_FALSE(w.Shown("dimPanel"));
    EXPECT_TRUE(w.Click("levelsButton"));
    EXPECT_TRUE(w.Shown("levelsPopupController"));
}

TEST(MainCanvasController, OnePopupAtATimeOverOneBackdrop) {
    MenuWorld w;
    w.Open();
    EXPECT_TRUE(w.Click("settingsButton"));
    auto* settings = w.At("settingsPopupController").GetComponent<PopupController>();
    EXPECT_EQ(w.main->currentPopupController.Get(), settings);
    EXPECT_TRUE(w.Shown("darkPanel"));
    w.hp.RunFor(0.4);
    EXPECT_FLOAT_EQ(w.Alpha("darkPanel"), 1);
    // The popup and the backdrop cover the main buttons; a request from code is ignored too.
    EXPECT_FALSE(w.Click("levelsButton"));
    w.main->OnClickLevelsButton();
    EXPECT_FALSE(w.Shown("levelsPopupController"));
    EXPECT_EQ(w.main->currentPopupController.Get(), settings);
    const int opens = w.hp.Sounds().CountOnce(Art::PopupOpen);
    const int closes = w.hp.Sounds().CountOnce(Art::PopupClose, "settingsPopupController");

    EXPECT_TRUE(w.hp.Click(*w.Find("/Main Canvas/settingsPopupController/card/closeButton")));
    EXPECT_FALSE(w.main->IsPopupOpen());
    w.hp.RunFor(0.4 - kFrame);
    EXPECT_TRUE(w.Shown("settingsPopupController"));
    w.hp.RunFrames(1);
    EXPECT_FALSE(w.Shown("settingsPopupController"));
    EXPECT_FALSE(w.Shown("darkPanel"));
    w.main->HideModalPanel(); // nothing open: nothing happens
    EXPECT_EQ(w.hp.Sounds().CountOnce(Art::PopupClose, "settingsPopupController"), closes + 1);
    EXPECT_TRUE(w.Click("levelsButton"));
    EXPECT_TRUE(w.Shown("levelsPopupController"));
    EXPECT_EQ(w.hp.Sounds().CountOnce(Art::PopupOpen), opens + 1);
}

TEST(MainCanvasController, WaitPopupFadesInAndOut) {
    MenuWorld w;
    w.Open();
    w.main->ShowWaitPopup();
    w.hp.RunFor(0.5);
    EXPECT_FLOAT_EQ(w.Alpha("waitPopupPanel"), 1);
    EXPECT_FALSE(w.Click("levelsButton"));
    w.main->HideWaitPopup();
    w.hp.RunFor(0.5);
    EXPECT_FALSE(w.Shown("waitPopupPanel"));
}

// A quiz file still coming (a page's download): Play stands for a stage not counted yet, the level
// list grows with the count, and the whole file decides between Play and the all-clear text.
TEST(MainCanvasController, AQuizFileStillComingKeepsPlayAndTheListFollowsItsCount) {
    stagetest::QuizFolder file;
    file.WriteStages({5, 5, 5, 5});
    std::ifstream in(file.dir / "Data" / "quizzes.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t third = 0; // after the first line of stage 3: two stages counted
    for (int i = 0; i < 12; ++i)
        third = text.find('\n', third) + 1;
    auto streamed = CSVReader::Streamed(CSVReader::QuizFile);
    CSVReader* reader = streamed.get();
    reader->AddPiece(std::string_view(text).substr(0, third));
    MenuWorld w(4, 4, 3, true, true, std::move(streamed));
    w.Open();
    EXPECT_TRUE(w.Shown("playButtonObject"));
    EXPECT_FALSE(w.Shown("allClearTextObject"));
    EXPECT_FALSE(w.Shown("noQuizzesTextObject"));
    EXPECT_TRUE(w.Click("levelsButton"));
    w.hp.RunFor(0.5);
    auto* list = w.At("levelsPopupController").GetComponent<LevelsPopupController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TotalStage(), 2);

    reader->AddPiece(std::string_view(text).substr(third));
    reader->Finish();
    w.hp.RunFrames(1);
    EXPECT_EQ(list->TotalStage(), 4);
    EXPECT_FALSE(w.At("playButtonObject").ActiveSelf());
    EXPECT_TRUE(w.At("allClearTextObject").ActiveSelf());
}
