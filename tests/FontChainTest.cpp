#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/FontChain.h"
#include "platform/sdl/SdlFontMetrics.h"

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
}

} // namespace

TEST_F(FontChainTest, AWordThePackagedFaceHasOnlyInPartIsDrawnInOneFace) {
    EXPECT_EQ(Drawn("Miloš Forman"), "Miloš |Forman");
    EXPECT_EQ(Drawn("Forman"), "Forman");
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
