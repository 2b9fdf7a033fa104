#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

// Line-break opportunities (UAX #14, with ICU's dictionaries for Thai, Lao, Khmer and Myanmar) and
// grapheme cluster boundaries (UAX #29) of one UTF-8 text, from ICU's break iterators. Asked
// forward from a boundary it gave before, it reads the text a window at a time, so a long text
// costs only what is asked of it: where a word or a cluster runs on past kReach bytes, a cut of its
// own stands in (at a cluster boundary, else a code point boundary), marked `forced`. An
// ill-formed piece of UTF-8 is one U+FFFD to it, as to Utf8::Decode. Every answer lies past `from`.
class TextBreaks {
  public:
    explicit TextBreaks(std::string_view utf8);
    ~TextBreaks();
    TextBreaks(const TextBreaks&) = delete;
    TextBreaks& operator=(const TextBreaks&) = delete;

    struct Break {
        size_t at = 0;
        bool hard = false;   // a mandatory break: after a line feed, a paragraph separator...
        bool forced = false; // no opportunity within reach: a cut inside a very long word
    };
    // The first line-break opportunity after `from` (0, or a break or cluster boundary given before).
    Break NextLineBreak(size_t from);
    // The end of the grapheme cluster that starts at `from`.
    size_t NextCluster(size_t from);

    // How far past `from` an answer is looked for; ICU sees kWindow bytes, so that what follows
    // an answer within reach is there to decide it.
    static constexpr size_t kReach = 6144, kWindow = 8192;

  private:
    class Window;
    std::string_view text_;
    std::unique_ptr<Window> lines_, clusters_;
};

} // namespace platform
