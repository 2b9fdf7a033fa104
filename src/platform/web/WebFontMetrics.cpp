#include "platform/web/WebFontMetrics.h"

#include "platform/text/Utf8.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

// clang-format off
// The width of `text` in the shipped face at `place` of the font list (-1: none in particular).
EM_JS(double, webfont_measure, (const char* text, int length, int bold, double size, int place), {
    var m = Module.webFontMeasure;
    if (!m) {
        var canvas = document.createElement("canvas");
        m = Module.webFontMeasure = { ctx: canvas.getContext("2d"), font: "" };
    }
    var font = (bold ? "700 " : "400 ") + size + "px " + (place >= 0 ? "\"QuizFace" + place + "\", " : "") +
               "\"QuizGothic\", sans-serif";
    if (m.font !== font) { m.ctx.font = font; m.font = font; }
    return m.ctx.measureText(UTF8ToString(text, length)).width;
});

// The page's font list as WebFaces reads it (empty until it has come), a row a face: its bytes,
// then the rows themselves into `out`.
EM_JS(int, webfont_faces_length, (), {
    var list = Module.quizFaces || [];
    var rank = function (r) { return typeof r === "number" ? r : -1; };
    Module.webFontRows = list.map(function (f, i) {
        return [i, f.weight, rank(f.own), rank(f.foreign), rank(f.emoji), f.chars || ""].join(" ");
    }).join("\n");
    return lengthBytesUTF8(Module.webFontRows);
});
EM_JS(void, webfont_faces, (char* out, int length), { stringToUTF8(Module.webFontRows, out, length + 1); });

// Ascent and descent of the font at `size`, into out[0] and out[1]; false when the browser
// does not tell.
EM_JS(int, webfont_vertical, (int bold, double size, float* out), {
    var canvas = document.createElement("canvas");
    var ctx = canvas.getContext("2d");
    ctx.font = (bold ? "700 " : "400 ") + size + "px \"QuizGothic\", sans-serif";
    var m = ctx.measureText("\uAC00Hg");
    var a = m.fontBoundingBoxAscent, d = m.fontBoundingBoxDescent;
    if (!(a > 0) || !(d >= 0)) return 0;
    HEAPF32[out >> 2] = a;
    HEAPF32[(out >> 2) + 1] = d;
    return 1;
});
// clang-format on

namespace platform {

namespace {
// Above this many kept widths the table starts again (a long session meets many texts).
constexpr size_t kMostWidths = 20000;
// The Hangul font's own proportions, for a browser that does not report them.
constexpr float kFallbackAscent = 0.92f, kFallbackDescent = 0.23f;
} // namespace

WebFaces& WebFontMetrics::FacesOf(bool bold) {
    const int b = bold ? 1 : 0;
    if (!facesAsked_[b]) {
        std::string rows(static_cast<size_t>(std::max(0, webfont_faces_length())), '\0');
        if (!rows.empty()) webfont_faces(rows.data(), static_cast<int>(rows.size()));
        faces_[b].Load(rows, bold ? 700 : 400);
        // A list that has not come yet is asked again at the next text.
        facesAsked_[b] = faces_[b].Loaded();
    }
    return faces_[b];
}

int WebFontMetrics::Fonts(std::string_view text, bool bold) {
    WebFaces& faces = FacesOf(bold);
    if (!faces.Loaded()) return 0;
    return chosen_.Keep(bold, FaceChoice::ChooseForText(text, faces));
}

const WebFontMetrics::Laid& WebFontMetrics::Lay(int fonts, std::string_view utf8, bool bold) {
    auto& table = laid_[bold ? 1 : 0];
    lineKey_.assign(reinterpret_cast<const char*>(&fonts), sizeof fonts);
    lineKey_ += utf8;
    if (const auto it = table.find(lineKey_); it != table.end()) return it->second;
    Laid laid;
    auto& out = laid.pieces;
    WebFaces& faces = FacesOf(bold);
    if (!faces.Loaded()) {
        out.push_back({0, utf8.size(), -1, 0});
    } else {
        FaceChoice::Split(utf8, cps_, clusters_);
        FaceChoice::Choose(cps_, clusters_, faces, chosen_.Of(fonts, bold));
        // Split keeps every code point of the line (a control becomes a joiner of no width), so
        // its clusters map back onto the line's bytes.
        size_t byte = 0, cp = 0;
        uint32_t script = 0;
        for (const FaceChoice::Cluster& c : clusters_) {
            const size_t from = byte;
            for (; cp < c.to && byte < utf8.size(); ++cp)
                Utf8::Decode(utf8, byte);
            const int place = faces.Place(c.face);
            if (!out.empty() && out.back().face == place && script == c.script)
                out.back().to = byte;
            else
                out.push_back({from, byte, place, 0});
            script = c.script;
        }
        if (!out.empty()) out.back().to = utf8.size();
    }
    auto& widths = pieceWidths_[bold ? 1 : 0];
    if (widths.size() >= kMostWidths) widths.clear();
    for (FacePiece& p : out) {
        const std::string_view text = utf8.substr(p.from, p.to - p.from);
        key_.assign(1, static_cast<char>(p.face + 1));
        key_ += text;
        auto it = widths.find(key_);
        if (it == widths.end()) {
            const double w = webfont_measure(text.data(), static_cast<int>(text.size()), bold ? 1 : 0,
                                             kMeasureSize, p.face);
            it = widths.emplace(key_, static_cast<float>(w / kMeasureSize)).first;
        }
        p.advance = it->second;
        laid.width += p.advance;
    }
    // Before the font list has come, nothing is kept: the faces are not known yet.
    if (!faces.Loaded()) {
        scratch_ = std::move(laid);
        return scratch_;
    }
    if (table.size() >= kMostWidths) table.clear();
    return table.emplace(lineKey_, std::move(laid)).first->second;
}

void WebFontMetrics::FacePieces(int fonts, std::string_view utf8, bool bold, std::vector<FacePiece>& out) {
    out.clear();
    if (!utf8.empty()) out = Lay(fonts, utf8, bold).pieces;
}

float WebFontMetrics::WidthIn(int fonts, std::string_view utf8, float size, bool bold) {
    if (utf8.empty() || size <= 0) return 0;
    return Lay(fonts, utf8, bold).width * size;
}

const WebFontMetrics::Vertical& WebFontMetrics::VerticalOf(bool bold) {
    Vertical& v = vertical_[bold ? 1 : 0];
    if (!v.known) {
        float out[2] = {0, 0};
        if (webfont_vertical(bold ? 1 : 0, kMeasureSize, out)) {
            v.ascent = out[0] / kMeasureSize;
            v.descent = out[1] / kMeasureSize;
        } else {
            v.ascent = kFallbackAscent;
            v.descent = kFallbackDescent;
        }
        v.known = true;
    }
    return v;
}

float WebFontMetrics::LineHeight(float size, bool bold) {
    const Vertical& v = VerticalOf(bold);
    return (v.ascent + v.descent) * size;
}

float WebFontMetrics::Ascent(float size, bool bold) {
    return VerticalOf(bold).ascent * size;
}

} // namespace platform
