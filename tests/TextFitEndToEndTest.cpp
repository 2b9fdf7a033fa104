#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "EndToEnd.h"
#include "app/QuizCheckTool.h"
#include "scene/Theme.h"

using namespace e2e;

namespace {

// The smallest size of each label that shows a text from the quiz file, by its name.
using Smallest = std::map<std::string, float>;
const Smallest kCardSmallest = {{"quizText", Theme::QuestionMinSize},
                                {"buttonText", Theme::ChoiceMinSize},
                                {"descriptionText", Theme::ExplanationMinSize}};
const Smallest kReviewSmallest = {{"descriptionText", Theme::ReviewMinSize}};

struct Seen {
    int labels = 0;
    int cut = 0;
    std::vector<std::string> cutPaths;
};

// Every label that can be seen under `path`: its lines inside its box, cut only at its smallest
// size (fixed texts never), no character without a font.
Seen CheckLabels(Driver& game, const std::string& path, const std::string& what,
                 const Smallest& smallestOf = kCardSmallest) {
    Seen seen;
    const json nodes = game.Ask({{"cmd", "tree"}, {"under", path}, {"shown", true}})["nodes"];
    for (const auto& n : nodes) {
        if (!n.contains("textRect") || n["text"] == "" || n["alpha"] <= 0) continue;
        ++seen.labels;
        const auto& r = n["rect"];
        const auto& t = n["textRect"];
        const std::string where = what + ": " + n["path"].get<std::string>();
        constexpr double kPixel = 0.5;
        EXPECT_GE(t[0].get<double>(), r[0].get<double>() - kPixel) << where;
        EXPECT_GE(t[1].get<double>(), r[1].get<double>() - kPixel) << where;
        EXPECT_LE(t[0].get<double>() + t[2].get<double>(), r[0].get<double>() + r[2].get<double>() + kPixel)
            << where;
        EXPECT_LE(t[1].get<double>() + t[3].get<double>(), r[1].get<double>() + r[3].get<double>() + kPixel)
            << where;
        EXPECT_EQ(n["missingGlyphs"], 0) << where << " " << n["text"];
        if (n["cut"] == true) {
            ++seen.cut;
            seen.cutPaths.push_back(n["path"].get<std::string>());
            const auto smallest = smallestOf.find(n["name"].get<std::string>());
            EXPECT_NE(smallest, smallestOf.end()) << where << " is a fixed text and was cut";
            if (smallest != smallestOf.end()) {
                EXPECT_EQ(n["fontSize"].get<double>(), smallest->second) << where;
            }
        }
    }
    return seen;
}

std::string TextFitQuizzes() {
    std::ifstream in(QUIZ_SOURCE_DIR "/tests/data/text-fit.csv", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    return file.str();
}

TEST(TextFitEndToEnd, LongTextsInEveryScriptFitTheirBoxesOrAreCutAtTheirSmallestSize) {
    TempResources resources("text-fit");
    resources.WriteQuizzes(TextFitQuizzes());
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    InProcess game(std::move(options));

    game.PassOpening();
    // The fixed texts of the title and its popups fit whole.
    EXPECT_EQ(CheckLabels(game, kMain, "title").cut, 0);
    for (const std::string popup : {"settings", "levels"}) {
        ASSERT_TRUE(game.Click(kMain + "/" + popup + "Button"));
        game.Step(1.0);
        const Seen seen = CheckLabels(game, kMain + "/" + popup + "PopupController", popup);
        EXPECT_GE(seen.labels, 2) << popup;
        EXPECT_EQ(seen.cut, 0) << popup;
        ASSERT_TRUE(game.Click(kMain + "/" + popup + "PopupController/card/closeButton")) << popup;
        game.Step(1.0);
    }
    ASSERT_TRUE(game.Click(kMain + "/playButtonObject"));
    game.Step(2.3 + 2.7 + 0.2);
    // The file's quizzes: a 300-character question with 120-character choices and a 600-character
    // explanation; every script; the same lengths in Korean; five times too long; a Japanese O/X.
    const int kTooLong = 3;
    for (int quiz = 0; quiz < 5; ++quiz) {
        const std::string what = "quiz " + std::to_string(quiz + 1);
        const Seen face = CheckLabels(game, kQuizPanel, what);
        EXPECT_GE(face.labels, quiz == 4 ? 2 : 5) << what;
        ASSERT_TRUE(game.Click(kQuizPanel +
                               (quiz == 4 ? "/oxButtonArea/oButton" : "/exampleButtonArea/exampleButton1")))
            << what;
        game.Step(3.4);
        const Seen result = CheckLabels(game, kCorrect, what + " explained");
        EXPECT_GE(result.labels, 3) << what;
        if (quiz == kTooLong) {
            EXPECT_EQ(face.cut, 4) << what; // the question and the three choices
            EXPECT_EQ(result.cut, 1) << what;
        } else if (quiz == 0) {
            EXPECT_EQ(face.cut + result.cut, 0) << what << " is read whole";
        }
        ASSERT_TRUE(game.Click(kCorrect + "/nextButton")) << what;
        game.Step(3.0);
    }
}

TEST(TextFitEndToEnd, TheReviewOfAClearedStageShowsEachExplanationInItsBox) {
    TempResources resources("text-fit-review");
    resources.WriteQuizzes(TextFitQuizzes());
    InProcess::Options options;
    options.resourcesDir = resources.Dir();
    options.prefs = {{"CURRENT_STAGE_INDEX", 1}};
    InProcess game(std::move(options));
    game.PassOpening();
    ASSERT_TRUE(game.Click(kMain + "/levelsButton"));
    game.Step(1.0);
    const auto tile = game.LevelTile(1, "clearButton");
    ASSERT_TRUE(tile);
    ASSERT_TRUE(game.ClickId(*tile));
    game.Step(0.4 + 2.7 + 0.2 + 0.6);
    int cut = 0;
    for (int quiz = 0; quiz < 5; ++quiz) {
        const std::string what = "review " + std::to_string(quiz + 1);
        const Seen seen = CheckLabels(game, kReview + "/descriptionPanelController", what, kReviewSmallest);
        EXPECT_GE(seen.labels, 2) << what;
        cut += seen.cut;
        if (quiz < 4) {
            ASSERT_TRUE(game.Click(kReview + "/descriptionPanelController/nextButton")) << what;
        }
        game.Step(1.0);
    }
    EXPECT_EQ(cut, 2); // the Korean explanation and the one five times too long
}

// What the checker says is cut is exactly what the game cuts, card by card: "LINE field (where)".
TEST(TextFitEndToEnd, TheCheckerWarnsOfExactlyTheTextsTheGameCuts) {
    TempResources resources("text-fit-checker");
    resources.WriteQuizzes(TextFitQuizzes());
    std::set<std::string> cutByGame;
    const auto note = [&](int quiz, const std::vector<std::string>& paths, const std::string& where) {
        for (const std::string& path : paths) {
            std::string field = "description";
            if (path.find("/quizText") != std::string::npos) field = "question";
            if (const auto b = path.find("/exampleButtonArea/exampleButton"); b != std::string::npos)
                field = "choice " + path.substr(b + 32, 1);
            cutByGame.insert(std::to_string(quiz + 2) + " " + field + " (" + where + ")");
        }
    };
    {
        InProcess::Options options;
        options.resourcesDir = resources.Dir();
        InProcess game(std::move(options));
        game.PassOpening();
        ASSERT_TRUE(game.Click(kMain + "/playButtonObject"));
        game.Step(2.3 + 2.7 + 0.2);
        for (int quiz = 0; quiz < 5; ++quiz) {
            note(quiz, CheckLabels(game, kQuizPanel, "play").cutPaths, quiz < 4 ? "its answer button" : "");
            ASSERT_TRUE(game.Click(
                kQuizPanel + (quiz == 4 ? "/oxButtonArea/oButton" : "/exampleButtonArea/exampleButton1")));
            game.Step(3.4);
            note(quiz, CheckLabels(game, kCorrect, "explained").cutPaths,
                 "the explanation after a right answer");
            ASSERT_TRUE(game.Click(kCorrect + "/nextButton"));
            game.Step(3.0);
        }
    }
    {
        InProcess::Options options;
        options.resourcesDir = resources.Dir();
        options.prefs = {{"CURRENT_STAGE_INDEX", 1}};
        InProcess game(std::move(options));
        game.PassOpening();
        ASSERT_TRUE(game.Click(kMain + "/levelsButton"));
        game.Step(1.0);
        const auto tile = game.LevelTile(1, "clearButton");
        ASSERT_TRUE(tile);
        ASSERT_TRUE(game.ClickId(*tile));
        game.Step(0.4 + 2.7 + 0.2 + 0.6);
        for (int quiz = 0; quiz < 5; ++quiz) {
            note(quiz,
                 CheckLabels(game, kReview + "/descriptionPanelController", "review", kReviewSmallest)
                     .cutPaths,
                 "the review card");
            if (quiz < 4) {
                ASSERT_TRUE(game.Click(kReview + "/descriptionPanelController/nextButton"));
            }
            game.Step(1.0);
        }
    }
    // The question's card is named by the checker, not by the label's path.
    std::set<std::string> game;
    for (std::string s : cutByGame) {
        if (s.find("question ()") != std::string::npos ||
            s.find("question (its answer button)") != std::string::npos)
            s = s.substr(0, s.find('(')) + "(the quiz card)";
        game.insert(s);
    }

    AppOptions o;
    o.mode = AppOptions::Mode::CheckQuizzes;
    o.quizFile = resources.Dir() + "/Data/quizzes.csv";
    std::ostringstream out;
    QuizCheckTool::Run(o, out);
    std::set<std::string> checker;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto warning = line.find(": warning: the ");
        const auto is = line.find(" is cut: ");
        if (warning == std::string::npos || is == std::string::npos) continue;
        const std::string number =
            line.substr(o.quizFile.size() + 1, line.find(':', o.quizFile.size() + 1) - o.quizFile.size() - 1);
        const std::string field = line.substr(warning + 15, is - warning - 15);
        std::string where = line.substr(line.rfind('(') + 1);
        where.pop_back();
        for (std::size_t at; (at = where.find(" and ")) != std::string::npos; where.erase(0, at + 5))
            checker.insert(number + " " + field + " (" + where.substr(0, at) + ")");
        checker.insert(number + " " + field + " (" + where + ")");
    }
    EXPECT_EQ(checker, game) << out.str();
    EXPECT_EQ(out.str().find("replayed"), std::string::npos) << out.str();
}

} // namespace
