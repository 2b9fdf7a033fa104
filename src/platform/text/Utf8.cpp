#include "platform/text/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>

#include "platform/text/TextBreaks.h"

namespace platform {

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
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
    case U_GCB_V:
    case U_GCB_T:
        return true;
    default:
        return false;
    }
}

size_t Utf8::NextGrapheme(std::string_view s, size_t i) {
    return TextBreaks(s).NextCluster(i);
}

size_t Utf8::PreviousGrapheme(std::string_view s, size_t i) {
    // Clusters are found forward (a pair of regional indicators is told from its start).
    i = std::min(i, s.size());
    TextBreaks breaks(s.substr(0, i));
    size_t last = 0;
    for (size_t k = 0; k < i; k = breaks.NextCluster(k))
        last = k;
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
