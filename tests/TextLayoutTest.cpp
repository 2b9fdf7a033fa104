#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/text/TextBreaks.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// A tenth of the size per character (marks take no room), lines one size apart; counts what it
// was asked to measure.
class GridMetrics : public FontMetrics {
  public:
    float Width(std::string_view s, float size, bool) override {
        measured += s.size();
        int n = 0;
        for (size_t i = 0; i < s.size();)
            n += Utf8::Extends(Utf8::Decode(s, i)) ? 0 : 1;
        return static_cast<float>(n) * size / 10;
    }
    float LineHeight(float size, bool) override { return size; }
    float Ascent(float size, bool) override { return 0.8f * size; }
    size_t measured = 0;
};

TEST(TextLayout, BreaksWhereEachScriptAllows) {
    struct Case {
        std::string text;
        float width; // characters at size 10
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"a\nb\n\nc", 10, {"a", "b", "", "c"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}}, // a word longer than the line
        {"xy abcdefghij", 4, {"xy", "abcd", "efgh", "ij"}},
        {"시간초과입니다", 3, {"시간초", "과입니", "다"}}, // Hangul words keep together unless too long
        {"세 시간 초과", 5, {"세 시간", "초과"}},
        {"(abc) def", 5, {"(abc)", "def"}}, // no line starts with a closing bracket
        {"word, word!", 5, {"word,", "word!"}},
        {"well-known", 6, {"well-", "known"}},
        {"ab漢字cd", 3, {"ab漢", "字cd"}},                 // CJK breaks between characters
        {"日本語。テスト", 3, {"日本", "語。テ", "スト"}}, // "。" never starts a line
        {"「括弧」です", 3, {"「括", "弧」で", "す"}},     // nor "」"; "「" never ends one
        {"そうあっ、", 4, {"そう", "あっ、"}},             // small kana and "、" stay behind
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         2,
         {"e\xCC\x81"
          "e\xCC\x81",
          "e\xCC\x81"}}, // marks stay on
        {"", 5, {""}},
        {"\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5",
         3, // flags stay whole
         {"\U0001F1EF\U0001F1F5", "\U0001F1EF\U0001F1F5", "\U0001F1EF\U0001F1F5"}},
        {"\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5", 1, {"\U0001F1EF\U0001F1F5", "\U0001F1EF\U0001F1F5"}},
        {"คือเมือง", 5, {"คือ", "เมือง"}}, // Thai breaks between words, by ICU's dictionary
        {"Vie\u0302\u0323t Vie\u0302\u0323t", 4, {"Vie\u0302\u0323t", "Vie\u0302\u0323t"}},
        {"Vie\u0302\u0323t", 2, {"Vi", "e\u0302\u0323t"}}, // a letter keeps its marks when cut
        {"\u1112\u1161\u11AB\u1100\u1173\u11AF", 1, {"\u1112\u1161\u11AB", "\u1100\u1173\u11AF"}},
    };
    GridMetrics m;
    for (const auto& c : cases)
        EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, 10, false, m), c.lines) << c.text;
}

TEST(TextLayout, AForcedCutInsideAWordNeverStartsALineWithAClosingMark) {
    // A word too long for its line is cut between clusters, stepping back where the next line
    // would begin with a mark that must not begin one (or this one end with an opening mark).
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abcde)", 5, {"abcd", "e)"}},
        {"abcd!!", 4, {"abc", "d!!"}},
        {"abcd?!", 4, {"abc", "d?!"}},
        {"wxyz\u300D", 4, {"wxy", "z\u300D"}}, // 」
        {"wxyz\u3002", 4, {"wxy", "z\u3002"}}, // 。
        {"abcd,efgh", 4, {"abc", "d,ef", "gh"}},
        {"wxyz\u201D", 4, {"wxy", "z\u201D"}}, // ”
        {"ab(cdef", 3, {"ab", "(cd", "ef"}},   // nor does a line end with "("
        {")))))", 2, {"))", "))", ")"}},       // where nothing else can be done
        {"abcd) efgh", 4, {"abc", "d)", "efgh"}},
    };
    GridMetrics m;
    for (const auto& c : cases) {
        const auto lines = TextLayout::BreakLines(c.text, c.width, 10, false, m);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

class TextFit : public ::testing::Test {
  protected:
    TextFit() : label(hp.GetScene().AddRoot(ViewObject::Create("label")).AddComponent<Label>()) {}
    HeadlessPlatform hp;
    Label& label;
    GridMetrics m;
};

TEST_F(TextFit, TakesTheLargestSizeThatFitsDownToTheSmallestThenCutsWithAnEllipsis) {
    label.fontSize = 50;
    label.minFontSize = 20;
    const Vec2 box{100, 100};
    struct Case {
        size_t characters;
        float size;
        bool cut;
    };
    // At size s a line holds 1000/s characters and the box 100/s lines.
    const Case cases[] = {{10, 50, false}, {60, 34, false}, {200, 20, false}, {400, 20, true}};
    for (const auto& c : cases) {
        label.text.clear();
        for (size_t i = 0; i < c.characters; ++i)
            label.text += i % 6 == 5 ? ' ' : 'x';
        const TextBlock b = TextLayout::Lay(label, box, m);
        EXPECT_EQ(b.fontSize, c.size) << c.characters;
        EXPECT_EQ(b.cut, c.cut) << c.characters;
        EXPECT_LE(b.rectH, box.y) << c.characters;
        EXPECT_GE(b.rectY, 0) << c.characters;
        for (const auto& line : b.lines)
            EXPECT_LE(line.x + line.width, box.x + 0.01f) << c.characters;
        EXPECT_EQ(b.lines.back().text.ends_with("\xE2\x80\xA6"), c.cut) << c.characters;
        if (!c.cut && c.size < 50) {
            // One unit larger does not fit.
            label.minFontSize = label.fontSize = c.size + 1;
            EXPECT_TRUE(TextLayout::Lay(label, box, m).cut) << c.characters;
            label.fontSize = 50, label.minFontSize = 20;
        }
    }
}

TEST_F(TextFit, ALineThatDoesNotWrapShrinksThenEndsInAnEllipsis) {
    label.wrap = false;
    label.fontSize = 40;
    label.minFontSize = 30;
    label.text = "abcdefghijklmnop"; // 16 characters
    TextBlock b = TextLayout::Lay(label, {60, 100}, m);
    EXPECT_EQ(b.fontSize, 37);
    EXPECT_FALSE(b.cut);
    b = TextLayout::Lay(label, {30, 100}, m);
    EXPECT_EQ(b.fontSize, 30);
    EXPECT_TRUE(b.cut);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(b.lines[0].text, "abcdefghi\xE2\x80\xA6");
}

TEST_F(TextFit, LinesAreAlignedInTheBoxAndTheirRectangleIsReported) {
    label.fontSize = label.minFontSize = 10;
    label.text = "ab\nabcd";
    label.hAlign = Label::HAlign::Center;
    label.vAlign = Label::VAlign::Middle;
    TextBlock b = TextLayout::Lay(label, {10, 40}, m);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_FLOAT_EQ(b.lines[0].x, 4);
    EXPECT_FLOAT_EQ(b.lines[1].x, 3);
    EXPECT_FLOAT_EQ(b.lines[0].top, 10);
    EXPECT_FLOAT_EQ(b.lines[1].top, 20);
    EXPECT_FLOAT_EQ(b.ascent, 8);
    EXPECT_FLOAT_EQ(b.lineHeight, 10);
    EXPECT_FLOAT_EQ(b.rectX, 3);
    EXPECT_FLOAT_EQ(b.rectY, 10);
    EXPECT_FLOAT_EQ(b.rectW, 4);
    EXPECT_FLOAT_EQ(b.rectH, 20);
    label.hAlign = Label::HAlign::Right;
    label.vAlign = Label::VAlign::Bottom;
    b = TextLayout::Lay(label, {10, 40}, m);
    EXPECT_FLOAT_EQ(b.lines[0].x, 8);
    EXPECT_FLOAT_EQ(b.lines[1].top, 30);
}

TEST_F(TextFit, EachLineCarriesItsParagraphsDirection) {
    label.fontSize = label.minFontSize = 10;
    label.text = "שלום עולם abc def\n123 שלום\nabc שלום";
    const TextBlock b = TextLayout::Lay(label, {5, 100}, m);
    std::vector<std::string> lines;
    std::vector<bool> rtl;
    for (const auto& line : b.lines)
        lines.push_back(line.text), rtl.push_back(line.rtl);
    EXPECT_EQ(lines, (std::vector<std::string>{"שלום", "עולם", "abc", "def", "123", "שלום", "abc", "שלום"}));
    EXPECT_EQ(rtl, (std::vector<bool>{true, true, true, true, true, true, false, false}));
}

TEST_F(TextFit, AHugeTextCostsWhatItsBoxShows) {
    // Two million characters in a box that shows a few hundred: what is measured and kept is
    // bounded by the box, not by the text.
    label.fontSize = 40;
    label.minFontSize = 20;
    label.text.reserve(2'000'000);
    while (label.text.size() < 2'000'000)
        label.text += "lorem ipsum dolor sit amet ";
    const TextBlock b = TextLayout::Lay(label, {200, 200}, m);
    EXPECT_TRUE(b.cut);
    EXPECT_EQ(b.lines.size(), 10u);
    size_t kept = 0;
    for (const auto& line : b.lines)
        kept += line.text.size();
    EXPECT_LE(kept, 1100u);
    EXPECT_LT(m.measured, 20'000u);
}

TEST_F(TextFit, OneHugeWordCostsWhatItsBoxShows) {
    // Measuring stops once the box is full, whatever the text holds: a word of two million letters,
    // a letter with two million marks on it (one endless cluster), zero-width characters.
    std::string marks = "e";
    while (marks.size() < 4'000'000)
        marks += "\xCC\x81";
    std::string joiners;
    while (joiners.size() < 3'000'000)
        joiners += "\xE2\x80\x8D";
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
    };
    const Case cases[] = {
        {"letters", std::string(2'000'000, 'a'), true},
        {"letters, no wrap", std::string(2'000'000, 'a'), false},
        {"ideographs",
         [] {
             std::string s;
             while (s.size() < 3'000'000)
                 s += "\xE6\xBC\xA2";
             return s;
         }(),
         true},
        {"Hangul",
         [] {
             std::string s;
             while (s.size() < 3'000'000)
                 s += "\xEA\xB0\x80";
             return s;
         }(),
         true},
        {"marks", marks, true},
        {"joiners", joiners, true},
    };
    label.fontSize = 40;
    label.minFontSize = 20;
    for (const auto& c : cases) {
        label.text = c.text;
        label.wrap = c.wrap;
        m.measured = 0;
        const TextBlock b = TextLayout::Lay(label, {200, 200}, m);
        EXPECT_TRUE(b.cut) << c.name;
        EXPECT_LE(b.lines.size(), 10u) << c.name;
        // A line holds a few thousand bytes at most, and one cluster more (itself cut past kReach).
        for (const auto& line : b.lines)
            EXPECT_LE(line.text.size(), TextLayout::kMaxLineBytes + TextBreaks::kReach + 3) << c.name;
        EXPECT_LT(m.measured, 2'000'000u) << c.name;
    }
    label.text = std::string(2'000'000, 'a');
    label.wrap = true;
    const TextBlock b = TextLayout::Lay(label, {200, 200}, m);
    EXPECT_TRUE(b.cut);
    ASSERT_EQ(b.lines.size(), 10u);
    EXPECT_EQ(b.lines[0].text, std::string(100, 'a'));
}

TEST_F(TextFit, IllFormedBytesAreDrawnAsReplacementCharactersOnFewLines) {
    // An overlong space (C0 A0), as a Windows "À" before a no-break space makes it, and other
    // hostile bytes: each ill-formed piece is drawn as one U+FFFD, on as many lines as the box holds.
    const std::string r = "\xEF\xBF\xBD";
    std::string noise;
    uint32_t seed = 12345;
    while (noise.size() < 65536) {
        seed = seed * 1103515245u + 12345u;
        noise += static_cast<char>(seed >> 24);
    }
    struct Case {
        std::string text;
        std::vector<std::string> lines; // empty: only checked to be bounded and well-formed
    };
    const Case cases[] = {
        {"\xC0\xA0", {r + r}},
        {"Caf\xC0\xA0"
         "au lait?",
         {"Caf" + r + r + "au", "lait?"}},
        {"ab \xED\xA0\x80 \xF5\xF8\x88 \xE2\x82", {"ab " + r + r + r, r + r + r + " " + r}},
        {std::string(100000, '\xC0'), {}},
        {std::string(50000, '\x80') + "\xC0\xA0", {}},
        {noise, {}},
    };
    label.fontSize = 10;
    label.minFontSize = 5;
    for (const auto& c : cases) {
        label.text = c.text;
        const TextBlock b = TextLayout::Lay(label, {7, 100}, m);
        EXPECT_LE(b.lines.size(), 20u);
        for (const auto& line : b.lines)
            EXPECT_TRUE(Utf8::IsWellFormed(line.text)) << line.text;
        if (c.lines.empty()) {
            EXPECT_TRUE(b.cut);
            EXPECT_NE(b.lines[0].text.find(r), std::string::npos);
            continue;
        }
        std::vector<std::string> lines;
        for (const auto& line : b.lines)
            lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(b.fontSize, 10);
    }
}

} // namespace
