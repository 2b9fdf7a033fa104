#include "EndToEnd.h"

#include <gtest/gtest.h>

#include "data/CSVReader.h"

using namespace e2e;

// Presses that look possible are possible; a press the game cannot act on says why.
namespace {

const std::string kOffer = kIncorrect + "/subheading";

// With one heart: Play, a wrong answer, and the no-heart result face.
void ToTheNoHeartFace(Driver& game) {
    game.PassOpening();
    EXPECT_TRUE(game.Click(kMain + "/playButtonObject"));
    game.Step(2.3 + 2.7 + 0.2);
    ASSERT_TRUE(game.Click(AnswerButton(CSVReader::Instance().Read(0)[0], false)));
    game.Step(3.4);
}

} // namespace

TEST(EndToEndPresses, TheNoHeartFaceSaysWhatItOffersAndARechargeBringsRetryBack) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 1}};
    InProcess game(std::move(options));
    ToTheNoHeartFace(game);
    EXPECT_FALSE(game.IsShown(kIncorrect + "/continueButton"));
    EXPECT_TRUE(game.IsShown(kIncorrect + "/continueAfterAdsButton"));
    EXPECT_EQ(game.Text(kOffer), "No hearts left: watch a video for three more.");

    game.StepTo(0, 300.0 + 2.0 / 60); // the heart spent on Play comes back

    EXPECT_EQ(game.Text(kIncorrect + "/heart/heartText"), "1");
    EXPECT_TRUE(game.IsShown(kIncorrect + "/continueButton"));
    EXPECT_FALSE(game.IsShown(kIncorrect + "/continueAfterAdsButton"));
    EXPECT_EQ(game.Text(kOffer), "Try the same quiz again for one heart.");
}

TEST(EndToEndPresses, AVideoThatFailedToLoadIsLoadedAgainOnALaterPress) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 1}};
    InProcess game(std::move(options));
    ToTheNoHeartFace(game);
    // The loaded video fails to open and the load after it finds none (the player went offline).
    game.Ask({{"cmd", "ads"}, {"rewarded", "nofill"}, {"openfails", true}});
    EXPECT_TRUE(game.Click(kIncorrect + "/continueAfterAdsButton"));
    game.Step(2.0 / 60);
    EXPECT_FALSE(game.IsShown("/Rewarded Ad"));
    EXPECT_EQ(game.Text(kOffer), "No video is available right now. Try again soon.");

    // Back online: the next press finds no video, says so and loads one; the press after shows it.
    game.Ask({{"cmd", "ads"}, {"rewarded", "fill"}, {"openfails", false}});
    game.Log();
    EXPECT_TRUE(game.Click(kIncorrect + "/continueAfterAdsButton"));
    EXPECT_EQ(game.Text(kOffer), "No video is available right now. Try again soon.");
    game.Step(2.0 / 60);
    bool loading = false;
    for (const auto& line : game.Log())
        loading = loading || line == "info: Loading the rewarded ad.";
    EXPECT_TRUE(loading);
    EXPECT_EQ(game.Text(kOffer), "No hearts left: watch a video for three more.");
    EXPECT_TRUE(game.Click(kIncorrect + "/continueAfterAdsButton"));
    game.Step(0.5);
    EXPECT_TRUE(game.IsShown("/Rewarded Ad"));
}

TEST(EndToEndPresses, PlayWithoutAHeartSaysWhenTheNextOneComes) {
    InProcess::Options options;
    options.prefs = {{"CURRENT_HEART_AMOUNT", 0}};
    InProcess game(std::move(options));
    game.PassOpening();
    game.Step(60.0);
    EXPECT_FALSE(game.IsShown(kMain + "/noHeartText"));
    EXPECT_FALSE(game.IsShown(kMain + "/noHeartVideoButton"));
    EXPECT_TRUE(game.Click(kMain + "/playButtonObject"));
    EXPECT_EQ(game.Text(kMain + "/noHeartText"), "No hearts left. The next one comes in 03:56.");
    EXPECT_TRUE(game.IsShown(kMain + "/noHeartVideoButton")); // a video is loaded
    const double pressed = game.Time();
    game.StepTo(pressed, 2.95);
    EXPECT_TRUE(game.IsShown(kMain + "/noHeartText"));
    game.StepTo(pressed, 3.05);
    EXPECT_FALSE(game.IsShown(kMain + "/noHeartText"));
    EXPECT_TRUE(game.IsShown(kMain));
    EXPECT_FALSE(game.IsShown(kGame));

    // The video pays its three hearts to the title's display; the offer goes with the need.
    ASSERT_TRUE(game.Click(kMain + "/noHeartVideoButton"));
    game.Step(0.5);
    ASSERT_TRUE(game.IsShown("/Rewarded Ad"));
    game.Step(6.0);
    EXPECT_FALSE(game.IsShown("/Rewarded Ad"));
    EXPECT_EQ(game.Pref("CURRENT_HEART_AMOUNT", -1), 3);
    game.Step(1.0 / 60);
    EXPECT_FALSE(game.IsShown(kMain + "/noHeartVideoButton"));
}
