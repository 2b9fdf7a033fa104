#include "platform/text/Utf8.h"

#include <string>

namespace platform {

namespace {
bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
} // namespace

namespace {
// The allowed range of a sequence's second byte, by its first (the later ones are always 80..BF);
// {0, 0} for a byte that starts no sequence.
struct Lead {
    int length;
    unsigned char lo, hi;
    char32_t bits;
};

Lead LeadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0, c};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF, c & 0x1Fu};
    if (c == 0xE0) return {3, 0xA0, 0xBF, 0};   // no overlong forms
    if (c == 0xED) return {3, 0x80, 0x9F, 0xD}; // no surrogates
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF, c & 0x0Fu};
    if (c == 0xF0) return {4, 0x90, 0xBF, 0};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF, c & 0x07u};
    if (c == 0xF4) return {4, 0x80, 0x8F, 4}; // nothing past U+10FFFF
    return {0, 0, 0, 0};
}

// Decodes at s[i]: the code point (U+FFFD for an ill-formed piece), its length (>= 1) and whether
// it was well-formed.
char32_t Read(std::string_view s, size_t i, size_t& length, bool& ok) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const Lead lead = LeadOf(b(i));
    length = 1, ok = false;
    if (lead.length == 1) {
        ok = true;
        return lead.bits;
    }
    if (lead.length == 0) return Utf8::kReplacement;
    char32_t cp = lead.bits;
    for (int k = 1; k < lead.length; ++k) {
        if (i + length >= s.size()) return Utf8::kReplacement; // cut short by the end
        const unsigned char c = b(i + length);
        const unsigned char lo = k == 1 ? lead.lo : 0x80, hi = k == 1 ? lead.hi : 0xBF;
        if (c < lo || c > hi) return Utf8::kReplacement; // this byte starts the next piece
        cp = (cp << 6) | (c & 0x3Fu);
        ++length;
    }
    ok = true;
    return cp;
}
} // namespace

char32_t Utf8::Decode(std::string_view s, size_t& i) {
    size_t length;
    bool ok;
    const char32_t c = Read(s, i, length, ok);
    i += length;
    return c;
}

size_t Utf8::WellFormedLength(std::string_view s, size_t i) {
    size_t length;
    bool ok;
    Read(s, i, length, ok);
    return ok ? length : 0;
}

bool Utf8::IsWellFormed(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = WellFormedLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::ToWellFormed(std::string_view s) {
    if (IsWellFormed(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        size_t length;
        bool ok;
        const char32_t c = Read(s, i, length, ok);
        if (ok)
            out.append(s.substr(i, length));
        else
            Append(out, c);
        i += length;
    }
    return out;
}

bool Utf8::Extends(char32_t c) {
    if (c < 0x300) return false;
    static constexpr char32_t kRanges[][2] = {
        {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},  {0x05C1, 0x05C2},
        {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},  {0x0670, 0x0670},
        {0x06D6, 0x06DC}, {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},  {0x0900, 0x0903},
        {0x093A, 0x093C}, {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},  {0x0E31, 0x0E31},
        {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1160, 0x11FF},   {0x1AB0, 0x1AFF},  {0x1DC0, 0x1DFF},
        {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},  {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}};
    for (const auto& r : kRanges)
        if (In(c, r[0], r[1])) return true;
    return false;
}

size_t Utf8::NextGrapheme(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    char32_t prev = Decode(s, i);
    while (i < s.size()) {
        size_t j = i;
        const char32_t c = Decode(s, j);
        // A joiner binds the next character too (emoji sequences, conjuncts).
        if (!Extends(c) && prev != 0x200D && prev != 0x094D) break;
        prev = c, i = j;
    }
    return i;
}

size_t Utf8::PreviousGrapheme(std::string_view s, size_t i) {
    // Characters are short: walk from a code point boundary a little before.
    size_t start = i > 64 ? i - 64 : 0;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    size_t last = start;
    for (size_t k = start; k < i;) {
        last = k;
        k = NextGrapheme(s.substr(0, i), k);
    }
    return last;
}

void Utf8::Append(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement; // not encodable
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace platform
