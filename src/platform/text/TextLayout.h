#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Vec2.h"
#include "platform/text/FontMetrics.h"

namespace platform {

class Label;

// One label's text laid out in its box: where each line goes and at which size. Backends draw
// exactly these lines; they never break or fit text themselves. A line's text is in logical order
// (a backend orders its runs by the Unicode bidirectional algorithm, with `rtl` as the paragraph's
// direction: that of its first letter); its baseline is at top + ascent, and lines are
// lineHeight apart, both from the backend's FontMetrics at fontSize. Only the lines the box shows
// are here: a text cut at the box ends its last line with "…".
struct TextBlock {
    struct Line {
        std::string text; // UTF-8, as drawn (an ellipsis included when the text was cut)
        float x = 0;      // left edge of the line from the box's left edge
        float top = 0;    // top of the line from the box's top edge (y down)
        float width = 0;
        bool rtl = false; // its paragraph reads right to left: its runs are placed from the right
    };
    std::vector<Line> lines;
    float fontSize = 0;   // the size the text is drawn at
    float lineHeight = 0; // baseline to baseline
    float ascent = 0;     // top of a line to its baseline
    bool cut = false;     // did not fit at the smallest size: cut at the box, ellipsis on the last line
    int missingGlyphs = 0;
    int fonts = 0; // the fonts the backend chose for the whole text (FontMetrics::Fonts): draw with them
    // The rectangle the drawn lines cover, from the box's top-left corner (y down).
    float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
};

// Line breaking and fitting for every backend: break opportunities and characters from ICU
// (TextBreaks), widths from the backend's FontMetrics, so one text in one box gives the same lines
// everywhere. Lines come in the string's order, well-formed UTF-8 whatever the text's bytes.
class TextLayout {
  public:
    // Lays out `label`'s text in a box of `box` layout units: the largest size from label.fontSize
    // down to label.minFontSize (0: the font size only) at which it fits, else the smallest size,
    // cut at the box.
    static TextBlock Lay(const Label& label, Vec2 box, FontMetrics& metrics);

    // What one layout reads at most, whatever the text and the box: this many lines, and lines of
    // this many bytes (and one cluster more). A line that does not wrap and runs longer is cut.
    static constexpr size_t kMaxLines = 500;
    static constexpr size_t kMaxLineBytes = 4096;
    // Sizes above this are laid out at this size.
    static constexpr float kLargestSize = 100000;

    // Breaks text into lines no wider than maxWidth (<= 0: only at line breaks), at most kMaxLines.
    static std::vector<std::string> BreakLines(std::string_view text, float maxWidth, float size, bool bold,
                                               FontMetrics& metrics);

    TextLayout() = delete;
};

} // namespace platform
