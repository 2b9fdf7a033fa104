#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/FontChain.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

class FontChainTest : public ::testing::Test {
  protected:
    FontChainTest()
        : resources(QUIZ_ASSETS_DIR),
          chain(resources, (std::filesystem::path(::testing::TempDir()) / "font-chain-cache").string()),
          metrics(chain) {}

    // The runs of a line as drawn, left to right: "text" for left-to-right runs, "<text>" for
    // right-to-left ones.
    std::string Drawn(const std::string& line, FontChain::Direction paragraph = FontChain::Direction::Auto) {
        std::vector<FontChain::Run> runs;
        chain.Runs(line, false, runs, nullptr, paragraph);
        std::string out;
        for (const auto& r : runs)
            out += (out.empty() ? "" : "|") + (r.rtl ? "<" + r.text + ">" : r.text);
        return out;
    }

    HeadlessPlatform hp; // the log
    FileResources resources;
    FontChain chain;
    SdlFontMetrics metrics;
};

TEST_F(FontChainTest, EveryScriptIsDrawnByAnInstalledFont) {
    const char* const samples[] = {
        "Miloš Österreich Ærøskøbing Łódź ğış",                  // Latin with accents
        "Ελληνικά: ώρα, άλφα, ΰ",                                // Greek with accents
        "Русский язык, Ёё, Ђђ, Її",                              // Cyrillic
        "שָׁלוֹם עולם",                                             // Hebrew, with points
        "مرحبا بالعالم، كيف حالك؟",                              // Arabic
        "हिन्दी देवनागरी क्षत्रिय",                                  // Devanagari
        "ภาษาไทย สวัสดีครับ",                                       // Thai
        "Tiếng Việt có dấu: ơ ư ạ ả ẫ",                          // Vietnamese
        "日本語のテキスト「括弧」、カタカナ。",                  // Japanese
        "中文文本，简体和繁體。",                                // Chinese
        "😀 👍🏽 🎉 👨‍👩‍👧 🇰🇷 ❤️", // emoji
        "퀴즈 시간초과",                                         // the packaged face's own
    };
    for (const char* s : samples) {
        EXPECT_EQ(metrics.MissingGlyphs(s), 0) << s;
        EXPECT_GT(metrics.Width(s, 40, false), 40) << s;
        EXPECT_EQ(metrics.MissingGlyphs(s), 0) << s << " (bold)";
        EXPECT_GT(metrics.Width(s, 40, true), 40) << s << " (bold)";
    }
}

TEST_F(FontChainTest, ACharacterNoFontHasIsAPlaceholderAndCounted) {
    const std::string text = "a \xF4\x8F\xBF\xBD b"; // U+10FFFD, a private use character
    EXPECT_EQ(metrics.MissingGlyphs(text), 1);
    EXPECT_EQ(Drawn(text), "a \xE2\x96\xA1 b");
    EXPECT_EQ(metrics.Width(text, 40, false), metrics.Width("a \xE2\x96\xA1 b", 40, false));
}

TEST_F(FontChainTest, RightToLeftTextIsPlacedInReadingOrder) {
    struct Case {
        std::string line, drawn;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"abc שלום def", "abc |<שלום>| |def"},
        {"שלום עולם 123", "123|<שלום עולם >"},
        // Brackets are mirrored in right-to-left runs: on screen "بالعالم (Arabic) مرحبا".
        {"مرحبا (Arabic) بالعالم", "<بالعالم>|<) >|Arabic|<مرحبا (>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.line), c.drawn) << c.line;
    // A line takes its paragraph's direction, whatever it starts with.
    using Direction = FontChain::Direction;
    EXPECT_EQ(Drawn("שלום abc"), "abc|<שלום >");
    EXPECT_EQ(Drawn("שלום abc", Direction::Ltr), "<שלום>| |abc");
    EXPECT_EQ(Drawn("abc שלום", Direction::Rtl), "<שלום>|< >|abc");
    EXPECT_EQ(Drawn("abc.", Direction::Rtl), "<.>|abc");
    // Numbers inside right-to-left text read left to right; a line's trailing space goes to its
    // paragraph's side (the line rule), not with the embedded text before it.
    EXPECT_EQ(Drawn("שלום 123 עולם", Direction::Ltr), "< עולם>|123|<שלום >");
    EXPECT_EQ(Drawn("\u202Aabc ", Direction::Rtl), "< >|abc|<\u202A>");
}

} // namespace

TEST_F(FontChainTest, AWordThePackagedFaceHasOnlyInPartIsDrawnInOneFace) {
    // The whole run of its script, in fact: the name and the word after it in one face.
    EXPECT_EQ(Drawn("Miloš Forman"), "Miloš Forman");
    EXPECT_EQ(Drawn("Forman"), "Forman");
}

namespace {

// The runs of a line as "text@F": P for the packaged face, A, B... for the fallbacks in the order
// they first appear.
std::string Faces(FontChain& chain, const std::string& line) {
    std::vector<FontChain::Run> runs;
    chain.Runs(line, false, runs);
    std::vector<int> seen;
    std::string out;
    for (const auto& r : runs) {
        char name = 'P';
        if (r.face != 0) {
            auto at = std::find(seen.begin(), seen.end(), r.face);
            if (at == seen.end()) at = seen.insert(seen.end(), r.face);
            name = static_cast<char>('A' + (at - seen.begin()));
        }
        out += (out.empty() ? "" : "|") + r.text + "@" + name;
    }
    return out;
}

} // namespace

TEST_F(FontChainTest, ARunOfAScriptKeepsOneFaceAndAClusterIsNeverSplit) {
    struct Case {
        std::string line, faces;
    };
    const Case cases[] = {
        // Greek the packaged face has in part (no accents): the sentence in one fallback face.
        {"Ελληνικά: ώρα, άλφα και βήτα", "Ελληνικά: ώρα, άλφα και βήτα@A"},
        {"Αλφα βήτα γάμμα δέλτα", "Αλφα βήτα γάμμα δέλτα@A"},
        // Scripts side by side: each run its face, the spaces with the text before them.
        {"퀴즈 Ελληνικά 시간", "퀴즈 @P|Ελληνικά @A|시간@P"},
        {"Hello Ελληνικά world", "Hello @P|Ελληνικά @A|world@P"},
        // Vietnamese written decomposed: each letter with its marks in the face that has them.
        {"Tie\u0302\u0301ng Vie\u0323\u0302t", "Tie\u0302\u0301ng Vie\u0323\u0302t@A"},
        {"e\u0301", "e\u0301@A"},
        // Emoji come from the emoji face, the spaces around them from the text's.
        {"a \U0001F600 b", "a @P|\U0001F600@A| b@P"},
        {"\U0001F600 \U0001F44D\U0001F3FD", "\U0001F600@A| @P|\U0001F44D\U0001F3FD@A"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467!", "\U0001F468\u200D\U0001F469\u200D\U0001F467@A|!@P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faces(chain, c.line), c.faces) << c.line;
}

// A space is as wide as the text's own: after an emoji, one space, not the emoji face's.
TEST_F(FontChainTest, ASpaceIsMeasuredInTheFaceOfTheTextAroundIt) {
    const std::string smile = "\U0001F600";
    const float space = metrics.Width(" ", 40, false);
    EXPECT_NEAR(metrics.Width(smile + " " + smile, 40, false) - 2 * metrics.Width(smile, 40, false), space,
                0.5f);
    EXPECT_NEAR(metrics.Width(smile + " a", 40, false),
                metrics.Width(smile, 40, false) + metrics.Width(" a", 40, false), 0.5f);
    // In a text drawn by a fallback, the space after the emoji is that face's.
    for (const std::string& text :
         {"Milo\u0161 " + smile + " Forman",
          "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 " + smile + " \u03C3\u03BF\u03C5"}) {
        std::vector<FontChain::Run> runs;
        chain.Runs(text, false, runs, nullptr, FontChain::Direction::Auto, metrics.Fonts(text, false));
        ASSERT_EQ(runs.size(), 3u) << text;
        const FontChain::Run& before = runs[0];
        FontChain::Run after = runs[2];
        ASSERT_EQ(after.text.substr(0, 1), " ") << text;
        EXPECT_NE(before.face, 0) << text;
        EXPECT_EQ(after.face, before.face) << text;
        const float width = chain.Width(after, false, 40);
        after.text.erase(0, 1);
        const float faceSpace = chain.Width({" ", before.face, false, before.script}, false, 40);
        EXPECT_NEAR(width - chain.Width(after, false, 40), faceSpace, 0.5f) << text;
        EXPECT_LT(faceSpace, 0.4f * 40) << text;
    }
}

// A paragraph wrapped over lines keeps one face on every line, the face the whole of it needs
// (here only its last line has letters the packaged face lacks), and each line is drawn (by the
// renderer's text cache) as wide as it was measured.
TEST_F(FontChainTest, AWrappedParagraphIsDrawnInOneFaceOnEveryLine) {
    SdlTextCache texts(nullptr, resources,
                       (std::filesystem::path(::testing::TempDir()) / "font-chain-cache").string());
    struct Case {
        std::string text, lastLineHas;
    };
    const Case cases[] = {
        {"The director of Amadeus was born in \u010C\u00E1slav", "\u010C"},
        {"H\u00E0 Nam v\u00E0 H\u00E0 T\u00E2y nay l\u00E0 H\u00E0 N\u1ED9i", "\u1ED9"},
        {"Ha Nam va Ha Tay nay la\u0300 Ha\u0300 No\u0323\u0302i", "\u0323"},
    };
    for (const Case& c : cases) {
        Label label;
        label.text = c.text;
        label.fontSize = 40;
        const TextBlock block = TextLayout::Lay(label, {330, 400}, texts.Metrics());
        ASSERT_GE(block.lines.size(), 2u) << c.text;
        ASSERT_EQ(Faces(chain, block.lines[0].text), block.lines[0].text + "@P") << c.text;
        ASSERT_NE(block.lines.back().text.find(c.lastLineHas), std::string::npos) << c.text;
        std::set<int> faces;
        for (const auto& line : block.lines) {
            float drawn = 0;
            for (const auto& placed : texts.Line(line.text, false, line.rtl, block.fonts)) {
                faces.insert(placed.run.face);
                drawn += placed.unitAdvance * block.fontSize;
            }
            EXPECT_NEAR(drawn, line.width, 0.01f) << line.text;
        }
        EXPECT_EQ(faces.size(), 1u) << c.text;
        EXPECT_NE(*faces.begin(), 0) << c.text;
    }
}

TEST_F(FontChainTest, BytesThatAreNotTextAreDrawnAsReplacementsOrNothing) {
    const std::string bad("a\xFF\xC3 b\0c\x01\xE2\x82", 11);
    EXPECT_EQ(metrics.MissingGlyphs(bad), 0);
    EXPECT_GT(metrics.Width(bad, 40, false), metrics.Width("a b", 40, false));
    std::vector<FontChain::Run> runs;
    chain.Runs(bad, true, runs);
    for (const auto& r : runs)
        EXPECT_EQ(r.text.find('\0'), std::string::npos);
}

// The layout measures a line's words one by one: a word of a script the packaged face is not made
// for is measured in the face it is drawn with in its line.
TEST_F(FontChainTest, AWordIsMeasuredInTheFaceItHasInItsLine) {
    struct Case {
        std::string line, word;
    };
    const Case cases[] = {
        {"東京スカイツリーは二〇一二年に開業", "スカイツリー"},
        {"Ελληνικά: ώρα, άλφα", "Ελληνικά"},
        {"Русский язык, Ёё", "язык"},
    };
    for (const Case& c : cases) {
        std::vector<FontChain::Run> line, word;
        chain.Runs(c.line, false, line);
        chain.Runs(c.word, false, word);
        ASSERT_EQ(word.size(), 1u) << c.word;
        ASSERT_FALSE(line.empty()) << c.line;
        EXPECT_EQ(word[0].face, line[0].face) << c.word;
        EXPECT_NE(word[0].face, 0) << c.word;
    }
}
