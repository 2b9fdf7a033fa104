#include "EndToEnd.h"

#include <gtest/gtest.h>

using namespace e2e;

// Hostile texts of a quiz file reach their card and are drawn: each ill-formed piece of UTF-8 as
// one "�", on as many lines as the box holds, whatever the text's length.
TEST(EndToEndText, AQuestionWithBrokenBytesOrOneEndlessWordShowsOnItsCard) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string question;
        std::vector<std::string> lines; // empty: cut, on a few lines
    };
    const Case cases[] = {
        {"Caf\xC3\xA9\xC0\xA0"
         "au lait?",
         {"Caf\xC3\xA9" + r + r + "au lait?"}},
        {"Half \xE2\x82 a euro, \xED\xA0\x80 no surrogate?",
         {"Half " + r + " a euro, " + r + r + r + " no", "surrogate?"}},
        {std::string(2'000'000, 'a') + "?", {}},
    };
    for (const auto& c : cases) {
        TempResources resources("broken-text");
        std::string file = "question,description,type,answer,e01,e02,e03\n\"" + c.question +
                           "\",Because.,2,1,One,Two,Three\n";
        for (int i = 2; i <= 5; ++i)
            file += "Question " + std::to_string(i) + "?,Because.,2,1,One,Two,Three\n";
        resources.WriteQuizzes(file);
        InProcess::Options options;
        options.resourcesDir = resources.Dir();
        options.prefs = {{"CURRENT_HEART_AMOUNT", 5}};
        InProcess game(std::move(options));
        PlayToFirstQuiz(game);
        const auto label = game.Shown(kQuizPanel + "/quizArea/quizText");
        ASSERT_TRUE(label.has_value());
        const auto lines = (*label)["lines"].get<std::vector<std::string>>();
        if (c.lines.empty()) {
            EXPECT_TRUE((*label)["cut"].get<bool>());
            EXPECT_GE(lines.size(), 2u);
            EXPECT_LE(lines.size(), 20u);
            EXPECT_TRUE(lines.back().ends_with("\xE2\x80\xA6"));
        } else {
            EXPECT_EQ(lines, c.lines);
            EXPECT_FALSE((*label)["cut"].get<bool>());
        }
    }
}
