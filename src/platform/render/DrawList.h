#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry/Affine2.h"
#include "platform/geometry/Vec2.h"
#include "platform/render/DeviceRect.h"

namespace platform {

// What one frame draws, in order, as a backend executes it: clips pushed and popped, images
// (whole, nine-slice or a radial fan) and text runs, each with its transform, colour and
// opacity already worked out, and the device pixels it can touch. Every geometric rule is
// decided here once; a backend only turns these ops into its own calls.
//
// An op's own space has its origin at the top left of its rectangle, y down, in layout units;
// `transform` maps it to device pixels.
struct DrawList {
    enum class Kind : std::uint8_t { Clip, Unclip, Image, Text };
    enum class Fill : std::uint8_t { Whole, Sliced, Radial };

    // A piece of an image: the own-space rectangle lo-hi shows the picture's part uv0-uv1
    // (fractions, lo at uv0).
    struct Quad {
        Vec2 lo, hi;
        Vec2 uv0, uv1;
        bool operator==(const Quad&) const = default;
        bool Whole() const {
            return uv0.x == 0 && uv0.y == 0 && uv1.x == 1 && uv1.y == 1;
        } // all of the picture
    };
    // One line of a text, or one piece of it in one face: its text (an id of DrawListBuilder's
    // text table), left edge and baseline in own space, and the backend's face for it
    // (FontMetrics::FacePieces; -1: the backend's fonts choose).
    struct Line {
        int text = 0;
        float x = 0, baseline = 0;
        bool rtl = false;
        int face = -1;
        bool operator==(const Line&) const = default;
    };
    struct Op {
        Kind kind = Kind::Image;
        Fill fill = Fill::Whole;
        bool steadyColour = false; // drawn in this colour (r, g, b) last frame too: a tinted copy may be kept
        bool steadyAlpha = false;  // and at this opacity
        bool changingSize = false; // `raster` is a rounded size for a size that keeps changing: a
                                   // kept picture of a nearby size may stand in
        bool bold = false;
        bool clipsText = false; // a text that does not fit is cut at its box
        std::uint8_t r = 255, g = 255, b = 255;
        float alpha = 1;   // 0..1
        DeviceRect bounds; // Clip: the clip rectangle; otherwise the pixels it can touch
        DeviceRect clip;   // what every clip around it leaves (whole pixels)
        Affine2 transform; // own space -> device pixels
        Vec2 size;         // of the own-space rectangle
        int sprite = -1;   // DrawListBuilder's sprite id; -1: a plain colour
        Vec2 raster;       // device pixels to rasterise the sprite at
        float border = 0;  // nine-slice border, layout units
        float fontSize = 0;
        int fonts = 0; // Text: the fonts its backend chose for the whole text (TextBlock::fonts)
        // Radial: `count` fan points from `first` in `points` (the centre first); Whole and
        // Sliced: `count` quads in `quads`; Text: `count` lines in `lines`.
        int first = 0, count = 0;
        bool operator==(const Op&) const = default;
    };

    int width = 0, height = 0; // the output
    DeviceRect content;        // where the layout lies; the rest is bars
    float scale = 0;           // device pixels per layout unit
    int textTable = 0;         // which text table the ids name
    std::vector<Op> ops;
    std::vector<Quad> quads;
    std::vector<Vec2> points;
    std::vector<Line> lines;

    void Clear() {
        ops.clear();
        quads.clear();
        points.clear();
        lines.clear();
    }
    bool SameHeader(const DrawList& o) const {
        return width == o.width && height == o.height && content == o.content && scale == o.scale &&
               textTable == o.textTable;
    }
    // True when op `i` draws exactly what `o`'s op `j` draws.
    bool Same(std::size_t i, const DrawList& o, std::size_t j) const;
    // The pixels op `i` can change: its bounds inside its clip (empty for clips).
    DeviceRect Seen(std::size_t i) const;
};

} // namespace platform
