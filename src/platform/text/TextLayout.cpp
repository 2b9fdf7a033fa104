#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …
constexpr float kSlack = 0.01f;                        // layout units of rounding forgiven in a fit

// A backend measures and draws well-formed text only: an ill-formed piece is a U+FFFD to it.
float Measure(std::string_view s, float size, bool bold, FontMetrics& m) {
    if (s.empty()) return 0;
    if (Utf8::IsWellFormed(s)) return m.Width(s, size, bold);
    return m.Width(Utf8::ToWellFormed(s), size, bold);
}

// How a code point takes part in line breaking (a small subset of the Unicode line breaking
// classes, enough for the scripts the game shows).
enum class Kind {
    Letter, // inside a word of a script written with spaces: never broken before or after
    Space,  // breaks after it; hangs at the end of a line
    Ideo,   // ideographs, kana, emoji: a line may break before or after
    Close,  // closing brackets and punctuation, small kana: never starts a line
    Open,   // opening brackets and quotes: never ends a line
    Extend, // combining marks, joiners, selectors: stay with what they follow
    Hyphen, // a word may break after it
    Zwsp,   // a break with no width
};

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool IsClose(char32_t c) {
    switch (c) {
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case '%':
    case 0x00BB:
    case 0x00B0:
    case 0x2019:
    case 0x201D:
    case 0x203A:
    case 0x2025:
    case 0x2026:
    case 0x2030:
    case 0x2103:
    case 0x060C:
    case 0x061F:
    case 0x06D4:
    case 0x0964:
    case 0x0965:
    case 0x3001:
    case 0x3002:
    case 0x3005:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0x3019:
    case 0x301B:
    case 0x301E:
    case 0x301F:
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x3095:
    case 0x3096:
    case 0x309D:
    case 0x309E:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
    case 0x30FB:
    case 0x30FC:
    case 0x30FD:
    case 0x30FE:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF3D:
    case 0xFF5D:
    case 0xFF60:
    case 0xFF61:
    case 0xFF63:
    case 0xFF64:
        return true;
    default:
        return In(c, 0x31F0, 0x31FF);
    }
}

bool IsOpen(char32_t c) {
    switch (c) {
    case '(':
    case '[':
    case '{':
    case 0x00A1:
    case 0x00AB:
    case 0x00BF:
    case 0x2018:
    case 0x201C:
    case 0x2039:
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0x3018:
    case 0x301A:
    case 0x301D:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
    case 0xFF5F:
    case 0xFF62:
        return true;
    default:
        return false;
    }
}

bool IsIdeo(char32_t c) {
    return In(c, 0x2E80, 0x2FFF) || In(c, 0x3000, 0x303F) || In(c, 0x3040, 0x30FF) || In(c, 0x3100, 0x31FF) ||
           In(c, 0x3200, 0x33FF) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) || In(c, 0xF900, 0xFAFF) ||
           In(c, 0xFF01, 0xFF60) || In(c, 0x20000, 0x3FFFF) || In(c, 0x1F000, 0x1FAFF) ||
           In(c, 0x2600, 0x27BF);
}

Kind KindOf(char32_t c) {
    if (c == ' ' || c == '\t') return Kind::Space;
    if (c == 0x200B) return Kind::Zwsp;
    if (Utf8::Extends(c)) return Kind::Extend;
    if (IsClose(c)) return Kind::Close;
    if (IsOpen(c)) return Kind::Open;
    if (c == '-' || c == 0x2010 || c == 0x2013) return Kind::Hyphen;
    if (IsIdeo(c)) return Kind::Ideo;
    return Kind::Letter;
}

bool IsCjkClose(char32_t c) {
    return c >= 0x3000;
}

// May a line break between code points a and b (b starts the next line)?
bool BreakBetween(char32_t a, char32_t b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (kb == Kind::Space || kb == Kind::Extend || kb == Kind::Close) return false;
    if (a == 0x200D) return false; // inside a joined emoji
    if (ka == Kind::Space || ka == Kind::Zwsp) return true;
    if (ka == Kind::Open) return false;
    if (kb == Kind::Ideo || ka == Kind::Ideo) return true;
    if (ka == Kind::Close) return IsCjkClose(a);
    return ka == Kind::Hyphen && kb == Kind::Letter;
}

// A piece of text between two break opportunities: [start, contentEnd) is drawn, the spaces in
// [contentEnd, end) hang at a line's end; `hard`: a line break follows.
struct Segment {
    size_t start = 0, contentEnd = 0, end = 0;
    bool hard = false;
    float unitWidth = -1; // content width per unit of size, measured when first needed
};

// Cuts text into segments lazily: only as far as a layout reads, so a long text costs what its box
// can show.
class Segments {
  public:
    Segments(std::string_view text, bool wrap) : text_(text), wrap_(wrap) {}

    // Segment i, made when first asked for; null past the end.
    Segment* At(size_t i) {
        while (segments_.size() <= i && pos_ <= text_.size() && !done_)
            Cut();
        return i < segments_.size() ? &segments_[i] : nullptr;
    }
    std::string_view Text() const { return text_; }

  private:
    void Cut() {
        Segment s;
        s.start = pos_;
        size_t i = pos_;
        char32_t prev = 0;
        bool any = false;
        // Content up to a break opportunity, a line break or the end.
        while (i < text_.size()) {
            if (text_[i] == '\n' || (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')) break;
            if (text_[i] == ' ' || text_[i] == '\t') break;
            size_t j = i;
            const char32_t c = Utf8::Decode(text_, j);
            if (any && wrap_ && BreakBetween(prev, c)) break;
            prev = c, any = true, i = j;
        }
        s.contentEnd = i;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t'))
            ++i;
        s.end = i;
        if (i < text_.size() && text_[i] == '\r') ++i;
        if (i < text_.size() && text_[i] == '\n') {
            s.hard = true;
            ++i;
        }
        if (i >= text_.size() && !s.hard) done_ = true;
        pos_ = i;
        if (s.hard && i >= text_.size()) {
            segments_.push_back(s);
            // A text that ends with a line break ends with an empty line.
            Segment last;
            last.start = last.contentEnd = last.end = i;
            segments_.push_back(last);
            done_ = true;
            return;
        }
        segments_.push_back(s);
    }

    std::string_view text_;
    bool wrap_;
    std::vector<Segment> segments_;
    size_t pos_ = 0;
    bool done_ = false;
};

struct Fill {
    std::vector<std::string> lines;
    std::vector<bool> rtl; // each line's paragraph reads right to left
    bool more = false;     // text was left when the lines ran out
};

// Right to left, left to right, or neither (digits, punctuation, symbols, marks).
enum class Strong { Rtl, Ltr, None };

Strong StrongOf(char32_t c) {
    if (In(c, 0x590, 0x8FF) || In(c, 0xFB1D, 0xFDFF) || In(c, 0xFE70, 0xFEFF) || In(c, 0x10800, 0x10FFF) ||
        In(c, 0x1E800, 0x1EFFF))
        return Strong::Rtl;
    if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return Strong::Ltr;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || In(c, 0x2000, 0x2BFF) || In(c, 0x3000, 0x303F) ||
        In(c, 0xFF00, 0xFF20) || In(c, 0x1F000, 0x1FFFF) || Utf8::Extends(c))
        return Strong::None;
    return Strong::Ltr;
}

// A paragraph reads the way its first letter does (left to right when it has none).
bool ParagraphIsRtl(std::string_view text, size_t from) {
    constexpr size_t kLook = 4096; // bytes: a paragraph's first letter is near its start
    for (size_t i = from; i < text.size() && i < from + kLook && text[i] != '\n';) {
        const Strong d = StrongOf(Utf8::Decode(text, i));
        if (d != Strong::None) return d == Strong::Rtl;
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

    // Lines of at most maxWidth (<= 0: no limit) at `size`, no more than maxLines.
    Fill Lay(float size, float maxWidth, size_t maxLines) {
        Fill out;
        const std::string_view text = segs_.Text();
        size_t k = 0;      // next segment
        size_t offset = 0; // bytes of segment k already laid (a word broken between lines)
        bool newParagraph = true, rtl = false;
        while (Segment* first = segs_.At(k)) {
            if (out.lines.size() == maxLines) {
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
                const float contentW = SegmentWidth(*s, begin, size);
                if (!taken.empty() && maxWidth > 0 && w + contentW > maxWidth + kSlack) break;
                if (taken.empty() && maxWidth > 0 && contentW > maxWidth + kSlack) {
                    // A word wider than the line on its own breaks between characters.
                    const size_t cut = FitPrefix(text.substr(begin, s->contentEnd - begin), size, maxWidth);
                    if (begin + cut < s->contentEnd) {
                        taken.push_back({i, begin + cut});
                        nextK = i, nextOffset = begin + cut;
                        break;
                    }
                }
                taken.push_back({i, s->contentEnd});
                w += contentW + spaceUnit_ * size * static_cast<float>(s->end - s->contentEnd);
                nextK = i + 1, nextOffset = 0;
                if (s->hard) break;
            }
            // Shaping across segments may make the line a little wider than its parts.
            std::string_view line(text.substr(lineStart, taken.back().contentEnd - lineStart));
            while (maxWidth > 0 && taken.size() > 1 && Width(line, size) > maxWidth + kSlack) {
                taken.pop_back();
                nextK = taken.back().seg + 1, nextOffset = 0;
                line = text.substr(lineStart, taken.back().contentEnd - lineStart);
            }
            out.lines.push_back(Utf8::ToWellFormed(line));
            out.rtl.push_back(rtl);
            newParagraph = nextOffset == 0 && segs_.At(taken.back().seg)->hard;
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

    // Bytes of the longest run of whole characters (at least one) that fits maxWidth.
    size_t FitPrefix(std::string_view word, float size, float maxWidth) {
        size_t fit = Utf8::NextGrapheme(word, 0);
        size_t lo = fit;
        // Grow while it fits: measure cluster by cluster, then confirm the whole.
        float w = Width(word.substr(0, lo), size);
        while (lo < word.size()) {
            const size_t next = Utf8::NextGrapheme(word, lo);
            const float add = Width(word.substr(lo, next - lo), size);
            if (w + add > maxWidth + kSlack) break;
            w += add, lo = next;
        }
        while (lo > fit && Width(word.substr(0, lo), size) > maxWidth + kSlack)
            lo = Utf8::PreviousGrapheme(word, lo);
        // Where it can, the next line does not start with a closing mark either.
        for (size_t back = lo; back > fit && back < word.size();) {
            size_t at = back;
            if (KindOf(Utf8::Decode(word, at)) != Kind::Close) {
                lo = back;
                break;
            }
            back = Utf8::PreviousGrapheme(word, back);
        }
        return lo;
    }

    Segments& segs_;
    FontMetrics& m_;
    bool bold_;
    float reference_;
    float spaceUnit_ = 0;
};

// Shortens `line` by whole characters until it and an ellipsis fit maxWidth.
std::string WithEllipsis(std::string line, float maxWidth, float size, bool bold, FontMetrics& m) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    while (!line.empty() && m.Width(line + std::string(kEllipsis), size, bold) > maxWidth + kSlack) {
        line.erase(Utf8::PreviousGrapheme(line, line.size()));
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    }
    return line + std::string(kEllipsis);
}

} // namespace

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float maxWidth, float size, bool bold,
                                                FontMetrics& metrics) {
    Segments segments(text, maxWidth > 0);
    Filler filler(segments, metrics, bold, std::max(size, 1.f));
    return filler.Lay(size, maxWidth, std::numeric_limits<size_t>::max()).lines;
}

TextBlock TextLayout::Lay(const Label& label, Vec2 box, FontMetrics& metrics) {
    TextBlock block;
    if (label.text.empty() || label.fontSize <= 0) return block;
    const float largest = label.fontSize;
    const float smallest = label.minFontSize > 0 ? std::min(label.minFontSize, largest) : largest;
    const float boxW = std::max(1.f, box.x);
    const float wrapWidth = label.wrap ? boxW : 0.f;
    const bool bold = label.bold;

    Segments segments(label.text, label.wrap);
    Filler filler(segments, metrics, bold, largest);
    // Lines that fit the box's height at `size`; `more` when the text does not end there.
    auto room = [&](float size) {
        return static_cast<size_t>(
            std::max(1.f, std::floor((box.y + kSlack) / metrics.LineHeight(size, bold))));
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
    std::vector<float> sizes{largest};
    for (float s = std::floor(largest - 1); s > smallest; s -= 1)
        sizes.push_back(s);
    if (smallest < largest) sizes.push_back(smallest);

    size_t chosen = sizes.size() - 1;
    Fill fill = filler.Lay(sizes[0], wrapWidth, room(sizes[0]));
    if (fits(fill, sizes[0])) {
        chosen = 0;
    } else {
        size_t lo = 1, hi = sizes.size() - 1; // the answer is in [lo, hi]; hi may not fit
        Fill atHi;
        bool haveHi = false;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            Fill f = filler.Lay(sizes[mid], wrapWidth, room(sizes[mid]));
            if (fits(f, sizes[mid])) {
                hi = mid, atHi = std::move(f), haveHi = true;
            } else {
                lo = mid + 1;
            }
        }
        // hi only moves to a size that fitted, so atHi, when set, is hi's.
        chosen = hi;
        fill = haveHi ? std::move(atHi) : filler.Lay(sizes[hi], wrapWidth, room(sizes[hi]));
    }
    const float size = sizes[chosen];
    std::vector<std::string>& lines = fill.lines;

    // Past the smallest size the text is cut at the box, the last line ending in an ellipsis.
    if (fill.more) {
        lines.back() = WithEllipsis(std::move(lines.back()), boxW, size, bold, metrics);
        block.cut = true;
    }
    if (!label.wrap)
        for (auto& l : lines)
            if (!l.empty() && metrics.Width(l, size, bold) > boxW + kSlack) {
                l = WithEllipsis(std::move(l), boxW, size, bold, metrics);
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
