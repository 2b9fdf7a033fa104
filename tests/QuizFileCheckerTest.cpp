#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/QuizCheckTool.h"

namespace {

struct TempQuizFile {
    std::filesystem::path path;
    explicit TempQuizFile(const std::string& text) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("quizcheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = dir / "quizzes.csv";
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TempQuizFile() { std::filesystem::remove_all(path.parent_path()); }
};

int Check(const std::string& file, std::string& output) {
    AppOptions o;
    o.mode = AppOptions::Mode::CheckQuizzes;
    o.quizFile = file;
    std::ostringstream out;
    const int status = QuizCheckTool::Run(o, out);
    output = out.str();
    return status;
}

const char* kHeader = "question,description,type,answer,e01,e02,e03\n";
const char* kGood = "Q,D,1,1,,,\n";

} // namespace

TEST(QuizFileChecker, ABrokenFileListsEveryProblemWithLineAndColumn) {
    std::string text = kHeader;
    text += "Sky is blue?,Light scatters,one,1,,,\n";           // line 2: type not an integer
    text += "Pick one,D,2,4,a,b,c\n";                           // line 3: answer out of range
    text += "Pick two,D,2,1,a,,c\n";                            // line 4: empty choice
    text += "\n";                                               // line 5: skipped line
    text += "Odd \"quote,D,1,1,,,\n";                           // line 6: unbalanced quotes
    text += "Kind,D,3,1,,,\n";                                  // line 7: type 3
    text += std::string(kGood) + kGood + kGood + kGood;         // lines 8-11: stage 2 complete
    text += std::string(kGood) + kGood + kGood + kGood + kGood; // lines 12-16: stage 3
    TempQuizFile f(text);                                       // its final line break makes an empty stage 4

    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 1);
    const std::string name = f.path.string();
    for (const std::string& expected : std::vector<std::string>{
             name + ":2:3: error: \"one\" is not an integer (type)",
             name + ":3:4: error: answer 4 is out of range for a three-choice quiz (1 to 3)",
             name + ":4:6: warning: choice 2 is empty",
             name + ":5:1: warning: blank line",
             name + ":6:5: warning: unbalanced double quotes",
             name + ":7:3: error: type 3 is neither 1 (O/X) nor 2 (three choices)",
             name + ":17: error: the line break at the end of the file makes an empty last stage 4",
             name + ":2: warning: stage 1 has 4 quizzes instead of 5",
             "stages that cannot be played: 1 2 4",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << out;
}

TEST(QuizFileChecker, AGoodFilePassesWithASummary) {
    std::string text = kHeader;
    for (int i = 0; i < 10; ++i)
        text += (i % 2 ? "Q,D,2,3,a,b,c\n" : kGood);
    text.pop_back(); // no final line break
    TempQuizFile f(text);
    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 0) << out;
    EXPECT_NE(out.find("2 stages, 10 quizzes, 0 errors, 0 warnings; every stage can be played"),
              std::string::npos)
        << out;
}

TEST(QuizFileChecker, MissingOrEmptyFilesFail) {
    std::string out;
    EXPECT_EQ(Check("/nonexistent/quizzes.csv", out), 1);
    EXPECT_NE(out.find("no such quiz file"), std::string::npos);
    TempQuizFile f(std::string(kHeader, std::strlen(kHeader) - 1)); // the header alone
    EXPECT_EQ(Check(f.path.string(), out), 1);
    EXPECT_NE(out.find("holds no quizzes"), std::string::npos) << out;
}

TEST(QuizFileChecker, TheShippedFileIsClean) {
    std::string out;
    EXPECT_EQ(Check(QUIZ_SOURCE_DIR "/assets/Data/quizzes.csv", out), 0) << out;
    EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << out;
}
