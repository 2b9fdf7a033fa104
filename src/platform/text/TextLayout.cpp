#include "platform/text/TextLayout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/TextBreaks.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …
constexpr float kSlack = 0.01f;                        // layout units of rounding forgiven in a fit
constexpr size_t kLongRest = 256;                      // bytes

// A backend measures and draws well-formed text only: an ill-formed piece is a U+FFFD to it.
float Measure(std::string_view s, float size, bool bold, FontMetrics& m) {
    if (s.empty()) return 0;
    if (Utf8::IsWellFormed(s)) return m.Width(s, size, bold);
    return m.Width(Utf8::ToWellFormed(s), size, bold);
}

// Must not start a line (closing marks, "!", "?", small kana, a final quote) / end one (opening
// marks, an initial quote), by their Unicode line breaking class: where a long word is cut.
bool NoStart(char32_t c) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_BREAK_SYMBOLS:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_WORD_JOINER:
    case U_LB_GLUE:
        return true;
    case U_LB_QUOTATION:
        return u_charType(static_cast<UChar32>(c)) == U_FINAL_PUNCTUATION;
    default:
        return false;
    }
}

bool NoEnd(char32_t c) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_OPEN_PUNCTUATION:
    case U_LB_GLUE:
    case U_LB_WORD_JOINER:
        return true;
    case U_LB_QUOTATION:
        return u_charType(static_cast<UChar32>(c)) == U_INITIAL_PUNCTUATION;
    default:
        return false;
    }
}

// The code point that ends just before `at` (a code point boundary after `from`).
char32_t CodePointBefore(std::string_view text, size_t from, size_t at) {
    size_t i = at > from + 4 ? at - 4 : from;
    char32_t c = 0;
    while (i < at) {
        const size_t before = i;
        c = Utf8::Decode(text, i);
        if (i > at) { // started inside a sequence: step one byte on
            i = before + 1;
            c = 0;
        }
    }
    return c;
}

char32_t CodePointAt(std::string_view text, size_t at) {
    return Utf8::Decode(text, at);
}

bool IsHangul(char32_t c) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT:
        return true;
    default:
        return false;
    }
}

bool IsHardBreakByte(char c) {
    return c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A piece of text between two break opportunities: [start, contentEnd) is drawn, the spaces in
// [contentEnd, end) hang at a line's end; `hard`: a line break follows.
struct Segment {
    size_t start = 0, contentEnd = 0, end = 0;
    bool hard = false;
    float unitWidth = -1; // content width per unit of size, measured when first needed
};

// Cuts text into segments at ICU's line-break opportunities lazily: only as far as a layout reads,
// so a long text costs what its box can show.
class Segments {
  public:
    explicit Segments(std::string_view text) : text_(text), breaks_(text) {}

    // Segment i, made when first asked for; null past the end.
    Segment* At(size_t i) {
        while (segments_.size() <= i && !done_)
            Cut();
        return i < segments_.size() ? &segments_[i] : nullptr;
    }
    std::string_view Text() const { return text_; }
    TextBreaks& Breaks() { return breaks_; }

  private:
    void Cut() {
        Segment s;
        s.start = pos_;
        TextBreaks::Break b = breaks_.NextLineBreak(pos_); // past pos_: every cut moves on
        // Korean words keep together (as CSS's keep-all): no break between two Hangul syllables,
        // within a line's reach.
        while (!b.hard && !b.forced && b.at < text_.size() && b.at - s.start < TextLayout::kMaxLineBytes &&
               IsHangul(CodePointBefore(text_, s.start, b.at)) && IsHangul(CodePointAt(text_, b.at)))
            b = breaks_.NextLineBreak(b.at);
        size_t content = b.at;
        if (b.hard) {
            // The line break itself is not drawn: LF, CR, VT, FF, CR LF, NEL, LS or PS.
            if (content > s.start && IsHardBreakByte(text_[content - 1])) {
                --content;
                if (text_[content] == '\n' && content > s.start && text_[content - 1] == '\r') --content;
            } else if (content >= s.start + 2 && text_.substr(content - 2, 2) == "\xC2\x85") {
                content -= 2;
            } else if (content >= s.start + 3 && (text_.substr(content - 3, 3) == "\xE2\x80\xA8" ||
                                                  text_.substr(content - 3, 3) == "\xE2\x80\xA9")) {
                content -= 3;
            }
        }
        s.end = content;
        while (content > s.start && (text_[content - 1] == ' ' || text_[content - 1] == '\t'))
            --content;
        s.contentEnd = content;
        s.hard = b.hard;
        pos_ = b.at;
        segments_.push_back(s);
        if (pos_ >= text_.size()) {
            done_ = true;
            // A text that ends with a line break ends with an empty line.
            if (s.hard) {
                Segment last;
                last.start = last.contentEnd = last.end = pos_;
                segments_.push_back(last);
            }
        }
    }

    std::string_view text_;
    TextBreaks breaks_;
    std::vector<Segment> segments_;
    size_t pos_ = 0;
    bool done_ = false;
};

struct Fill {
    std::vector<std::string> lines;
    std::vector<bool> rtl; // each line's paragraph reads right to left
    bool more = false;     // text was left when the lines ran out
};

// A paragraph reads the way its first strong letter does, isolates skipped (left to right when
// it has none), by ICU's bidirectional classes.
bool ParagraphIsRtl(std::string_view text, size_t from) {
    constexpr size_t kLook = 4096; // bytes: a paragraph's first letter is near its start
    int isolates = 0;
    for (size_t i = from; i < text.size() && i < from + kLook && text[i] != '\n';) {
        switch (u_charDirection(static_cast<UChar32>(Utf8::Decode(text, i)))) {
        case U_LEFT_TO_RIGHT:
            if (isolates == 0) return false;
            break;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
            if (isolates == 0) return true;
            break;
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
            ++isolates;
            break;
        case U_POP_DIRECTIONAL_ISOLATE:
            if (isolates > 0) --isolates;
            break;
        case U_BLOCK_SEPARATOR:
            return false;
        default:
            break;
        }
    }
    return false;
}

class Filler {
  public:
    Filler(Segments& segments, FontMetrics& metrics, bool bold, float reference)
        : segs_(segments), m_(metrics), bold_(bold), reference_(reference) {
        spaceUnit_ = m_.Width(" ", reference_, bold_) / reference_;
    }

    float Width(std::string_view s, float size) { return Measure(s, size, bold_, m_); }

    // Lines of at most maxWidth (<= 0: no limit) at `size`, no more than maxLines. Each line ends
    // past where it started, so the lines run out or the text does.
    Fill Lay(float size, float maxWidth, size_t maxLines) {
        Fill out;
        const std::string_view text = segs_.Text();
        const bool limited = maxWidth > 0;
        size_t k = 0;      // next segment
        size_t offset = 0; // where in segment k the next line starts (a word broken between lines)
        bool newParagraph = true, rtl = false;
        while (Segment* first = segs_.At(k)) {
            if (out.lines.size() >= maxLines) {
                out.more = true;
                break;
            }
            // Segments that fit by their measured widths, then checked as one line.
            struct Taken {
                size_t seg;
                size_t contentEnd;
            };
            std::vector<Taken> taken;
            const size_t lineStart = std::max(first->start, offset);
            if (newParagraph) rtl = ParagraphIsRtl(text, lineStart);
            float w = 0;
            size_t nextK = k, nextOffset = 0;
            for (size_t i = k; Segment* s = segs_.At(i); ++i) {
                const size_t begin = i == k ? lineStart : s->start;
                if (!taken.empty() && s->contentEnd - lineStart > TextLayout::kMaxLineBytes) break;
                // The rest of a word cut on the line before is measured only as far as a line holds.
                const bool rest = begin != s->start && s->contentEnd - begin > kLongRest;
                float contentW = rest ? 0 : SegmentWidth(*s, begin, size);
                if (!taken.empty() && limited && w + contentW > maxWidth + kSlack) break;
                if (taken.empty() && (rest || (limited && contentW > maxWidth + kSlack) ||
                                      s->contentEnd - begin > TextLayout::kMaxLineBytes)) {
                    // A word wider than the line on its own is cut between clusters.
                    const size_t cut = FitPrefix(begin, s->contentEnd, size,
                                                 limited ? maxWidth : std::numeric_limits<float>::max());
                    if (cut < s->contentEnd) {
                        taken.push_back({i, cut});
                        nextK = i, nextOffset = cut;
                        break;
                    }
                    if (rest) contentW = Width(text.substr(begin, s->contentEnd - begin), size);
                }
                taken.push_back({i, s->contentEnd});
                w += contentW + spaceUnit_ * size * static_cast<float>(s->end - s->contentEnd);
                nextK = i + 1, nextOffset = 0;
                if (s->hard) break;
            }
            // Shaping across segments may make the line a little wider than its parts.
            std::string_view line(text.substr(lineStart, taken.back().contentEnd - lineStart));
            while (limited && taken.size() > 1 && Width(line, size) > maxWidth + kSlack) {
                taken.pop_back();
                nextK = taken.back().seg + 1, nextOffset = 0;
                line = text.substr(lineStart, taken.back().contentEnd - lineStart);
            }
            out.lines.push_back(Utf8::ToWellFormed(line));
            out.rtl.push_back(rtl);
            const Segment& last = *segs_.At(taken.back().seg);
            newParagraph = nextOffset == 0 && last.hard;
            // A line that runs on without a width to wrap at is cut: what follows it is not shown.
            if (!limited && (nextOffset != 0 || (!last.hard && segs_.At(nextK)))) {
                out.more = true;
                break;
            }
            k = nextK, offset = nextOffset;
        }
        if (out.lines.empty()) out.lines.emplace_back(), out.rtl.push_back(false);
        return out;
    }

  private:
    float SegmentWidth(Segment& s, size_t begin, float size) {
        if (begin != s.start) return Width(segs_.Text().substr(begin, s.contentEnd - begin), size);
        if (s.unitWidth < 0)
            s.unitWidth =
                Width(segs_.Text().substr(s.start, s.contentEnd - s.start), reference_) / reference_;
        return s.unitWidth * size;
    }

    // Where the longest run of whole clusters (at least one) from `begin` that fits maxWidth ends.
    size_t FitPrefix(size_t begin, size_t end, float size, float maxWidth) {
        const std::string_view text = segs_.Text();
        TextBreaks& breaks = segs_.Breaks();
        ends_.clear();
        size_t pos = std::min(breaks.NextCluster(begin), end);
        float w = Width(text.substr(begin, pos - begin), size);
        ends_.push_back(pos);
        // Grow while it fits: measure cluster by cluster, then confirm the whole.
        while (pos < end && pos - begin < TextLayout::kMaxLineBytes) {
            const size_t next = std::min(breaks.NextCluster(pos), end);
            const float add = Width(text.substr(pos, next - pos), size);
            if (w + add > maxWidth + kSlack) break;
            w += add, pos = next;
            ends_.push_back(pos);
        }
        while (ends_.size() > 1 && Width(text.substr(begin, ends_.back() - begin), size) > maxWidth + kSlack)
            ends_.pop_back();
        // Where it can, the next line does not start with a closing mark, nor this one end with an
        // opening one.
        if (ends_.back() < end)
            for (size_t n = ends_.size(); n > 0; --n) {
                size_t at = ends_[n - 1];
                if (!NoStart(Utf8::Decode(text, at)) && !NoEnd(CodePointBefore(text, begin, ends_[n - 1])))
                    return ends_[n - 1];
            }
        return ends_.back();
    }

    Segments& segs_;
    FontMetrics& m_;
    bool bold_;
    float reference_;
    float spaceUnit_ = 0;
    std::vector<size_t> ends_;
};

// Shortens a well-formed `line` by whole clusters until it and an ellipsis fit maxWidth.
std::string WithEllipsis(std::string_view line, float maxWidth, float size, bool bold, FontMetrics& m) {
    const auto cut = [&](size_t end) {
        std::string_view kept = line.substr(0, end);
        while (!kept.empty() && kept.back() == ' ')
            kept.remove_suffix(1);
        return std::string(kept) + std::string(kEllipsis);
    };
    const float ellipsis = m.Width(kEllipsis, size, bold);
    TextBreaks breaks(line);
    std::vector<size_t> ends{0};
    float w = 0;
    for (size_t pos = 0; pos < line.size();) {
        const size_t next = breaks.NextCluster(pos);
        w += m.Width(line.substr(pos, next - pos), size, bold);
        if (w + ellipsis > maxWidth + kSlack) break;
        ends.push_back(pos = next);
    }
    size_t n = ends.size();
    while (n > 1 && m.Width(cut(ends[n - 1]), size, bold) > maxWidth + kSlack)
        --n;
    return cut(ends[n - 1]);
}

// A short text without a line break that fits its box whole at `size` is one line: it needs no
// segmentation (a button's caption, a number).
bool FitsWhole(std::string_view text, float size, float boxW, float boxH, bool bold, FontMetrics& m,
               Fill& out) {
    constexpr size_t kShort = 256; // bytes
    if (text.size() > kShort || m.LineHeight(size, bold) > boxH + kSlack) return false;
    for (const char c : text)
        if (IsHardBreakByte(c)) return false;
    for (const std::string_view lineBreak : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        if (text.find(lineBreak) != std::string_view::npos) return false;
    std::string_view content = text;
    while (!content.empty() && (content.back() == ' ' || content.back() == '\t'))
        content.remove_suffix(1);
    if (Measure(content, size, bold, m) > boxW + kSlack) return false;
    out.lines = {Utf8::ToWellFormed(content)};
    out.rtl = {ParagraphIsRtl(text, 0)};
    out.more = false;
    return true;
}

// A length from a caller, made one the layout can work with (NaN: `otherwise`).
float Finite(float v, float lo, float hi, float otherwise) {
    if (std::isnan(v)) return otherwise;
    return std::clamp(v, lo, hi);
}

// The sizes tried, from the largest down in whole units to the smallest: size(0) is the largest.
class Sizes {
  public:
    Sizes(float largest, float smallest) : largest_(largest), smallest_(smallest) {
        top_ = std::floor(largest - 1);
        steps_ = top_ > smallest ? static_cast<size_t>(top_ - std::floor(smallest)) : 0;
    }
    size_t Count() const { return 1 + steps_ + (smallest_ < largest_ ? 1 : 0); }
    float operator[](size_t k) const {
        if (k == 0) return largest_;
        if (k <= steps_) return top_ - static_cast<float>(k - 1);
        return smallest_;
    }

  private:
    float largest_, smallest_, top_;
    size_t steps_;
};

// A backend's metrics for the pieces of one text: each measured in the fonts the backend chose for
// the whole text, so a word measured alone is as wide as in its line.
class ChosenFonts : public FontMetrics {
  public:
    ChosenFonts(FontMetrics& backend, std::string_view text, bool bold)
        : backend_(backend), fonts_(backend.Fonts(text, bold)) {}
    int Id() const { return fonts_; }
    float Width(std::string_view utf8, float size, bool bold) override {
        return backend_.WidthIn(fonts_, utf8, size, bold);
    }
    float LineHeight(float size, bool bold) override { return backend_.LineHeight(size, bold); }
    float Ascent(float size, bool bold) override { return backend_.Ascent(size, bold); }
    int MissingGlyphs(std::string_view utf8) override { return backend_.MissingGlyphs(utf8); }

  private:
    FontMetrics& backend_;
    int fonts_;
};

} // namespace

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float maxWidth, float size, bool bold,
                                                FontMetrics& backend) {
    size = Finite(size, 0, kLargestSize, 0);
    if (!(size > 0)) return {""};
    ChosenFonts metrics(backend, text, bold);
    Segments segments(text);
    Filler filler(segments, metrics, bold, std::max(size, 1.f));
    return filler.Lay(size, Finite(maxWidth, -1, 1e7f, 0), kMaxLines).lines;
}

TextBlock TextLayout::Lay(const Label& label, Vec2 box, FontMetrics& backend) {
    TextBlock block;
    const float largest = Finite(label.fontSize, 0, kLargestSize, 0);
    if (label.text.empty() || !(largest > 0)) return block;
    ChosenFonts metrics(backend, label.text, label.bold);
    block.fonts = metrics.Id();
    const float smallest = label.minFontSize > 0
                               ? std::min(Finite(label.minFontSize, 0, kLargestSize, largest), largest)
                               : largest;
    box = {Finite(box.x, 0, 1e7f, 0), Finite(box.y, 0, 1e7f, 0)};
    const float boxW = std::max(1.f, box.x);
    const float wrapWidth = label.wrap ? boxW : 0.f;
    const bool bold = label.bold;

    Segments segments(label.text);
    Filler filler(segments, metrics, bold, largest);
    // Lines that fit the box's height at `size`; `more` when the text does not end there.
    auto room = [&](float size) {
        const float lines = std::floor((box.y + kSlack) / metrics.LineHeight(size, bold));
        if (!(lines >= 1)) return size_t{1};
        return lines >= static_cast<float>(kMaxLines) ? kMaxLines : static_cast<size_t>(lines);
    };
    auto fits = [&](const Fill& f, float size) {
        if (f.more) return false;
        if (!label.wrap)
            for (const auto& l : f.lines)
                if (filler.Width(l, size) > boxW + kSlack) return false;
        return metrics.LineHeight(size, bold) * static_cast<float>(f.lines.size()) <= box.y + kSlack;
    };

    // Sizes go down in whole units from the largest: the largest one at which the text fits.
    // Fitting gets no worse as the size goes down, so the sizes are searched by halves.
    const Sizes sizes(largest, smallest);
    size_t chosen = sizes.Count() - 1;
    Fill fill;
    if (FitsWhole(label.text, largest, boxW, box.y, bold, metrics, fill)) {
        chosen = 0;
    } else if (fill = filler.Lay(sizes[0], wrapWidth, room(sizes[0])); fits(fill, sizes[0])) {
        chosen = 0;
    } else {
        size_t lo = 1, hi = sizes.Count() - 1; // the answer is in [lo, hi]; hi may not fit
        Fill atHi;
        bool haveHi = false;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            Fill f = filler.Lay(sizes[mid], wrapWidth, room(sizes[mid]));
            if (fits(f, sizes[mid])) {
                hi = mid, atHi = std::move(f), haveHi = true;
            } else {
                lo = mid + 1;
            }
        }
        // hi only moves to a size that fitted, so atHi, when set, is hi's.
        chosen = hi;
        if (haveHi)
            fill = std::move(atHi);
        else if (hi != 0)
            fill = filler.Lay(sizes[hi], wrapWidth, room(sizes[hi]));
    }
    const float size = sizes[chosen];
    std::vector<std::string>& lines = fill.lines;

    // Past the smallest size the text is cut at the box, the last line ending in an ellipsis.
    if (fill.more) {
        lines.back() = WithEllipsis(lines.back(), boxW, size, bold, metrics);
        block.cut = true;
    }
    if (!label.wrap)
        for (auto& l : lines)
            if (!l.empty() && metrics.Width(l, size, bold) > boxW + kSlack) {
                l = WithEllipsis(l, boxW, size, bold, metrics);
                block.cut = true;
            }

    const float lineHeight = metrics.LineHeight(size, bold);
    block.fontSize = size;
    block.lineHeight = lineHeight;
    block.ascent = metrics.Ascent(size, bold);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = 0;
    if (label.vAlign == Label::VAlign::Middle)
        top = (box.y - total) / 2;
    else if (label.vAlign == Label::VAlign::Bottom)
        top = box.y - total;
    if (block.cut) top = std::max(0.f, top);
    float x0 = INFINITY, x1 = -INFINITY;
    block.lines.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TextBlock::Line line;
        line.width = lines[i].empty() ? 0 : metrics.Width(lines[i], size, bold);
        if (label.hAlign == Label::HAlign::Center)
            line.x = (box.x - line.width) / 2;
        else if (label.hAlign == Label::HAlign::Right)
            line.x = box.x - line.width;
        line.top = top + lineHeight * static_cast<float>(i);
        line.rtl = fill.rtl[i];
        block.missingGlyphs += metrics.MissingGlyphs(lines[i]);
        line.text = std::move(lines[i]);
        if (line.width > 0) x0 = std::min(x0, line.x), x1 = std::max(x1, line.x + line.width);
        block.lines.push_back(std::move(line));
    }
    if (x1 >= x0) {
        block.rectX = x0;
        block.rectW = x1 - x0;
        block.rectY = top;
        block.rectH = total;
    }
    return block;
}

} // namespace platform
