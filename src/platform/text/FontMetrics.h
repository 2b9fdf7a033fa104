#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// What laying out text asks of a backend's fonts. All lengths are in layout units at the asked
// size, unhinted, so that every backend measures a text the same way whatever its output scale;
// they grow in proportion to the size (the layout measures a word once and scales it while it
// looks for the size that fits, then measures each line it keeps at that size).
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Advance width of one run of UTF-8 text (no line breaks in it).
    virtual float Width(std::string_view utf8, float size, bool bold) = 0;
    // Baseline-to-baseline distance of two lines.
    virtual float LineHeight(float size, bool bold) = 0;
    // From the top of a line to its baseline.
    virtual float Ascent(float size, bool bold) = 0;
    // Fonts chosen once for a whole text, for a backend whose choice for a piece of text depends on
    // the text around it (a fallback that the whole paragraph needs): the layout asks before it
    // measures the text's pieces, measures them with WidthIn, and keeps the answer in the
    // TextBlock, for the backend to draw the lines with. 0: nothing chosen.
    virtual int Fonts(std::string_view text, bool bold) {
        (void)text, (void)bold;
        return 0;
    }
    // Width of a piece of a text whose fonts are `fonts` (from Fonts).
    virtual float WidthIn(int fonts, std::string_view utf8, float size, bool bold) {
        (void)fonts;
        return Width(utf8, size, bold);
    }
    // Code points of the text that no font the backend has can draw.
    virtual int MissingGlyphs(std::string_view utf8) {
        (void)utf8;
        return 0;
    }

    // A piece of a line in one face, as a backend that draws a line piece by piece draws it.
    struct FacePiece {
        size_t from = 0, to = 0; // bytes of the line
        int face = -1;           // the backend's name for the face; -1: its own choice per character
        float advance = 0;       // per unit of size
    };
    // The line, of a text whose fonts are `fonts` (from Fonts), cut where its face changes, left to
    // right in the string's order; empty when the backend draws a line whole (its fonts choose
    // faces themselves).
    virtual void FacePieces(int fonts, std::string_view utf8, bool bold, std::vector<FacePiece>& out) {
        (void)fonts, (void)utf8, (void)bold;
        out.clear();
    }
};

} // namespace platform
