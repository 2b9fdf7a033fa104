#include "EndToEnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "data/CSVReader.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/JsonFilePreferences.h"

using namespace e2e;

namespace {

std::vector<Quiz> Stage(int index) {
    return CSVReader::Instance().Read(index);
}

// A stage of the shipped quiz file, read outside any running game.
std::vector<Quiz> ShippedStage(int index) {
    platform::HeadlessPlatform reader(nullptr, QUIZ_BINARY_DIR "/assets");
    CSVReader::ResetInstance();
    std::vector<Quiz> quizzes = Stage(index);
    CSVReader::ResetInstance();
    return quizzes;
}

const std::string kConfirm = kPanel + "/Confirm Popup/panel/confirmButton";
const std::string kCancel = kPanel + "/Confirm Popup/panel/cancelButton";
const std::string kMessage = kPanel + "/Confirm Popup/panel/messageText";

// Answers the front card and waits for its result face to be whole and pressable.
void Answer(Driver& game, const Quiz& quiz, bool right) {
    ASSERT_TRUE(game.Click(AnswerButton(quiz, right))) << quiz.question;
    game.Step(3.4);
}

class EndToEnd : public ::testing::Test {};

TEST_F(EndToEnd, FreshInstallPlaysTheFirstStageIntoTheSecond) {
    InProcess game;
    game.Step(1.0 / 60); // the first frame runs the start steps: the opening begins
    const double start = game.Time();
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_FALSE(game.IsShown(kGame));
    const std::vector<Quiz> quizzes = Stage(0);
    ASSERT_EQ(quizzes.size(), 5u);

    // The opening: nothing on the title can be pressed before 3.0 s.
    game.StepTo(start, 2.98);
    EXPECT_EQ(game.Text(kMain + "/levelText"), "Level 1");
    EXPECT_EQ(game.Text(kHeart), "3");
    EXPECT_FALSE(game.Click(kMain + "/playButtonObject"));
    EXPECT_FALSE(game.Click(kMain + "/levelsButton"));
    EXPECT_FALSE(game.Click(kMain + "/settingsButton"));
    game.StepTo(start, 3.0);

    // Play: the heart goes at 0.7 s, the game screen comes after the heart (1.9 s) and the cover (0.4 s).
    ASSERT_TRUE(game.Click(kMain + "/playButtonObject"));
    const double press = game.Time();
    game.StepTo(press, 0.68);
    EXPECT_EQ(game.Text(kHeart), "3");
    game.StepTo(press, 0.7);
    EXPECT_EQ(game.Text(kHeart), "2");
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 2);
    game.StepTo(press, 2.28);
    EXPECT_FALSE(game.IsShown(kGame));
    game.StepTo(press, 2.3);
    EXPECT_TRUE(game.IsShown(kGame));
    EXPECT_FALSE(game.IsShown(kMain));

    // The level box for 2.7 s, then the first card arrives in 0.2 s.
    EXPECT_EQ(game.Text(kLevelBox + "/panel/levelText"), "1");
    game.StepTo(press, 2.3 + 2.68);
    EXPECT_TRUE(game.IsShown(kLevelBox));
    game.StepTo(press, 2.3 + 2.7);
    EXPECT_FALSE(game.IsShown(kLevelBox));
    EXPECT_FALSE(game.IsShown(kQuizPanel));
    game.StepTo(press, 2.3 + 2.7 + 0.2);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), quizzes[0].question);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizSequenceBadge/quizSequenceText"), "1");

    for (std::size_t i = 0; i < quizzes.size(); ++i) {
        SCOPED_TRACE("quiz " + std::to_string(i + 1));
        EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), quizzes[i].question);
        ASSERT_TRUE(game.Click(AnswerButton(quizzes[i], true)));
        const double answered = game.Time();
        // A second press during the wait does nothing.
        EXPECT_FALSE(game.Click(AnswerButton(quizzes[i], false)));
        game.StepTo(answered, 1.5);
        EXPECT_EQ(game.Text(kQuizPanel + "/resultArea/resultText"), "WOW");
        EXPECT_TRUE(game.IsShown(kQuizPanel + "/resultArea/correctMark"));
        game.StepTo(answered, 3.18);
        EXPECT_FALSE(game.IsShown(kCorrect));
        game.StepTo(answered, 3.2);
        EXPECT_TRUE(game.IsShown(kCorrect));
        EXPECT_FALSE(game.IsShown(kIncorrect));
        EXPECT_EQ(game.Text(kCorrect + "/descriptionSheet/descriptionText"), quizzes[i].description);
        game.StepTo(answered, 3.4);
        ASSERT_TRUE(game.Click(kCorrect + "/nextButton"));
        if (i + 1 < quizzes.size()) {
            game.Step(0.6);
            EXPECT_EQ(game.Text(kQuizPanel + "/quizSequenceBadge/quizSequenceText"), std::to_string(i + 2));
        }
    }

    // The stage is stored as cleared as the last Next is pressed; the last card leaves (0.4 s) and
    // the banner plays; the next stage opens on the game screen without a heart.
    const double last = game.Time();
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 1);
    game.StepTo(last, 0.38);
    EXPECT_FALSE(game.IsShown(kPanel + "/Stage Clear"));
    game.StepTo(last, 0.4);
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 1);
    EXPECT_TRUE(game.IsShown(kPanel + "/Stage Clear"));
    game.StepTo(last, 0.4 + 2.55 + 0.48);
    EXPECT_FALSE(game.IsShown(kLevelBox));
    game.StepTo(last, 0.4 + 2.55 + 0.5);
    EXPECT_FALSE(game.IsShown(kPanel + "/Stage Clear"));
    EXPECT_EQ(game.Text(kLevelBox + "/panel/levelText"), "2");
    EXPECT_FALSE(game.IsShown(kMain));
    game.Step(2.7 + 0.2);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), Stage(1)[0].question);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 2);
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 1);
}

TEST_F(EndToEnd, WrongAnswersRetriesATimeOutAndAQuit) {
    InProcess game;
    PlayToFirstQuiz(game);
    const Quiz quiz = Stage(0)[0];

    // Wrong: OMG, then the result face with hearts, progress and Retry.
    ASSERT_TRUE(game.Click(AnswerButton(quiz, false)));
    const double wrong = game.Time();
    game.StepTo(wrong, 1.5);
    EXPECT_EQ(game.Text(kQuizPanel + "/resultArea/resultText"), "OMG");
    EXPECT_TRUE(game.IsShown(kQuizPanel + "/resultArea/incorrectMark"));
    game.StepTo(wrong, 3.2);
    EXPECT_TRUE(game.IsShown(kIncorrect));
    EXPECT_FALSE(game.IsShown(kCorrect));
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "2");
    EXPECT_EQ(game.Text(kIncorrect + "/levelUpMessageText"), "5");
    EXPECT_TRUE(game.IsShown(kIncorrect + "/continueButton"));
    EXPECT_FALSE(game.IsShown(kIncorrect + "/continueAfterAdsButton"));

    // Retry costs one heart (gone at 0.7 s); the same quiz comes back after the heart and the flip.
    game.StepTo(wrong, 3.4);
    ASSERT_TRUE(game.Click(kIncorrect + "/continueButton"));
    const double retry = game.Time();
    EXPECT_FALSE(game.Click(kIncorrect + "/finishButton")); // buttons are off while the heart goes
    game.StepTo(retry, 0.68);
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "2");
    game.StepTo(retry, 0.7);
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "1");
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 1);
    game.StepTo(retry, 1.9 + 0.18);
    EXPECT_FALSE(game.IsShown(kQuizPanel));
    game.StepTo(retry, 1.9 + 0.2);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), quiz.question);
    EXPECT_EQ(game.Text(kQuizPanel + "/quizSequenceBadge/quizSequenceText"), "1");
    EXPECT_EQ(game.Text(kQuizPanel + "/timer/text"), "10");
    EXPECT_FALSE(game.IsShown(kQuizPanel + "/resultArea"));

    // No answer: the 10 s timer runs out, the same result face follows.
    const double asked = game.Time();
    game.StepTo(asked, 9.9);
    EXPECT_FALSE(game.IsShown(kQuizPanel + "/resultArea"));
    game.StepTo(asked, 10.2);
    EXPECT_TRUE(game.IsShown(kQuizPanel + "/resultArea"));
    EXPECT_FALSE(game.Click(AnswerButton(quiz, true)));
    game.StepTo(asked, 11.6);
    EXPECT_EQ(game.Text(kQuizPanel + "/resultArea/resultText"), "Time's up!");
    game.StepTo(asked, 13.6);
    EXPECT_TRUE(game.IsShown(kIncorrect));
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "1");
    EXPECT_TRUE(game.IsShown(kIncorrect + "/continueButton"));

    // The last heart on a retry; a wrong answer then offers the video instead of Retry.
    ASSERT_TRUE(game.Click(kIncorrect + "/continueButton"));
    game.Step(2.3);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 0);
    Answer(game, quiz, false);
    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "0");
    EXPECT_FALSE(game.IsShown(kIncorrect + "/continueButton"));
    EXPECT_TRUE(game.IsShown(kIncorrect + "/continueAfterAdsButton"));

    // Quit asks first; cancel returns to the result face, confirm to the title.
    ASSERT_TRUE(game.Click(kIncorrect + "/finishButton"));
    game.Step(0.2);
    EXPECT_EQ(game.Text(kMessage), "Do you want to quit?");
    ASSERT_TRUE(game.Click(kCancel));
    game.Step(0.3);
    EXPECT_FALSE(game.IsShown(kPanel + "/Confirm Popup"));
    EXPECT_TRUE(game.Interactable(kIncorrect + "/finishButton"));
    ASSERT_TRUE(game.Click(kIncorrect + "/finishButton"));
    game.Step(0.2);
    ASSERT_TRUE(game.Click(kConfirm));
    const double confirmed = game.Time();
    // The popup fades out (0.3 s), then both cards drop away (0.6 s).
    game.StepTo(confirmed, 0.3 + 0.58);
    EXPECT_FALSE(game.IsShown(kMain));
    game.StepTo(confirmed, 0.3 + 0.6);
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_FALSE(game.IsShown(kGame));
    EXPECT_EQ(game.Text(kHeart), "0");
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 0);
    // The title uncovers over 1.0 s before it takes presses again.
    game.StepTo(confirmed, 0.3 + 0.6 + 0.98);
    EXPECT_FALSE(game.Click(kMain + "/levelsButton"));
    game.StepTo(confirmed, 0.3 + 0.6 + 1.02);
    EXPECT_TRUE(game.Click(kMain + "/levelsButton"));
}

TEST_F(EndToEnd, QuittingOnTheLastQuizReturnsAfterOneCard) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 5}};
    InProcess game(std::move(options));
    PlayToFirstQuiz(game);
    const std::vector<Quiz> quizzes = Stage(0);
    for (int i = 0; i < 4; ++i) {
        Answer(game, quizzes[i], true);
        ASSERT_TRUE(game.Click(kCorrect + "/nextButton"));
        game.Step(0.6);
    }
    Answer(game, quizzes[4], false);
    ASSERT_TRUE(game.Click(kIncorrect + "/finishButton"));
    game.Step(0.2);
    ASSERT_TRUE(game.Click(kConfirm));
    const double confirmed = game.Time();
    game.StepTo(confirmed, 0.3 + 0.38);
    EXPECT_FALSE(game.IsShown(kMain));
    game.StepTo(confirmed, 0.3 + 0.4);
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 0);
}

TEST_F(EndToEnd, AFarRowOfFiftyThousandStagesIsFoundAndOpened) {
    TempResources resources("fifty-thousand");
    std::string file = "question,description,type,answer,e01,e02,e03";
    for (int i = 0; i < 250000; ++i)
        file += "\nQuestion " + std::to_string(i) + "?,Because " + std::to_string(i) + ".,2,1,One,Two,Three";
    resources.WriteQuizzes(file);
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    options.prefs = {{"CURRENT_STAGE_INDEX", 40000}};
    InProcess game(std::move(options));
    game.PassOpening();
    ASSERT_TRUE(game.Click(kMain + "/levelsButton"));
    game.Step(1.0);
    // The list opens at the row of stage 40,000, the last cleared; only the rows around it exist.
    EXPECT_TRUE(game.LevelTile(40000, "clearButton"));
    EXPECT_TRUE(game.LevelTile(40001, "lockButton"));
    EXPECT_FALSE(game.LevelTile(1, "clearButton"));
    int tiles = 0;
    for (const auto& n : game.Nodes())
        tiles += n["name"] == "Level Button" && n["shown"] == true;
    EXPECT_GT(tiles, 0);
    EXPECT_LE(tiles, 24);

    const auto last = game.LevelTile(40000, "clearButton");
    ASSERT_TRUE(last);
    ASSERT_TRUE(game.ClickId(*last));
    game.Step(0.4 + 0.1);
    EXPECT_EQ(game.Text(kLevelBox + "/panel/levelText"), "40000");
    game.Step(2.7 + 0.2);
    EXPECT_EQ(game.Text(kReview + "/descriptionPanelController/well/descriptionText"), "Because 199995.");
}

TEST_F(EndToEnd, ClearingTheLastStageShowsTheAllClear) {
    TempResources resources("all-clear");
    // One stage of five; no line break after the last line, which would add an empty stage.
    std::string file = "question,description,type,answer,e01,e02,e03\n";
    for (int i = 1; i <= 5; ++i)
        file += "Question " + std::to_string(i) + "?,Because " + std::to_string(i) + ".,2," +
                std::to_string(i % 3 + 1) + ",One,Two,Three" + (i < 5 ? "\n" : "");
    resources.WriteQuizzes(file);
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    InProcess game(std::move(options));
    PlayToFirstQuiz(game);
    ASSERT_EQ(CSVReader::Instance().TotalStage(), 1);
    const std::vector<Quiz> quizzes = Stage(0);
    for (const Quiz& quiz : quizzes) {
        EXPECT_EQ(game.Text(kQuizPanel + "/quizArea/quizText"), quiz.question);
        Answer(game, quiz, true);
        EXPECT_EQ(game.Text(kCorrect + "/descriptionSheet/descriptionText"), quiz.description);
        ASSERT_TRUE(game.Click(kCorrect + "/nextButton"));
        game.Step(0.6);
    }
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 1);
    EXPECT_TRUE(game.IsShown(kPanel + "/Stage Clear"));

    // After the banner: the all-clear notice with its confirm button only, on the game screen itself.
    game.Step(2.55 + 0.5);
    const std::string popup = kGame + "/Confirm Popup/panel";
    EXPECT_EQ(game.Text(popup + "/messageText"),
              "All stages have been cleared.\nWe will create new quiz content soon.");
    EXPECT_TRUE(game.IsShown(popup + "/confirmButton"));
    EXPECT_FALSE(game.IsShown(popup + "/cancelButton"));
    EXPECT_FALSE(game.IsShown(kLevelBox));
    EXPECT_FALSE(game.IsShown(kCard));
    ASSERT_TRUE(game.Click(popup + "/confirmButton"));
    game.Step(0.3);
    EXPECT_TRUE(game.IsShown(kMain));
    game.Step(1.0);
    EXPECT_FALSE(game.IsShown(kMain + "/playButtonObject"));
    EXPECT_TRUE(game.IsShown(kMain + "/allClearTextObject"));
    EXPECT_EQ(game.Text(kMain + "/allClearTextObject/text").rfind("Every stage cleared!", 0), 0u);
    EXPECT_EQ(game.Text(kMain + "/levelText"), "Level 2");
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 1);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 2);
}

TEST_F(EndToEnd, ReviewOfAClearedStageFromTheLevelList) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_STAGE_INDEX", 3}};
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_EQ(game.Text(kMain + "/levelText"), "Level 4");
    ASSERT_TRUE(game.Click(kMain + "/levelsButton"));
    game.Step(1.0);
    // Stages 1-3 are cleared, 4 is the next, the rest are locked.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(game.LevelTile(n, "clearButton")) << n;
    EXPECT_FALSE(game.LevelTile(4, "clearButton"));
    EXPECT_TRUE(game.LevelTile(5, "lockButton"));
    const auto stage2 = game.LevelTile(2, "clearButton");
    ASSERT_TRUE(stage2);
    ASSERT_TRUE(game.ClickId(*stage2));
    const double chosen = game.Time();

    // The title is covered at once and left after 0.4 s; the level box, then the first explanation.
    game.StepTo(chosen, 0.38);
    EXPECT_FALSE(game.IsShown(kGame));
    game.StepTo(chosen, 0.4);
    EXPECT_TRUE(game.IsShown(kGame));
    EXPECT_EQ(game.Text(kLevelBox + "/panel/levelText"), "2");
    game.StepTo(chosen, 0.4 + 2.7 + 0.2);
    const std::vector<Quiz> quizzes = Stage(1);
    const std::string panel = kReview + "/descriptionPanelController";
    EXPECT_EQ(game.Text(panel + "/well/descriptionText"), quizzes[0].description);
    EXPECT_FALSE(game.IsShown(panel + "/previousButton"));
    EXPECT_TRUE(game.IsShown(panel + "/nextButton"));
    EXPECT_FALSE(game.IsShown(kQuizPanel));

    // Each move ends once the card that left is back behind the front one (0.4 + 0.2 + 0.2 s); until
    // then the new card's buttons show that they take no press, from the next frame they do.
    ASSERT_TRUE(game.Click(panel + "/nextButton"));
    const double moved = game.Time();
    game.StepTo(moved, 0.65);
    EXPECT_EQ(game.Text(panel + "/well/descriptionText"), quizzes[1].description);
    EXPECT_FALSE(game.Interactable(panel + "/nextButton"));
    EXPECT_FALSE(game.Click(panel + "/nextButton"));
    game.StepTo(moved, 0.8);
    EXPECT_FALSE(game.Interactable(panel + "/nextButton"));
    game.StepTo(moved, 0.8 + 1.0 / 60);
    EXPECT_TRUE(game.Interactable(panel + "/nextButton"));
    EXPECT_TRUE(game.IsShown(panel + "/previousButton"));
    ASSERT_TRUE(game.Click(panel + "/nextButton"));
    game.Step(0.8 + 1.0 / 60);
    EXPECT_EQ(game.Text(panel + "/well/descriptionText"), quizzes[2].description);
    ASSERT_TRUE(game.Click(panel + "/previousButton"));
    game.Step(0.8 + 1.0 / 60);
    EXPECT_EQ(game.Text(panel + "/well/descriptionText"), quizzes[1].description);

    ASSERT_TRUE(game.Click(panel + "/exitButton"));
    game.Step(0.2);
    EXPECT_EQ(game.Text(kMessage), "Do you want to quit?");
    ASSERT_TRUE(game.Click(kConfirm));
    game.Step(0.3 + 0.6);
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_EQ(game.Text(kHeart), "3");
    game.Step(1.0);
    EXPECT_TRUE(game.Interactable(kMain + "/playButtonObject"));
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 3);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", 3), 3);
}

// The back key quits from the title, the level list, the game screen and a confirm popup.
TEST_F(EndToEnd, BackKeyQuitsFromEveryScreen) {
    struct Case {
        const char* name;
        std::function<void(Driver&)> reach;
    };
    const Case cases[] = {
        {"title during the opening", [](Driver& g) { g.Step(1.0); }},
        {"title", [](Driver& g) { g.PassOpening(); }},
        {"settings popup",
         [](Driver& g) {
             g.PassOpening();
             ASSERT_TRUE(g.Click(kMain + "/settingsButton"));
             g.Step(1.0);
         }},
        {"level list",
         [](Driver& g) {
             g.PassOpening();
             ASSERT_TRUE(g.Click(kMain + "/levelsButton"));
             g.Step(1.0);
         }},
        {"level box",
         [](Driver& g) {
             g.PassOpening();
             ASSERT_TRUE(g.Click(kMain + "/playButtonObject"));
             g.Step(3.0);
         }},
        {"quiz", [](Driver& g) { PlayToFirstQuiz(g); }},
        {"confirm popup",
         [](Driver& g) {
             PlayToFirstQuiz(g);
             Answer(g, Stage(0)[0], false);
             ASSERT_TRUE(g.Click(kIncorrect + "/finishButton"));
             g.Step(0.2);
             ASSERT_TRUE(g.IsShown(kConfirm));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcess game;
        c.reach(game);
        EXPECT_TRUE(game.Key("back"));
        EXPECT_TRUE(game.Session().Finished());
    }
}

TEST_F(EndToEnd, SettingsSurviveARelaunch) {
    const std::string prefs = ::testing::TempDir() + "e2e-settings.json";
    std::remove(prefs.c_str());
    const std::string body = kMain + "/settingsPopupController/card/body";
    json offColor;
    {
        ChildProcess game({"--prefs", prefs});
        ASSERT_TRUE(game.Started());
        game.PassOpening();
        bool musicStarted = false;
        for (const auto& e : game.Sounds())
            musicStarted = musicStarted || e["kind"] == "start";
        EXPECT_TRUE(musicStarted);
        ASSERT_TRUE(game.Click(kMain + "/settingsButton"));
        game.Step(1.0);
        const json onColor = game.Shown(body + "/fxRow/fxSwitch/backgroundImage").value()["color"];
        ASSERT_TRUE(game.Click(body + "/fxRow/fxSwitch"));
        ASSERT_TRUE(game.Click(body + "/bgmRow/bgmSwitch"));
        game.Step(0.5);
        offColor = game.Shown(body + "/fxRow/fxSwitch/backgroundImage").value()["color"];
        EXPECT_NE(offColor, onColor);
        EXPECT_EQ(game.Pref("PLAY_SFX", -1), 0);
        EXPECT_EQ(game.Pref("PLAY_BGM", -1), 0);
        bool musicStopped = false;
        for (const auto& e : game.Sounds())
            musicStopped = musicStopped || e["kind"] == "stop";
        EXPECT_TRUE(musicStopped);
        EXPECT_TRUE(game.Quit());
    }
    ChildProcess game({"--prefs", prefs});
    ASSERT_TRUE(game.Started());
    game.PassOpening();
    EXPECT_EQ(game.Pref("PLAY_SFX", -1), 0);
    EXPECT_EQ(game.Pref("PLAY_BGM", -1), 0);
    ASSERT_TRUE(game.Click(kMain + "/settingsButton"));
    game.Step(1.0);
    EXPECT_FALSE(game.Click(kMain + "/playButtonObject")); // behind the popup's backdrop
    // No music and no effects: neither the opening nor the popup played anything.
    const json sounds = game.Sounds();
    for (const auto& e : sounds)
        EXPECT_NE(e["kind"], "start") << e;
    for (const auto& e : sounds)
        EXPECT_NE(e["kind"], "once") << e;
    // Both switches show their off colour.
    EXPECT_EQ(game.Shown(body + "/fxRow/fxSwitch/backgroundImage").value()["color"], offColor);
    EXPECT_EQ(game.Shown(body + "/bgmRow/bgmSwitch/backgroundImage").value()["color"], offColor);
    EXPECT_TRUE(game.Quit());
    std::remove(prefs.c_str());
}

// "YYYY-MM-DDTHH:MM:SSZ" moved by `seconds`.
std::string MoveTime(const std::string& text, int seconds) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
    EXPECT_FALSE(in.fail()) << text;
    std::time_t t = timegm(&tm) + seconds;
    gmtime_r(&t, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
    return out.str();
}

TEST_F(EndToEnd, ARelaunchRechargesTheHeartsOfTheTimeAway) {
    const std::string prefs = ::testing::TempDir() + "e2e-hearts.json";
    std::remove(prefs.c_str());
    std::string chargeTime;
    {
        ChildProcess game({"--prefs", prefs});
        ASSERT_TRUE(game.Started());
        PlayToFirstQuiz(game);
        Answer(game, ShippedStage(0)[0], false);
        ASSERT_TRUE(game.Click(kIncorrect + "/continueButton"));
        game.Step(2.1);
        EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 1);
        chargeTime = game.Prefs().value("LastChargeTime", "");
        EXPECT_TRUE(game.Quit());
    }
    // Seventeen minutes away: three recharges of 300 s.
    ASSERT_FALSE(chargeTime.empty());
    {
        std::ifstream in(prefs);
        json stored = json::parse(in);
        stored["LastChargeTime"] = MoveTime(chargeTime, -17 * 60);
        std::ofstream(prefs) << stored.dump();
    }
    ChildProcess game({"--prefs", prefs});
    ASSERT_TRUE(game.Started());
    game.Step(1.0 / 60);
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 4);
    game.PassOpening();
    EXPECT_EQ(game.Text(kHeart), "4");
    EXPECT_TRUE(game.Quit());
    std::remove(prefs.c_str());
}

TEST_F(EndToEnd, ADamagedPreferencesFileStartsAFreshGame) {
    const std::string prefs = ::testing::TempDir() + "e2e-damaged.json";
    {
        std::ofstream out(prefs, std::ios::binary);
        const char garbage[] = {'\x7f', 'E', 'L', 'F', '\0', '{', '"', '\xff', '\xfe', '[', '[', ':', '\x01'};
        out.write(garbage, sizeof garbage);
    }
    ::testing::internal::CaptureStderr();
    auto store = std::make_unique<platform::JsonFilePreferences>(prefs);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("preferences " + prefs), std::string::npos) << err;
    EXPECT_NE(err.find("starting from defaults"), std::string::npos) << err;
    const std::string aside = store->AsideName();
    EXPECT_TRUE(std::filesystem::exists(aside)) << aside;

    InProcess::Options options;
    options.store = std::move(store);
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_EQ(game.Text(kMain + "/levelText"), "Level 1");
    EXPECT_EQ(game.Text(kHeart), "3");
    ASSERT_TRUE(game.Click(kMain + "/playButtonObject"));
    game.Step(2.3 + 2.7 + 0.2);
    EXPECT_TRUE(game.IsShown(kQuizPanel));
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 2);
    std::remove(prefs.c_str());
    std::remove((prefs + ".lock").c_str());
    std::remove(aside.c_str());
}

TEST_F(EndToEnd, ABrokenStageGivesItsHeartBack) {
    TempResources resources("broken-stage");
    resources.WriteQuizzes(
        "question,description,type,answer,e01,e02,e03\n"
        "Is this broken?,It is.,one,1,,,\n"
        "Q2?,D2.,1,1,,,\nQ3?,D3.,1,1,,,\nQ4?,D4.,1,1,,,\nQ5?,D5.,1,1,,,\n"
        "Q6?,D6.,1,1,,,\nQ7?,D7.,1,1,,,\nQ8?,D8.,1,1,,,\nQ9?,D9.,1,1,,,\nQ10?,D10.,1,1,,,\n");
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_TRUE(game.IsShown(kMain + "/playButtonObject"));
    ASSERT_TRUE(game.Click(kMain + "/playButtonObject"));
    game.Step(0.7);
    EXPECT_EQ(game.Text(kHeart), "2");
    game.Step(1.6 + 0.2);
    // No level box and no card: a notice that leads back, and the heart is given back.
    EXPECT_TRUE(game.IsShown(kGame));
    EXPECT_FALSE(game.IsShown(kLevelBox));
    EXPECT_FALSE(game.IsShown(kCard));
    const std::string popup = kGame + "/Confirm Popup/panel";
    EXPECT_NE(game.Text(popup + "/messageText").find("could not be loaded"), std::string::npos);
    EXPECT_FALSE(game.IsShown(popup + "/cancelButton"));
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 3);
    const std::vector<std::string> log = game.Log();
    bool logged = false;
    for (const auto& line : log)
        logged = logged || line.find("error: Stage 1 could not be started") == 0;
    EXPECT_TRUE(logged) << ::testing::PrintToString(log);
    ASSERT_TRUE(game.Click(popup + "/confirmButton"));
    game.Step(0.3 + 1.0 + 1.0 / 60);
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_EQ(game.Text(kHeart), "3");
    EXPECT_TRUE(game.Interactable(kMain + "/playButtonObject"));
    EXPECT_EQ(game.Pref("CURRENT_STAGE_INDEX", 0), 0);
}

// A host that answers a missing file with its index page: the player hears what a missing file says.
TEST_F(EndToEnd, AWebPageInPlaceOfTheQuizFileIsSaidAsMissing) {
    TempResources resources("page-for-quizzes");
    resources.WriteQuizzes("<!DOCTYPE html>\n<html><body><p>Quiz, the game</p></body></html>\n");
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_FALSE(game.IsShown(kMain + "/playButtonObject"));
    EXPECT_FALSE(game.IsShown(kMain + "/allClearTextObject"));
    EXPECT_FALSE(game.IsShown(kMain + "/noQuizzesTextObject"));
    EXPECT_TRUE(game.IsShown(kMain + "/loadFailedTextObject"));
    EXPECT_NE(game.Text(kMain + "/loadFailedTextObject/text").find("could not be loaded"), std::string::npos);
}

// A new player with a file that holds no quiz has cleared nothing: the title says there are none.
TEST_F(EndToEnd, AnEmptyQuizFileSaysThereAreNoQuizzes) {
    for (const std::string& text :
         {std::string(), std::string("question,description,type,answer,e01,e02,e03"),
          std::string("question,description,type,answer,e01,e02,e03\r\n\n")}) {
        TempResources resources("empty-quizzes");
        resources.WriteQuizzes(text);
        InProcess::Options options;
        options.resourcesDir = resources.Dir();
        InProcess game(std::move(options));
        game.PassOpening();
        EXPECT_FALSE(game.IsShown(kMain + "/playButtonObject")) << text;
        EXPECT_FALSE(game.IsShown(kMain + "/allClearTextObject")) << text;
        EXPECT_FALSE(game.IsShown(kMain + "/loadFailedTextObject")) << text;
        EXPECT_TRUE(game.IsShown(kMain + "/noQuizzesTextObject")) << text;
        EXPECT_EQ(game.Text(kMain + "/noQuizzesTextObject/text"),
                  "There are no quizzes yet.\nPlease check back later.");
    }
}

TEST_F(EndToEnd, AMissingQuizFileLeavesAPlayableTitle) {
    TempResources resources("no-quizzes");
    resources.RemoveQuizzes();
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    InProcess game(std::move(options));
    game.PassOpening();
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_FALSE(game.IsShown(kMain + "/playButtonObject"));
    EXPECT_FALSE(game.IsShown(kMain + "/allClearTextObject"));
    EXPECT_NE(game.Text(kMain + "/loadFailedTextObject/text").find("could not be loaded"), std::string::npos);
    const std::vector<std::string> log = game.Log();
    bool logged = false;
    for (const auto& line : log)
        logged = logged || line.find("could not be loaded") != std::string::npos;
    EXPECT_TRUE(logged) << ::testing::PrintToString(log);
    // The rest of the title still works.
    ASSERT_TRUE(game.Click(kMain + "/settingsButton"));
    game.Step(1.0);
    EXPECT_TRUE(game.IsShown(kMain + "/settingsPopupController"));
    EXPECT_EQ(game.Text(kHeart), "3");
}

} // namespace
