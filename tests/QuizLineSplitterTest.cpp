#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "data/CSVReader.h"
#include "data/QuizLineSplitter.h"

namespace {

// The lines a regular-expression split with the reader's own pattern gives, all pieces kept.
std::vector<std::string> RegexSplit(const std::string& text) {
    static const std::regex re{std::string(CSVReader::LINE_SPLIT_RE)};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
        const auto pos = static_cast<std::size_t>(it->position());
        lines.push_back(text.substr(start, pos - start));
        start = pos + static_cast<std::size_t>(it->length());
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view l : QuizLineSplitter::Split(text))
        out.emplace_back(l);
    return out;
}

} // namespace

TEST(QuizLineSplitter, Examples) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        V lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Split(c.text), c.lines);
        EXPECT_EQ(RegexSplit(c.text), c.lines);
    }
}

TEST(QuizLineSplitter, AgreesWithThePatternOnGeneratedTexts) {
    const std::vector<std::string> pieces = {"\r", "\n", "\r\n", "\n\r", "a", ",", "가", "\"", ""};
    std::mt19937 random(20240612);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[pick(random)];
        ASSERT_EQ(Split(text), RegexSplit(text)) << testing::PrintToString(text);
    }
}
