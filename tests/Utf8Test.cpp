/*
 * Runs one table of byte strings through the UTF-8 decoder, the repair and the well-formedness
 * checks, and compares the decoder's piece ends with the cluster ends TextBreaks finds. The
 * expected code points in the table are the reference, and the other expectations are derived from
 * them. A last test covers encoding of values UTF-8 cannot hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/TextBreaks.h"
#include "platform/text/Utf8.h"

using platform::Utf8;

namespace {

// Decode moves i past the piece it has read, so the loop has no increment of its own; a call that
// leaves i in place is reported as a failure.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const size_t before = i;
        out.push_back(Utf8::Decode(s, i));
        if (i <= before) ADD_FAILURE() << "no progress at " << before;
    }
    return out;
}

constexpr char32_t R = Utf8::kReplacement;

// Hostile byte strings and what they decode to: each maximal ill-formed piece is one U+FFFD
// (the Unicode standard's and WHATWG's rule), and the byte that ends a piece starts the next.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> cps;
};

const std::vector<Case>& Cases() {
    // E2 82 is a valid beginning cut short, hence one replacement, while in E0 80 AF the 80 may
    // not follow E0, so each byte is its own piece. Literals are split after an escape such as
    // \x80 when a letter like b follows, since b would be read as another hex digit. The strings
    // are built from C literals, so a zero byte would end a case early.
    static const std::vector<Case> cases = {
        {"ascii", "a b", {'a', ' ', 'b'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"just below the surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"just above the surrogates", "\xEE\x80\x80", {0xE000}},
        {"a replacement character itself", "\xEF\xBF\xBD", {R}},
        {"overlong space C0 A0", "\xC0\xA0", {R, R}},
        {"overlong C1 BF", "\xC1\xBF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"a surrogate ED A0 80", "\xED\xA0\x80", {R, R, R}},
        {"a surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead F5", "\xF5\x80\x80\x80", {R, R, R, R}},
        {"leads FE FF", "\xFE\xFF", {R, R}},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"a six-byte form", "\xFC\x84\x80\x80\x80\x80", {R, R, R, R, R, R}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {'a', R, 'b'}},
        {"two stray continuation bytes", "\x80\xBF", {R, R}},
        {"a two-byte lead at the end", "a\xC2", {'a', R}},
        {"a two-byte lead before ASCII",
         "\xC2"
         "A",
         {R, 'A'}},
        {"three bytes cut short at the end", "\xE2\x82", {R}},
        {"three bytes cut short by ASCII",
         "\xE2\x82"
         "A",
         {R, 'A'}},
        {"four bytes cut short at the end", "\xF0\x9F\x98", {R}},
        {"four bytes cut short by a lead", "\xF1\x80\xC3\xA9", {R, 0xE9}},
        {"a lead after a lead", "\xE2\xE2\x82\xAC", {R, 0x20AC}},
        {"Latin-1", "Caf\xE9 au", {'C', 'a', 'f', R, ' ', 'a', 'u'}},
    };
    return cases;
}

TEST(Utf8, DecodesEveryIllFormedPieceAsOneReplacementCharacter) {
    for (const auto& c : Cases()) {
        EXPECT_EQ(CodePoints(c.bytes), c.cps) << c.name;
        std::string expected;
        for (char32_t cp : c.cps)
            Utf8::Append(expected, cp);
        EXPECT_EQ(Utf8::ToWellFormed(c.bytes), expected) << c.name;
        EXPECT_TRUE(Utf8::IsWellFormed(Utf8::ToWellFormed(c.bytes))) << c.name;
        // Repair changes nothing exactly when the input was well formed, so equality with the
        // re-encoded code points decides it. Looking for R among them would not do: EF BF BD
        // decodes to R and is valid.
        const bool wellFormed = expected == c.bytes;
        EXPECT_EQ(Utf8::IsWellFormed(c.bytes), wellFormed) << c.name;
        // Only the first character counts here: "a" followed by a lone C2 is ill formed as a
        // whole, yet has a nonzero length at 0. The wellFormed part covers the genuine replacement
        // character, whose first code point is R too.
        EXPECT_EQ(Utf8::WellFormedLength(c.bytes, 0) != 0, wellFormed || c.cps.front() != R) << c.name;
    }
}

TEST(Utf8, IcuSeesTheSamePiecesAsTheDecoder) {
    // ICU's UTF-8 text follows the same rule: each U+FFFD of the decoder is one character to it.
    for (const auto& c : Cases()) {
        // Both lists hold the end offset of each piece, so "a" and a lone C2 give 1, 2. This works
        // only while no case has code points that join into one cluster, such as a letter with a
        // combining mark.
        std::vector<size_t> decoded, clustered;
        for (size_t i = 0; i < c.bytes.size();) {
            Utf8::Decode(c.bytes, i);
            decoded.push_back(i);
        }
        platform::TextBreaks breaks(c.bytes);
        for (size_t i = 0; i < c.bytes.size();)
            clustered.push_back(i = breaks.NextCluster(i));
        EXPECT_EQ(clustered, decoded) << c.name;
    }
}

// A surrogate and a value past the last code point each become the three bytes EF BF BD; 0x10FFFF
// is the highest value kept, in four bytes.
TEST(Utf8, AppendEncodesOnlyWhatUtf8CanHold) {
    std::string s;
    Utf8::Append(s, 0xD800);
    Utf8::Append(s, 0x110000);
    Utf8::Append(s, 0x10FFFF);
    EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBF");
}

} // namespace
