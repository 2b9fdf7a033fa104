#pragma once
#include <string>
#include <string_view>

namespace platform {

// The one UTF-8 decoder of the program, and stepping through text by characters as a reader sees
// them. Ill-formed bytes decode as Unicode and the WHATWG Encoding Standard have it (the
// "maximal subpart" rule): each maximal piece that starts a sequence but cannot finish it, and each
// byte that starts none (C0, C1, F5..FF, a stray continuation byte), reads as one U+FFFD. Overlong
// forms, surrogates and code points past U+10FFFF are ill-formed. Every step moves at least one byte.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at s[i] (i < s.size()), moving i past it: past at least one byte.
    static char32_t Decode(std::string_view s, size_t& i);
    // Bytes of the well-formed sequence at s[i], 0 when an ill-formed piece starts there.
    static size_t WellFormedLength(std::string_view s, size_t i);
    static bool IsWellFormed(std::string_view s);
    // The text with each ill-formed piece replaced by U+FFFD: what every backend is given to draw.
    static std::string ToWellFormed(std::string_view s);

    // Where the character (grapheme cluster, from ICU) starting at i ends / the one ending at i
    // starts (this one reads the text from its start).
    static size_t NextGrapheme(std::string_view s, size_t i);
    static size_t PreviousGrapheme(std::string_view s, size_t i);
    // Marks, joiners, selectors and Hangul vowel and final jamo (by ICU's grapheme cluster break
    // property): drawn with the character before them, never on their own.
    static bool Extends(char32_t c);
    static void Append(std::string& out, char32_t c);

    Utf8() = delete;
};

} // namespace platform
