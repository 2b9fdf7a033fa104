#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "data/CSVReader.h"
#include "data/QuizFieldSplitter.h"

namespace {

// The fields a regular-expression split with the reader's own pattern gives: the text between
// consecutive matches, all pieces kept (a trailing separator leaves a final empty field).
std::vector<std::string> RegexSplit(const std::string& line) {
    static const std::regex re{std::string(CSVReader::SPLIT_RE)};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::sregex_iterator it(line.begin(), line.end(), re), end; it != end; ++it) {
        const auto pos = static_cast<std::size_t>(it->position());
        fields.push_back(line.substr(start, pos - start));
        start = pos + static_cast<std::size_t>(it->length());
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    for (std::string_view f : QuizFieldSplitter::Split(line))
        out.emplace_back(f);
    return out;
}

} // namespace

TEST(QuizFieldSplitter, Examples) {
    using V = std::vector<std::string>;
    struct Case {
        std::string line;
        V fields;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {",,a,,", {"", "", "a", "", ""}},
        {R"("a,b",c)", {R"("a,b")", "c"}},
        {R"("a, ""b"", c",d)", {R"("a, ""b"", c")", "d"}},
        // Only the count of quotes after a comma matters, not where a quoted field begins.
        {R"(a,"b)", {R"(a,"b)"}},
        {R"("a,b)", {R"("a)", "b"}},
        {"가,나,\"다,라\"", {"가", "나", "\"다,라\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Split(c.line), c.fields);
        EXPECT_EQ(RegexSplit(c.line), c.fields);
    }
}

TEST(QuizFieldSplitter, AgreesWithThePatternOnGeneratedLines) {
    // Pieces weighted towards the characters that matter, plus multi-byte UTF-8 and escapes.
    const std::vector<std::string> pieces = {",", ",",  "\"", "\"", "\"\"", "a",        "b", " ",
                                             "",  "가", "é",  "😀",  "\\n",  "\"a, b\"", "\t"};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    int oddQuoteLines = 0;
    for (int n = 0; n < 5000; ++n) {
        std::string line;
        for (int i = length(random); i > 0; --i)
            line += pieces[pick(random)];
        oddQuoteLines += std::count(line.begin(), line.end(), '"') % 2;
        ASSERT_EQ(Split(line), RegexSplit(line)) << "line: " << line;
    }
    EXPECT_GT(oddQuoteLines, 1000) << "the generator must cover unbalanced quotes";
}
