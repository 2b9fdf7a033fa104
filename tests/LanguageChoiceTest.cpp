// The player's language: one table of interface texts per language, picked from the device's
// languages or forced, with a quiz file of the language's own when there is one.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "EndToEnd.h"
#include "app/LanguageChoice.h"
#include "app/QuizCheckTool.h"
#include "scene/Texts.h"

namespace {

// LANGUAGE is a colon-separated list and goes first, followed by LC_ALL, LC_MESSAGES and LANG. The
// C locale names no language and is dropped: in the third case C.UTF-8 disappears, which leaves
// ko_KR and en_US. An empty variable adds nothing.
TEST(LanguageChoice, TheDesktopsLanguagesComeFromItsEnvironmentInGettextsOrder) {
    const struct {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    } cases[] = {
        {{{"LANG", "ko_KR.UTF-8"}}, {"ko_KR.UTF-8"}},
        {{{"LANGUAGE", "fr:en_GB:ko"}, {"LANG", "de_DE.UTF-8"}}, {"fr", "en_GB", "ko", "de_DE.UTF-8"}},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}, {"ko_KR", "en_US"}},
        {{{"LANG", "C"}, {"LANGUAGE", ""}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Stands in for getenv, with null for an unset name, so the test does not depend on the
        // machine's own environment. The returned pointers stay valid because the map outlives the
        // call.
        const auto got = LanguageChoice::FromEnvironment([&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.languages);
    }
}

// Region and encoding are ignored, so "ko_KR.UTF-8" finds "ko". A forced language matches in any
// letter case, as "EN" shows, but one without a table, such as "xx", is passed over and the
// device's list decides.
TEST(LanguageChoice, ForcedFirstThenTheFirstDeviceLanguageWithATableThenEnglish) {
    const struct {
        std::string forced;
        std::vector<std::string> device;
        std::string language;
    } cases[] = {
        {"", {"ko-KR", "en-US"}, "ko"},
        {"", {"fr-FR", "ko_KR.UTF-8"}, "ko"},
        {"", {"en-GB", "ko"}, "en"},
        {"", {"fr", "de"}, "en"},
        {"", {}, "en"},
        {"ko", {"en-US"}, "ko"},
        {"EN", {"ko-KR"}, "en"},
        {"xx", {"ko-KR"}, "ko"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageChoice::Pick(c.forced, c.device), c.language) << c.forced;
}

TEST(Texts, EveryTableHasEveryTextAndKoreanKeepsTheGamesOwnWords) {
    static_assert(sizeof(Texts) % sizeof(const char*) == 0);
    for (const Texts* t : {&Texts::Korean(), &Texts::English()}) {
        // Walks the struct as an array of string pointers, so a text added later is covered
        // without touching this test. That holds only while Texts consists of const char* members;
        // the assertion above checks the size, not the member types.
        const auto* fields = reinterpret_cast<const char* const*>(t);
        for (size_t i = 0; i < sizeof(Texts) / sizeof(const char*); ++i) {
            // Has to stop the test here, since strlen on a null pointer would crash.
            ASSERT_NE(fields[i], nullptr) << t->language << " field " << i;
            EXPECT_GT(std::strlen(fields[i]), 0u) << t->language << " field " << i;
        }
    }
    EXPECT_STREQ(Texts::Korean().levelPrefix, "난이도 ");
    EXPECT_STREQ(Texts::Korean().timesupMessage, "시간초과");
    EXPECT_STREQ(Texts::English().levelPrefix, "Level ");
    EXPECT_STREQ(Texts::English().timesupMessage, "Time's up!");
    EXPECT_EQ(Texts::Fill("{0} / {1}", "3", "5"), "3 / 5");
}

// The title and a popup in each language; the log says the same in both.
TEST(LanguageChoice, TheComposedGameSpeaksItsLanguageAndTheLogDoesNotChange) {
    const struct {
        const char* language;
        const char* level;
        const char* settings;
        const char* effects;
    } cases[] = {{"ko", "난이도 1", "설정", "효과음"}, {"en", "Level 1", "Settings", "Effects"}};
    // One log per language, recorded over the same steps so that they can be compared line by line
    // at the end.
    std::vector<std::vector<std::string>> logs;
    for (const auto& c : cases) {
        e2e::InProcess::Options options;
        options.language = c.language;
        e2e::InProcess game(std::move(options));
        game.PassOpening();
        EXPECT_EQ(game.Text(e2e::kMain + "/levelText"), c.level);
        EXPECT_EQ(game.Text(e2e::kMain + "/settingsButton/text"), c.settings);
        ASSERT_TRUE(game.Click(e2e::kMain + "/settingsButton"));
        // The popup's texts are read one step after the click that opens it.
        game.Step(1);
        EXPECT_EQ(game.Text(e2e::kMain + "/settingsPopupController/card/body/fxRow/caption"), c.effects);
        logs.push_back(game.Log());
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(LanguageChoice, AQuizFileOfTheLanguagesOwnComesBeforeTheDefaultOne) {
    // The quiz file is added to a temporary resources folder, so the tests' shared data stays
    // unchanged.
    e2e::TempResources resources("language-quizzes");
    std::string korean = "question,description,type,answer,e01,e02,e03";
    for (int i = 1; i <= 5; ++i)
        korean += "\n한국어 문제 " + std::to_string(i) + ",해설,1,1,,,";
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // game reads it.
    std::ofstream(resources.Dir() + "/Data/quizzes.ko.csv") << korean << "\n";
    const struct {
        const char* language;
        bool own;
    } cases[] = {{"ko", true}, {"en", false}};
    for (const auto& c : cases) {
        e2e::InProcess::Options options;
        options.language = c.language;
        options.resourcesDir = resources.Dir();
        e2e::InProcess game(std::move(options));
        // The reader is given neither folder nor language here; it takes them from the game built
        // just above, so the order matters.
        const Quiz first = CSVReader::Instance().Read(0).at(0);
        // Compared in both directions: English has no file of its own yet and must not pick up the
        // Korean one.
        EXPECT_EQ(first.question == "한국어 문제 1", c.own) << c.language << ": " << first.question;
    }

    // The checker checks the default file and each language's own.
    std::ofstream(resources.Dir() + "/Data/quizzes.en.csv") << "question,description,type,answer\nQ,D,x,1\n";
    // The English file is written only after the loop, because its presence earlier would have
    // changed the "en" case.
    AppOptions check;
    check.mode = AppOptions::Mode::CheckQuizzes;
    check.resourcesDir = resources.Dir();
    std::ostringstream out;
    EXPECT_EQ(QuizCheckTool::Run(check, out), 1);
    const std::string report = out.str();
    EXPECT_NE(report.find("quizzes.csv"), std::string::npos) << report;
    EXPECT_NE(report.find("quizzes.ko.csv"), std::string::npos) << report;
    EXPECT_NE(report.find("quizzes.en.csv:2:"), std::string::npos) << report;
}

} // namespace
