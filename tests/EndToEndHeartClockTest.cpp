#include "EndToEnd.h"

#include <gtest/gtest.h>

#include "data/CSVReader.h"

using namespace e2e;

// Every heart display shows and charges from one stored clock.
namespace {

const std::string kCountdown = kMain + "/heart/ChargingTime_Text/ChargingTime_Text_text";
const std::string kPulse = kMain + "/playButtonObject/playButtonCircleEffect/circleEffect";

int Said(Driver& game, const std::string& part) {
    int n = 0;
    for (const auto& line : game.Log())
        n += line.find(part) != std::string::npos;
    return n;
}

} // namespace

TEST(EndToEndHeartClock, OnePeriodEarnsOneHeartWhateverDisplaysWereOpen) {
    InProcess game;
    PlayToFirstQuiz(game);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 2);
    ASSERT_TRUE(game.Click(AnswerButton(CSVReader::Instance().Read(0)[0], false)));
    game.Step(3.4);
    // Five minutes on the result face: its display earns the heart of that period.
    game.Step(300.0);
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "3");
    const std::string charged = game.Prefs().value("LastChargeTime", "");

    ASSERT_TRUE(game.Click(kIncorrect + "/finishButton"));
    game.Step(0.2);
    ASSERT_TRUE(game.Click(kPanel + "/Confirm Popup/panel/confirmButton"));
    game.Step(3.0);
    ASSERT_TRUE(game.IsShown(kMain));
    EXPECT_EQ(game.Text(kHeart), "3");
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 3);
    EXPECT_EQ(game.Prefs().value("LastChargeTime", ""), charged);
}

TEST(EndToEndHeartClock, AChargeTimeAheadOfTheClockCountsFromNow) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 2}, {"LastChargeTime", "2099-01-01T00:00:00Z"}};
    InProcess game(std::move(options));
    game.Step(1.0 / 60);
    EXPECT_EQ(Said(game, "lies ahead of the clock"), 1);
    game.PassOpening();
    EXPECT_EQ(game.Text(kCountdown), "(04:56)"); // the opening's 3 s have gone
    game.StepTo(0, 299.98);
    EXPECT_EQ(game.Text(kHeart), "2");
    game.StepTo(0, 300.02);
    EXPECT_EQ(game.Text(kHeart), "3");
    EXPECT_EQ(Said(game, "lies ahead of the clock"), 0);
}

TEST(EndToEndHeartClock, AHeartChargedOnTheTitleBringsBackPlaysPulseAtOnce) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 0}};
    InProcess game(std::move(options));
    game.PassOpening();
    game.StepTo(0, 299.98);
    EXPECT_FALSE(game.IsShown(kPulse));
    EXPECT_EQ(game.Text(kHeart), "0");
    // The frame whose ticks charge the heart: the display charges after the menu's tick ...
    for (int frame = 0; frame < 3 && game.Text(kHeart) == "0"; ++frame)
        game.Step(1.0 / 60);
    EXPECT_EQ(game.Text(kHeart), "1");
    EXPECT_FALSE(game.IsShown(kPulse));
    game.Step(1.0 / 60); // ... which sees it in the next frame
    EXPECT_TRUE(game.IsShown(kPulse));
}

TEST(EndToEndHeartClock, ANegativeStageIndexPlaysTheFirstStage) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_STAGE_INDEX", -4}};
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_EQ(game.Text(kMain + "/levelText"), "Level 1");
    EXPECT_TRUE(game.Click(kMain + "/playButtonObject"));
    game.Step(2.3 + 2.7 + 0.2);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), CSVReader::Instance().Read(0)[0].question);
}

// A daylight-saving change or a trip moves the local clock, not the next heart.
TEST(EndToEndHeartClock, ZoneChangesDoNotMoveTheNextHeart) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 2}};
    InProcess game(std::move(options));
    game.PassOpening();
    game.Ask({{"cmd", "wallclock"}, {"advance", 0.0}, {"zone", 3600}});
    game.Step(1.0 / 60);
    EXPECT_EQ(game.Text(kCountdown), "(04:56)");
    game.Ask({{"cmd", "wallclock"}, {"advance", 0.0}, {"zone", -5 * 3600}});
    game.StepTo(0, 299.98);
    EXPECT_EQ(game.Text(kHeart), "2");
    game.StepTo(0, 300.02);
    EXPECT_EQ(game.Text(kHeart), "3");
}

// Within a run the recharge counts on the monotonic clock: the device's clock set back twenty
// minutes and then right again pays no heart and keeps the running wait.
TEST(EndToEndHeartClock, SettingTheClockBackAndRightAgainPaysNothingAndKeepsTheWait) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 1}};
    InProcess game(std::move(options));
    game.PassOpening();
    game.StepTo(0, 100.0);
    EXPECT_EQ(game.Text(kCountdown), "(03:20)");
    game.Ask({{"cmd", "wallclock"}, {"advance", -20 * 60.0}});
    game.StepTo(0, 110.0);
    EXPECT_EQ(game.Text(kHeart), "1");
    EXPECT_EQ(game.Text(kCountdown), "(03:10)");
    game.Ask({{"cmd", "wallclock"}, {"advance", 20 * 60.0}});
    game.StepTo(0, 120.0);
    EXPECT_EQ(game.Text(kHeart), "1");
    EXPECT_EQ(game.Text(kCountdown), "(03:00)");
    EXPECT_EQ(Said(game, "lies ahead of the clock"), 0);

    game.StepTo(0, 299.98);
    EXPECT_EQ(game.Text(kHeart), "1");
    game.StepTo(0, 300.02);
    EXPECT_EQ(game.Text(kHeart), "2");
    EXPECT_EQ(game.Text(kCountdown), "(04:59)");
}
