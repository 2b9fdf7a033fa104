#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/QuizCheckTool.h"
#include "data/CSVReader.h"
#include "data/QuizFileChecker.h"

namespace {

struct TempQuizFile {
    std::filesystem::path path;
    explicit TempQuizFile(const std::string& text, const std::string& name = "quizzes.csv") {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("quizcheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
    }
    // Another file beside this one.
    void Beside(const std::string& name, const std::string& text) const {
        std::ofstream(path.parent_path() / name, std::ios::binary) << text;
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
    TempQuizFile f(text);                                       // its final line break is no stage

    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 1);
    const std::string name = f.path.string();
    // Columns count characters of the line.
    for (const std::string& expected : std::vector<std::string>{
             name + ":2:29: error: the type \"one\" is not an integer - is there a comma in the question",
             name + ":3:14: error: answer 4 is out of range for a three-choice quiz (1 to 3)",
             name + ":4:18: warning: choice 2 is empty",
             name + ":5:1: warning: blank line",
             name + ":6:5: warning: unbalanced double quotes",
             name + ":7:8: error: type 3 is neither 1 (O/X) nor 2 (three choices)",
             name + ":2: warning: stage 1 has 4 quizzes instead of 5",
             "3 stages, 14 quizzes, 3 errors, 4 warnings; stages that cannot be played: 1 2\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << out;
    EXPECT_EQ(out.find(":17"), std::string::npos) << out;
}

// How spreadsheets and CSV libraries write files, and bytes the game cannot draw.
TEST(QuizFileChecker, WarnsAboutWhatAuthorsToolsWrite) {
    std::string text = kHeader;
    text += "\"Say \"\"hi\"\"\",D,1,1,,,\n";       // line 2: doubled quotes
    text += "\"\"\"Quoted\"\" start\",D,1,1,,,\n"; // line 3: a leading quote dropped
    text += "One, two,D,1,1,,,\n";                 // line 4: a comma pushes the type along
    text += "Pick,D,2,1,a,b,c,d\n";                // line 5: eight fields
    text += "Caf\xC3\xA9 au lait,D,1,1,,,\n";      // line 6: well-formed
    text += std::string("\xED\x95\x9C\xEA\xB8\x80 a\0b,D,1,1,,,\n", 20); // line 7: NUL after Hangul
    TempQuizFile f(text);
    std::string out;
    Check(f.path.string(), out);
    const std::string name = f.path.string();
    for (const std::string& expected : std::vector<std::string>{
             name + ":2:1: warning: doubled quotes (\"\") in the question: the game shows both marks and "
                    "drops any at the ends; it shows: Say \"\"hi\n",
             name + ":3:1: warning: doubled quotes (\"\") in the question: the game shows both marks and "
                    "drops any at the ends; it shows: Quoted\"\" start\n",
             name +
                 ":4:10: error: the type \"D\" is not an integer - is there a comma in the question or the "
                 "description?",
             name + ":5:18: warning: the line has 8 fields where 7 are read: is there a comma outside double "
                    "quotes in a text?",
             name + ":7:5: warning: a NUL byte\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << out;
}

// Every kind of ill-formed UTF-8 is an error at its first piece, wherever it stands: the game would
// show U+FFFD in its place.
TEST(QuizFileChecker, IllFormedUtf8IsAnErrorAndTheFileIsNotPlayable) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"overlong space", "\xC0\xA0"},
        {"overlong slash", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"five bytes", "\xF8\x88\x80\x80\x80"},
        {"six bytes", "\xFC\x84\x80\x80\x80\x80"},
        {"truncated", "\xE2\x82"},
        {"stray continuation", "\x80"},
        {"Latin-1", "\xE9"},
        {"F5", "\xF5\x80"},
    };
    for (const Case& c : cases) {
        for (int where : {0, 3, 7}) { // the header, a quiz of stage 1, a line after the last quiz
            std::string text = where == 0 ? "question" + c.bytes + ",description,type,answer,e01,e02,e03\n"
                                          : std::string(kHeader);
            for (int i = 1; i <= 5; ++i)
                text += i + 1 == where ? "Q\xEC\x95\x88" + c.bytes + "x,D,1,1,,,\n" : std::string(kGood);
            if (where == 7) text += "," + c.bytes + "\n";
            TempQuizFile f(text);
            std::string out;
            EXPECT_EQ(Check(f.path.string(), out), 1) << c.what << " on line " << where << "\n" << out;
            const std::string at =
                f.path.string() + ":" + std::to_string(std::max(where, 1)) + ":" +
                (where == 0   ? "9"
                 : where == 7 ? "2"
                              : "3") +
                ": error: ill-formed UTF-8, shown as \"\xEF\xBF\xBD\": save the file as UTF-8";
            EXPECT_NE(out.find(at), std::string::npos) << c.what << ": missing " << at << "\nin:\n" << out;
            EXPECT_EQ(out.find("every stage can be played"), std::string::npos) << c.what << "\n" << out;
        }
    }
    // A U+FFFD written as such is what the author meant.
    std::string text = kHeader;
    for (int i = 0; i < 5; ++i)
        text += "Q\xEF\xBF\xBD,D,1,1,,,\n";
    TempQuizFile f(text);
    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 0) << out;
}

// Characters that change what a reader sees without being seen.
TEST(QuizFileChecker, WarnsAboutBidiControlsAndTextsThatShowNothing) {
    struct Case {
        std::string line;
        std::string warning; // the message after "FILE:2:", empty when there is none
    };
    const std::vector<Case> cases = {
        {"abc\xE2\x80\xAE"
         "def,D,1,1,,,",
         "4: warning: a bidi control (U+202E RIGHT-TO-LEFT OVERRIDE) in the question"},
        {"Q,D \xE2\x80\xAA"
         "x,1,1,,,",
         "5: warning: a bidi control (U+202A LEFT-TO-RIGHT EMBEDDING) in the description"},
        {"Q,D,2,1,a,\xE2\x81\xA6"
         "b\xE2\x81\xA9,c",
         "11: warning: a bidi control (U+2066 LEFT-TO-RIGHT ISOLATE) in the choice 2"},
        {"Q,D,2,1,a,b,c\xE2\x81\xA9",
         "14: warning: a bidi control (U+2069 POP DIRECTIONAL ISOLATE) in the choice 3"},
        {"\xE2\x80\x8B,D,1,1,,,",
         "1: warning: the question shows nothing: it holds only invisible characters"},
        {" \\n\xC2\xA0\xE3\x80\x80,D,1,1,,,", "1: warning: the question shows nothing"},
        {"Q,\xE2\x81\xA0\xEF\xB8\x8F\xE3\x85\xA4,1,1,,,", "3: warning: the description shows nothing"},
        {"Q,D,2,1,a,\xC2\xAD,c", "11: warning: the choice 2 shows nothing"},
        {"Q,D,1,1,\xE2\x80\xAE,\xE2\x80\x8B,", ""}, // O/X quizzes show their marks, not the choices
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\x8F!,D,1,1,,,", ""}, // a right-to-left mark is no control
        {"a\xE2\x80\x8B"
         "b,D,1,1,,,",
         ""},
    };
    for (const Case& c : cases) {
        std::string text = kHeader;
        for (int i = 0; i < 5; ++i)
            text += c.line + "\n";
        TempQuizFile f(text);
        std::string out;
        EXPECT_EQ(Check(f.path.string(), out), 0) << out;
        if (c.warning.empty()) {
            EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << c.line << "\n" << out;
            continue;
        }
        EXPECT_NE(out.find(f.path.string() + ":2:" + c.warning), std::string::npos) << c.warning << "\nin:\n"
                                                                                    << out;
        EXPECT_NE(out.find("0 errors, 5 warnings"), std::string::npos) << out;
    }
}

// One of a thing is said in the singular, and a final line break is no line.
TEST(QuizFileChecker, CountsInTheSingularAndAFinalLineBreakIsNone) {
    struct Case {
        std::string text;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {std::string(kHeader) + kGood,
         {":2: warning: stage 1 has 1 quiz instead of 5\n", ": 1 stage, 1 quiz, 0 errors, 1 warning; every"}},
        {std::string(kHeader) + kGood + kGood + kGood + kGood,
         {":2: warning: stage 1 has 4 quizzes instead of 5\n", ": 1 stage, 4 quizzes, 0 errors, 1 warning;"}},
        {std::string(kHeader) + kGood + "\n" + kGood + kGood + kGood,
         {":3:1: warning: blank line", ": 1 stage, 4 quizzes, 0 errors, 2 warnings;"}},
        {std::string("question\n") + "Q\n" + "Q\n" + "Q\n" + "Q\n" + "Q\n",
         {":1: warning: the header has 1 field: only the first column of each quiz is read",
          ":2: error: type 0 is neither",
          "1 stage, 5 quizzes, 5 errors, 1 warning; a stage that cannot be "
          "played: 1\n"}},
    };
    for (const Case& c : cases) {
        TempQuizFile f(c.text);
        std::string out;
        Check(f.path.string(), out);
        for (const std::string& said : c.said)
            EXPECT_NE(out.find(said), std::string::npos) << "missing: " << said << "\nin:\n" << out;
        if (c.text.find("\n\n") == std::string::npos) {
            EXPECT_EQ(out.find("blank line"), std::string::npos) << out;
        }
    }
}

TEST(QuizFileChecker, AWebPageIsNoQuizFile) {
    TempQuizFile f("<!doctype html>\n<html><body>Not found, sorry</body></html>\n");
    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 1);
    EXPECT_NE(out.find(f.path.string() + ":1:1: error: the first line is markup, not a quiz header"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("no stage can be played\n"), std::string::npos) << out;
}

TEST(QuizFileChecker, ReadsExactlyThePathItIsGiven) {
    TempQuizFile f(kHeader, "quizzes");
    std::string good = kHeader;
    for (int i = 0; i < 5; ++i)
        good += kGood;
    f.Beside("quizzes.csv", good);
    f.Beside("quizzes.txt", good);
    std::string out;
    EXPECT_EQ(Check(f.path.string(), out), 1);
    EXPECT_NE(out.find("holds no quizzes"), std::string::npos) << out;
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
    for (const std::string& text :
         {std::string(), std::string(kHeader, std::strlen(kHeader) - 1), std::string(kHeader)}) {
        TempQuizFile f(text); // empty, the header alone, the header and a line break
        EXPECT_EQ(Check(f.path.string(), out), 1);
        EXPECT_NE(out.find("holds no quizzes"), std::string::npos) << out;
        EXPECT_NE(out.find("0 stages, 0 quizzes, 1 error, 0 warnings; no stage can be played\n"),
                  std::string::npos)
            << out;
    }
}

TEST(QuizFileChecker, TheShippedFileIsClean) {
    std::string out;
    EXPECT_EQ(Check(QUIZ_SOURCE_DIR "/assets/Data/quizzes.csv", out), 0) << out;
    EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << out;
}

// Laid out with the shipped fonts: a text is said to be cut only when even the smallest size
// leaves it out of its box.
TEST(QuizFileChecker, SaysWhichTextsAreCutAtTheirSmallestSize) {
#if !QUIZ_HAS_SDL
    GTEST_SKIP() << "no fonts to lay texts out with";
#endif
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "Lorem ipsum dolor sit amet ";
    const std::string longest = words + words + words + words;
    const std::string hangul = "\xEC\x84\x9C\xEC\x9A\xB8\xEC\x9D\x80 \xED\x95\x9C\xEA\xB5\xAD\xEC\x9D\x98 "
                               "\xEC\x88\x98\xEB\x8F\x84\xEC\x9E\x85\xEB\x8B\x88\xEA\xB9\x8C?";
    struct Case {
        std::string line;
        std::string cut; // the message's start, empty when nothing is cut
    };
    const std::vector<Case> cases = {
        {words.substr(0, 300) + ",D,1,1,,,", ""},
        {hangul + ",D,1,1,,,", ""},
        {longest.substr(0, 900) + ",D,1,1,,,", ":1: warning: the question is cut"},
        {"Q," + words.substr(0, 450) + ",1,1,,,", ""},
        {"Q," + longest + ",1,1,,,", ":3: warning: the description is cut"},
        {"Q,D,2,1,a," + words.substr(0, 120) + ",c", ""},
        {"Q,D,2,1,a," + words + ",c", ":11: warning: the choice 2 is cut"},
        {"Q,D,1,1,a," + words + ",c", ""}, // O/X answers show their marks, not the choices
    };
    for (const Case& c : cases) {
        std::string text = kHeader;
        for (int i = 0; i < 5; ++i)
            text += c.line + "\n";
        TempQuizFile f(text);
        std::string out;
        EXPECT_EQ(Check(f.path.string(), out), 0) << out;
        const std::string name = f.path.string();
        if (c.cut.empty()) {
            EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << c.line << "\n" << out;
            continue;
        }
        EXPECT_NE(out.find(name + ":2" + c.cut), std::string::npos) << out;
        EXPECT_NE(out.find("is cut: it does not fit its box even at the smallest size ("), std::string::npos)
            << out;
        EXPECT_NE(out.find("0 errors, 5 warnings"), std::string::npos) << out;
    }
}

TEST(QuizFileChecker, WithoutFontsLongTextsAreWarnedAboutByLength) {
    std::string text = kHeader;
    text += std::string(301, 'x') + ",D,2,1,a," + std::string(121, 'y') + ",c\n";
    text += "Q," + std::string(600, 'z') + ",1,1,,,\n";
    const QuizFileChecker::Report report = QuizFileChecker::Check(CSVReader("q.csv", text));
    const std::string out = QuizFileChecker::Describe(report, "q.csv");
    for (const std::string& expected : std::vector<std::string>{
             "q.csv:2:1: warning: the question has 301 characters: more than 300 may not be shown whole",
             "q.csv:2:311: warning: the choice 2 has 121 characters: more than 120 may not be shown whole",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << out;
    EXPECT_EQ(out.find("q.csv:3:3"), std::string::npos) << out;
}
