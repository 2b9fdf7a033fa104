#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Look.h"
#include "platform/ui/ScrollView.h"

// What a frame draws goes to the browser as one list of numbers:
//   header       canvas width, height, then the layout's rectangle x, y, w, h (device px)
//   1 clip       x y w h: clip what follows (until 2) to a device rectangle
//   2            end of the innermost clip
//   3 image      device bounds x0 y0 x1 y1, sprite id (-1: plain), transform a b c d e f,
//                size w h (layout units), raster w h (device px), r g b (0..255), alpha (0..1),
//                steady colour (0/1), kind (0 whole, 1 nine-slice, 2 radial), border,
//                points n, then n (u, v)
//   4 text       device bounds x0 y0 x1 y1, transform a b c d e f, box w h, r g b, alpha,
//                font size, bold, clip, lines n, then n (text id, x, baseline y); a right-to-left
//                line's id is stored as -(id + 1)
// Transforms map a rectangle's own space (origin top-left, y down, layout units) to device px.

// clang-format off
EM_JS(void, webdraw_init, (), {
    if (Module.webDraw) return;
    var d = Module.webDraw = { texts: [], canvas: null, ctx: null, shot: null, shotCtx: null,
                               scratch: null, scratchCtx: null, noSprites: [] };
    d.canvas = document.getElementById("game");
    if (!d.canvas) {
        console.error("[error] no <canvas id=\"game\"> on the page: drawing offscreen");
        d.canvas = document.createElement("canvas");
    }
    // Low latency: the canvas is handed to the compositor without a copy of its pixels each frame.
    d.ctx = d.canvas.getContext("2d", { alpha: false, desynchronized: true });
    // What was drawn may be gone: a canvas restored after the browser took its memory is blank,
    // and so are the kept pictures; a font that arrives late measures differently.
    d.generation = 0;
    d.canvas.addEventListener("contextrestored", function() {
        var s = Module.webSprites;
        if (s) s.list.forEach(function(sprite) { if (sprite) sprite.sizes.clear(); });
        d.generation++;
    });
    if (document.fonts && document.fonts.addEventListener)
        document.fonts.addEventListener("loadingdone", function() { d.fontsArrived = true; d.generation++; });
    d.newCanvas = function(w, h) {
        var c = document.createElement("canvas");
        c.width = w; c.height = h;
        return c;
    };
    // Colour and font strings are made once each, not on every frame that draws them.
    d.colours = new Map();
    d.rgb = function(r, g, b) {
        var key = (r << 16) | (g << 8) | b;
        var c = d.colours.get(key);
        if (c === undefined) {
            c = "rgb(" + r + "," + g + "," + b + ")";
            if (d.colours.size > 4096) d.colours.clear();
            d.colours.set(key, c);
        }
        return c;
    };
    d.fontNames = new Map();
    d.setFont = function(ctx, px, bold) {
        var key = Math.round(px * 64) * 2 + (bold ? 1 : 0);
        var font = d.fontNames.get(key);
        if (font === undefined) {
            font = (bold ? "700 " : "400 ") + (key >> 1) / 64 + "px \"QuizGothic\", sans-serif";
            if (d.fontNames.size > 4096) d.fontNames.clear();
            d.fontNames.set(key, font);
        }
        if (ctx.quizFont !== font) { ctx.font = font; ctx.quizFont = font; }
    };
    // `base` (sw x sh) drawn into `ctx` at w x h with the colour multiplied in, alpha kept.
    d.tint = function(ctx, base, sw, sh, w, h, r, g, b) {
        ctx.globalCompositeOperation = "copy";
        ctx.drawImage(base, 0, 0, sw, sh, 0, 0, w, h);
        ctx.globalCompositeOperation = "multiply";
        ctx.fillStyle = d.rgb(r, g, b);
        ctx.fillRect(0, 0, w, h);
        ctx.globalCompositeOperation = "destination-in";
        ctx.drawImage(base, 0, 0, sw, sh, 0, 0, w, h);
        ctx.globalCompositeOperation = "source-over";
    };
    // The picture to draw a sprite from (rw x rh device px), kept per size; a steady colour has
    // its tinted copy kept too, a changing one is tinted in a scratch canvas that only grows.
    d.source = function(sp, rw, rh, r, g, b, steadyColour, frame) {
        var key = rw * 8192 + rh;
        var sized = sp.sizes.get(key);
        if (!sized) {
            var c = d.newCanvas(rw, rh);
            var cx = c.getContext("2d");
            cx.imageSmoothingQuality = "high";
            cx.drawImage(sp.img, 0, 0, rw, rh);
            sized = { canvas: c, used: frame, tints: new Map() };
            sp.sizes.set(key, sized);
        }
        sized.used = frame;
        if (r === 255 && g === 255 && b === 255) return sized.canvas;
        if (!steadyColour) {
            if (!d.scratch || d.scratch.width < rw || d.scratch.height < rh) {
                d.scratch = d.newCanvas(Math.max(rw, d.scratch ? d.scratch.width : 0),
                                        Math.max(rh, d.scratch ? d.scratch.height : 0));
                d.scratchCtx = d.scratch.getContext("2d");
            }
            d.scratchCtx.clearRect(0, 0, rw, rh);
            d.tint(d.scratchCtx, sized.canvas, rw, rh, rw, rh, r, g, b);
            return d.scratch;
        }
        var rgb = (r << 16) | (g << 8) | b;
        var t = sized.tints.get(rgb);
        if (!t) {
            var tc = d.newCanvas(rw, rh);
            d.tint(tc.getContext("2d"), sized.canvas, rw, rh, rw, rh, r, g, b);
            t = { canvas: tc, used: frame };
            sized.tints.set(rgb, t);
        }
        t.used = frame;
        return t.canvas;
    };
    // The nine pieces of `src` (sw x sh, corners 3/8 of it) over the device rectangle x, y, w, h
    // with borders bx, by, on whole pixels.
    d.slices = function(ctx, src, sw, sh, x, y, w, h, bx, by) {
        var us = [x, x + bx, x + w - bx, x + w], vs = [y, y + by, y + h - by, y + h];
        var ss = [0, sw * 3 / 8, sw * 5 / 8, sw], ts = [0, sh * 3 / 8, sh * 5 / 8, sh];
        for (var q = 0; q < 4; q++) { us[q] = Math.round(us[q]); vs[q] = Math.round(vs[q]); }
        for (var row = 0; row < 3; row++)
            for (var col = 0; col < 3; col++) {
                var dw = us[col + 1] - us[col], dh = vs[row + 1] - vs[row];
                if (dw <= 0 || dh <= 0) continue;
                ctx.drawImage(src, ss[col], ts[row], ss[col + 1] - ss[col], ts[row + 1] - ts[row],
                              us[col], vs[row], dw, dh);
            }
    };
    // A nine-slice put together at pw x ph, kept with the picture it is made from (a scratch
    // picture's is made again each time).
    d.panels = new WeakMap();
    d.panel = function(src, sw, sh, pw, ph, bx, by, frame) {
        var kept = src !== d.scratch;
        var byKey = kept ? d.panels.get(src) : null;
        if (kept && !byKey) { byKey = new Map(); d.panels.set(src, byKey); }
        var key = pw + "x" + ph + ":" + bx.toFixed(2) + "," + by.toFixed(2);
        var p = byKey ? byKey.get(key) : null;
        if (p) { p.used = frame; return p.canvas; }
        var c;
        if (kept) {
            c = d.newCanvas(pw, ph);
            byKey.set(key, { canvas: c, used: frame });
            if (byKey.size > 8) byKey.forEach(function(v, k) { if (v.used < frame - 1) byKey.delete(k); });
        } else {
            if (!d.scratchPanel || d.scratchPanel.width < pw || d.scratchPanel.height < ph)
                d.scratchPanel = d.newCanvas(Math.max(pw, d.scratchPanel ? d.scratchPanel.width : 0),
                                             Math.max(ph, d.scratchPanel ? d.scratchPanel.height : 0));
            c = d.scratchPanel;
        }
        var cx = c.getContext("2d");
        cx.clearRect(0, 0, pw, ph);
        d.slices(cx, src, sw, sh, 0, 0, pw, ph, bx, by);
        return c;
    };
    d.touch = function(sp, rw, rh, r, g, b, frame) {
        var sized = sp && sp.sizes.get(rw * 8192 + rh);
        if (!sized) return;
        sized.used = frame;
        var t = sized.tints.get((r << 16) | (g << 8) | b);
        if (t) t.used = frame;
    };
    d.image = function(ctx, f, i, sprites, frame) {
        var id = f[i + 1], A = f[i + 2], B = f[i + 3], C = f[i + 4], D = f[i + 5], E = f[i + 6], F = f[i + 7];
        var w = f[i + 8], h = f[i + 9], rw = f[i + 10], rh = f[i + 11];
        var r = f[i + 12], g = f[i + 13], b = f[i + 14];
        var kind = f[i + 17], border = f[i + 18], n = f[i + 19];
        var next = i + 20 + 2 * n;
        var src = null;
        if (id >= 0) {
            var sp = sprites[id];
            if (!sp || sp.state === 0) return next;
            if (sp.state === 1) src = d.source(sp, rw, rh, r, g, b, f[i + 16] === 1, frame);
        }
        ctx.globalAlpha = f[i + 15];
        if (!src) ctx.fillStyle = d.rgb(r, g, b);
        var sw = rw, sh = rh;
        if (kind === 2) {
            ctx.save();
            ctx.setTransform(A, B, C, D, E, F);
            ctx.beginPath();
            ctx.moveTo(f[i + 20], f[i + 21]);
            for (var k = 1; k < n; k++) ctx.lineTo(f[i + 20 + 2 * k], f[i + 21 + 2 * k]);
            ctx.closePath();
            ctx.clip();
            if (src) ctx.drawImage(src, 0, 0, sw, sh, 0, 0, w, h); else ctx.fillRect(0, 0, w, h);
            ctx.restore();
            ctx.quizFont = null;
            return next;
        }
        // Unrotated, unmirrored pictures land on whole device pixels: sharp edges, no seams.
        var straight = Math.abs(B) < 1e-4 && Math.abs(C) < 1e-4 && A > 0 && D > 0;
        if (kind === 1 && src) {
            if (straight) {
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                d.slices(ctx, src, sw, sh, E, F, A * w, D * h, A * border, D * border);
                return next;
            }
            // Turned or mirrored: its nine pieces would leave seams where they meet off the pixel
            // grid, so they are put together unturned first and drawn as one picture.
            var pw = Math.max(1, Math.min(4096, Math.round(w * Math.hypot(A, B))));
            var ph = Math.max(1, Math.min(4096, Math.round(h * Math.hypot(C, D))));
            var bx = border * pw / w, by = border * ph / h;
            var whole = d.panel(src, sw, sh, pw, ph, bx, by, frame);
            ctx.setTransform(A, B, C, D, E, F);
            ctx.drawImage(whole, 0, 0, pw, ph, 0, 0, w, h);
            return next;
        }
        if (straight) {
            var x0 = Math.round(E), y0 = Math.round(F);
            var x1 = Math.round(E + A * w), y1 = Math.round(F + D * h);
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            if (x1 <= x0 || y1 <= y0) return next;
            if (src) ctx.drawImage(src, 0, 0, sw, sh, x0, y0, x1 - x0, y1 - y0);
            else ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
        } else {
            ctx.setTransform(A, B, C, D, E, F);
            if (src) ctx.drawImage(src, 0, 0, sw, sh, 0, 0, w, h); else ctx.fillRect(0, 0, w, h);
        }
        return next;
    };
    // A line's text by its id, the canvas set to its direction (x stays the line's left edge).
    d.line = function(ctx, id) {
        var rtl = id < 0;
        if (rtl) id = -id - 1;
        var dir = rtl ? "rtl" : "ltr";
        if (ctx.direction !== dir) { ctx.direction = dir; ctx.textAlign = "left"; }
        return d.texts[id];
    };
    d.text = function(ctx, f, i) {
        var A = f[i + 1], B = f[i + 2], C = f[i + 3], D = f[i + 4], E = f[i + 5], F = f[i + 6];
        var w = f[i + 7], h = f[i + 8];
        var size = f[i + 13], bold = f[i + 14] === 1, clip = f[i + 15] === 1, n = f[i + 16];
        var next = i + 17 + 3 * n;
        ctx.globalAlpha = f[i + 12];
        ctx.fillStyle = d.rgb(f[i + 9], f[i + 10], f[i + 11]);
        if (clip) {
            ctx.save();
            ctx.setTransform(A, B, C, D, E, F);
            ctx.beginPath();
            ctx.rect(0, 0, w, h);
            ctx.clip();
        }
        var k, j, text;
        if (Math.abs(B) < 1e-4 && Math.abs(C) < 1e-4 && A > 0 && Math.abs(A - D) < 1e-4 * A) {
            // Unrotated text is set at its size in device pixels, on whole-pixel baselines.
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            d.setFont(ctx, size * A, bold);
            for (k = 0; k < n; k++) {
                j = i + 17 + 3 * k;
                text = d.line(ctx, f[j]);
                if (text) ctx.fillText(text, E + A * f[j + 1], Math.round(F + A * f[j + 2]));
            }
        } else {
            ctx.setTransform(A, B, C, D, E, F);
            d.setFont(ctx, size, bold);
            for (k = 0; k < n; k++) {
                j = i + 17 + 3 * k;
                text = d.line(ctx, f[j]);
                if (text) ctx.fillText(text, f[j + 1], f[j + 2]);
            }
        }
        d.line(ctx, 0);
        if (clip) { ctx.restore(); ctx.quizFont = null; }
        return next;
    };
    // Draws the frame, or of it only what falls in the rectangle x, y, w, h (w 0: all of it).
    d.draw = function(ctx, data, count, x, y, w, h) {
        var f = HEAPF32, at = data >> 2, end = at + count;
        var S = Module.webSprites;
        var sprites = S ? S.list : d.noSprites, frame = S ? S.frame : 0;
        if (!(w > 0 && h > 0)) { x = 0; y = 0; w = f[at]; h = f[at + 1]; }
        var x1 = x + w, y1 = y + h;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
        ctx.fillStyle = "rgb(12,14,24)";
        ctx.fillRect(x, y, w, h);
        ctx.fillStyle = "#000";
        ctx.fillRect(f[at + 2], f[at + 3], f[at + 4], f[at + 5]);
        ctx.beginPath();
        ctx.rect(f[at + 2], f[at + 3], f[at + 4], f[at + 5]);
        ctx.clip();
        var i = at + 6;
        while (i < end) {
            var op = f[i];
            if (op === 3 || op === 4) {
                // Ops start with the device rectangle they can touch.
                if (f[i + 1] >= x1 || f[i + 3] <= x || f[i + 2] >= y1 || f[i + 4] <= y) {
                    // Not drawn this time, but still shown: its pictures are kept.
                    if (op === 3 && f[i + 5] >= 0) d.touch(sprites[f[i + 5]], f[i + 14], f[i + 15], f[i + 16],
                                                           f[i + 17], f[i + 18], frame);
                    i = op === 3 ? i + 24 + 2 * f[i + 23] : i + 21 + 3 * f[i + 20];
                }
                else if (op === 3) i = d.image(ctx, f, i + 4, sprites, frame);
                else i = d.text(ctx, f, i + 4);
            } else if (op === 1) {
                ctx.save();
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                ctx.beginPath();
                ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
                ctx.clip();
                i += 5;
            } else if (op === 2) {
                ctx.restore();
                ctx.quizFont = null;
                i += 1;
            } else break;
        }
        ctx.restore();
        ctx.quizFont = null;
    };
});

EM_JS(void, webdraw_resize, (int width, int height, double cssWidth, double cssHeight), {
    var d = Module.webDraw;
    if (d.canvas.width !== width) d.canvas.width = width;
    if (d.canvas.height !== height) d.canvas.height = height;
    d.canvas.style.width = cssWidth + "px";
    d.canvas.style.height = cssHeight + "px";
    d.ctx.quizFont = null;
});

EM_JS(void, webdraw_frame, (const float* data, int count, float x, float y, float w, float h), {
    var d = Module.webDraw;
    d.draw(d.ctx, data, count, x, y, w, h);
});

EM_JS(int, webdraw_generation, (), {
    return Module.webDraw.generation;
});

// True when fonts arrived since the last call.
EM_JS(int, webdraw_fonts_arrived, (), {
    var d = Module.webDraw;
    var arrived = d.fontsArrived === true;
    d.fontsArrived = false;
    return arrived ? 1 : 0;
});

EM_JS(void, webdraw_text, (int id, const char* text), {
    Module.webDraw.texts[id] = UTF8ToString(text);
});

EM_JS(void, webdraw_forget_texts, (), {
    Module.webDraw.texts = [];
});

// Draws into the screenshot canvas and keeps its PNG (base64); returns the PNG's length.
EM_JS(int, webdraw_shot, (const float* data, int count, int width, int height), {
    var d = Module.webDraw;
    if (!d.shot || d.shot.width !== width || d.shot.height !== height) {
        d.shot = d.newCanvas(width, height);
        d.shotCtx = d.shot.getContext("2d", { alpha: false });
    }
    d.draw(d.shotCtx, data, count, 0, 0, 0, 0);
    var url = d.shot.toDataURL("image/png");
    d.png = url.substring(url.indexOf(",") + 1);
    return d.png.length;
});

EM_JS(void, webdraw_take_shot, (char* out, int length), {
    var d = Module.webDraw;
    stringToUTF8(d.png, out, length + 1);
    d.png = "";
});
// clang-format on

namespace platform {

namespace {
constexpr float kOpClip = 1, kOpUnclip = 2, kOpImage = 3, kOpText = 4;
constexpr float kWhole = 0, kSliced = 1, kRadial = 2;
constexpr int kMostRaster = 4096;   // device px along one side of a kept sprite picture
constexpr size_t kMostTexts = 4096; // texts handed to the browser before the table starts again
constexpr float kMostCanvasPixels = 4096.f * 4096.f;
constexpr size_t kHeader = 6;
constexpr size_t kBounds = 4; // every image and text op starts with its device rectangle

float Channel(float v) {
    return static_cast<float>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// Pixels per layout unit along the frame's local x and y axes.
Vec2 AxisScale(const Affine2& t, float boxScale) {
    return {std::hypot(t.a, t.b) * boxScale, std::hypot(t.c, t.d) * boxScale};
}

float RasterSide(float want) {
    return static_cast<float>(std::clamp(static_cast<int>(std::lround(want)), 1, kMostRaster));
}

// A size that keeps changing is drawn from a picture rounded up to a quarter octave of the
// sprite's own size, so a pulse or a zoom uses a few kept pictures instead of one per frame.
Vec2 BucketSize(float naturalW, float naturalH, Vec2 want) {
    if (naturalW <= 0 || naturalH <= 0) return {RasterSide(want.x), RasterSide(want.y)};
    const float scale = std::max(want.x / naturalW, want.y / naturalH);
    const float rounded = scale > 0 ? std::exp2(std::ceil(std::log2(scale) * 4 - 1e-4f) / 4) : 1;
    return {RasterSide(naturalW * rounded), RasterSide(naturalH * rounded)};
}
} // namespace

WebRenderer::WebRenderer(std::string assetBase) : sprites_(std::move(assetBase)) {
    webdraw_init();
    for (Recording* r : {&current_, &last_}) {
        r->data.reserve(4096);
        r->ops.reserve(256);
    }
}

WebRenderer::Box WebRenderer::Fit(float x, float y, float w, float h, Vec2 reference) {
    Box b;
    b.reference = reference;
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return b;
    b.scale = std::min(w / reference.x, h / reference.y);
    b.width = reference.x * b.scale;
    b.height = reference.y * b.scale;
    // Whole-pixel offsets keep the edges crisp; a layout that fills is at 0, not at -1 from a
    // width a rounding error too wide.
    b.offsetX = std::floor(x + (w - b.width) / 2 + 1e-3f);
    b.offsetY = std::floor(y + (h - b.height) / 2 + 1e-3f);
    return b;
}

void WebRenderer::Resize(float cssWidth, float cssHeight, float dpr, float safeTop, float safeRight,
                         float safeBottom, float safeLeft) {
    cssWidth_ = std::isfinite(cssWidth) ? std::max(0.f, cssWidth) : 0;
    cssHeight_ = std::isfinite(cssHeight) ? std::max(0.f, cssHeight) : 0;
    dpr_ = dpr > 0 && std::isfinite(dpr) ? dpr : 1;
    // A canvas past what browsers allocate would stay blank: a huge screen is drawn a little softer.
    if (const float area = cssWidth_ * cssHeight_ * dpr_ * dpr_; area > kMostCanvasPixels)
        dpr_ *= std::sqrt(kMostCanvasPixels / area);
    const float safe[4] = {safeTop, safeRight, safeBottom, safeLeft};
    for (int i = 0; i < 4; ++i)
        safe_[i] = std::isfinite(safe[i]) ? std::max(0.f, safe[i]) : 0;
    const int width = static_cast<int>(std::lround(cssWidth_ * dpr_));
    const int height = static_cast<int>(std::lround(cssHeight_ * dpr_));
    webdraw_resize(width, height, cssWidth_, cssHeight_);
    width_ = width;
    height_ = height;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // The whole canvas: the page lays the scene out at the canvas's own shape (the safe area is
    // the scene's to keep clear), so the layout fills it edge to edge.
    box_ = Fit(0, 0, w, h, box_.reference);
    mustDraw_ = true;
}

Vec2 WebRenderer::CssToLayout(float x, float y) const {
    if (box_.scale <= 0) return {0, 0};
    const float px = x * dpr_, py = y * dpr_;
    return {(px - box_.offsetX) / box_.scale, box_.reference.y - (py - box_.offsetY) / box_.scale};
}

bool WebRenderer::AssetsSettled() const {
    return sprites_.Settled();
}

int WebRenderer::TextId(const std::string& text) {
    if (auto it = textIds_.find(text); it != textIds_.end()) return it->second;
    const int id = static_cast<int>(textIds_.size());
    textIds_.emplace(text, id);
    webdraw_text(id, text.c_str());
    return id;
}

WebRenderer::Steadiness WebRenderer::Steady(const Image& image, const float* look) {
    if (!track_) return {}; // a screenshot is one still picture
    Seen& seen = seen_[&image];
    const bool last = seen.frame + 1 == frame_;
    const bool sameColour = last && std::equal(look, look + 3, seen.look);
    if (!last || !std::equal(look + 3, look + 5, seen.look + 3)) seen.sizeSince = frame_;
    std::copy(look, look + 5, seen.look);
    seen.frame = frame_;
    return {sameColour, frame_ - seen.sizeSince >= kSettleFrames};
}

void WebRenderer::BeginOp(float op) {
    current_.ops.push_back(static_cast<int>(current_.data.size()));
    current_.data.push_back(op);
    if (op == kOpImage || op == kOpText) current_.data.insert(current_.data.end(), kBounds, 0.f);
}

void WebRenderer::SetOpBounds(size_t at, const float* corners, int count, float grow) {
    float x0 = corners[0], y0 = corners[1], x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, corners[2 * i]), x1 = std::max(x1, corners[2 * i]);
        y0 = std::min(y0, corners[2 * i + 1]), y1 = std::max(y1, corners[2 * i + 1]);
    }
    float* b = current_.data.data() + at + 1;
    b[0] = std::floor(x0 - grow), b[1] = std::floor(y0 - grow);
    b[2] = std::ceil(x1 + grow), b[3] = std::ceil(y1 + grow);
}

bool WebRenderer::Dirty(float* rect, bool* whole) const {
    *whole = false;
    const Recording &now = current_, &before = last_;
    if (now.ops.size() != before.ops.size() ||
        !std::equal(now.data.begin(), now.data.begin() + kHeader, before.data.begin())) {
        *whole = true;
        return true;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const Recording& r, size_t at) {
        const float* d = r.data.data() + at;
        if (d[0] == kOpUnclip) return;
        const float* b = d + 1; // a clip's rectangle, or an op's bounds
        const float bx1 = d[0] == kOpClip ? b[0] + b[2] : b[2], by1 = d[0] == kOpClip ? b[1] + b[3] : b[3];
        x0 = std::min(x0, b[0]), y0 = std::min(y0, b[1]), x1 = std::max(x1, bx1), y1 = std::max(y1, by1);
    };
    const size_t n = now.ops.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t a = static_cast<size_t>(now.ops[i]), b = static_cast<size_t>(before.ops[i]);
        const size_t aEnd = i + 1 < n ? static_cast<size_t>(now.ops[i + 1]) : now.data.size();
        const size_t bEnd = i + 1 < n ? static_cast<size_t>(before.ops[i + 1]) : before.data.size();
        if (aEnd - a == bEnd - b &&
            std::equal(now.data.begin() + a, now.data.begin() + aEnd, before.data.begin() + b))
            continue;
        if (now.data[a] != before.data[b] || now.data[a] == kOpUnclip) {
            *whole = true;
            return true;
        }
        add(now, a);
        add(before, b);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    rect[0] = x0, rect[1] = y0, rect[2] = x1 - x0, rect[3] = y1 - y0;
    return true;
}

void WebRenderer::Record(const Scene& scene, const Box& box, int width, int height, bool track) {
    recordBox_ = &box;
    track_ = track;
    current_.data.clear();
    current_.ops.clear();
    current_.data.insert(current_.data.end(),
                         {static_cast<float>(width), static_cast<float>(height), box.offsetX, box.offsetY,
                          std::round(box.width), std::round(box.height)});
    if (const ViewObject* root = scene.Find(""); root && box.scale > 0) {
        const auto r = root->Resolve();
        const Frame rootFrame{r.toScreen, r.min, r.size};
        for (const auto& child : root->Children())
            DrawObject(*child, rootFrame, Paint{});
    }
    recordBox_ = &box_;
    track_ = true;
}

bool WebRenderer::Draw(const Scene& scene) {
    if (scene.ReferenceSize() != box_.reference) {
        box_.reference = scene.ReferenceSize();
        Resize(cssWidth_, cssHeight_, dpr_, safe_[0], safe_[1], safe_[2], safe_[3]);
    }
    if (textIds_.size() > kMostTexts) {
        textIds_.clear();
        webdraw_forget_texts();
        mustDraw_ = true; // ids now name other texts
    }
    const bool arrived = sprites_.Poll();
    if (const int generation = webdraw_generation(); generation != generation_) {
        generation_ = generation;
        mustDraw_ = true;
        if (webdraw_fonts_arrived()) {
            metricsIndex_ = 1 - metricsIndex_;
            metrics_[metricsIndex_] = WebFontMetrics{};
        }
    }

    Record(scene, box_, width_, height_, true);
    if (++frame_ % 60 == 0)
        std::erase_if(seen_, [this](const auto& s) { return s.second.frame + 1 < frame_; });

    float rect[4] = {0, 0, 0, 0};
    bool whole = mustDraw_ || arrived || !drawnOnce_;
    const bool changed = whole || Dirty(rect, &whole);
    if (changed) {
        // A redraw of most of the canvas costs no more drawn whole.
        if (whole || rect[2] * rect[3] > 0.5f * static_cast<float>(width_) * static_cast<float>(height_))
            rect[2] = rect[3] = 0;
        webdraw_frame(current_.data.data(), static_cast<int>(current_.data.size()), rect[0], rect[1], rect[2],
                      rect[3]);
        sprites_.EndFrame();
        mustDraw_ = false;
        drawnOnce_ = true;
    }
    std::swap(current_, last_);
    return changed;
}

std::string WebRenderer::ScreenshotPngBase64(const Scene& scene) {
    sprites_.Poll();
    const Vec2 ref = scene.ReferenceSize();
    const int width = static_cast<int>(std::lround(ref.x)), height = static_cast<int>(std::lround(ref.y));
    const Box box = Fit(0, 0, ref.x, ref.y, ref);
    // Recorded into the spare list: the next Draw still compares with what is on the canvas.
    Record(scene, box, width, height, false);
    const int length =
        webdraw_shot(current_.data.data(), static_cast<int>(current_.data.size()), width, height);
    std::string png(static_cast<size_t>(std::max(0, length)), '\0');
    if (length > 0) webdraw_take_shot(png.data(), length);
    return png;
}

void WebRenderer::DrawObject(const ViewObject& o, const Frame& parent, Paint paint) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    Look::Apply(o, paint.alpha, paint.shade);
    if (paint.alpha < Look::kInvisible) return; // nothing below can show

    const auto r = o.ResolveIn(parent.min, parent.size);
    const Frame f{parent.toScreen * r.toParent, r.min, r.size};

    const bool clips = o.GetComponent<ScrollView>() != nullptr;
    if (clips) {
        // The view's bounding box on the output.
        const Box& box = *recordBox_;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 c : {f.min, f.min + Vec2{f.size.x, 0}, f.min + Vec2{0, f.size.y}, f.min + f.size}) {
            const Vec2 l = f.toScreen.Apply(c);
            const float px = box.offsetX + l.x * box.scale,
                        py = box.offsetY + (box.reference.y - l.y) * box.scale;
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
        x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
        if (x1 <= x0 || y1 <= y0) return;
        BeginOp(kOpClip);
        current_.data.insert(current_.data.end(), {x0, y0, x1 - x0, y1 - y0});
    }

    if (const auto* image = o.GetComponent<Image>()) DrawImage(*image, f, paint);
    if (const auto* label = o.GetComponent<Label>()) DrawLabel(*label, f, paint);
    for (const auto& child : o.Children())
        DrawObject(*child, f, paint);

    if (clips) BeginOp(kOpUnclip);
}

void WebRenderer::PushTransform(const Frame& f, Vec2 lo, Vec2 hi) {
    const Box& box = *recordBox_;
    const Affine2& t = f.toScreen;
    const float s = box.scale;
    // (u, v) in the rectangle's own space is (lo.x + u, hi.y - v) in the frame.
    current_.data.insert(current_.data.end(),
                         {s * t.a, -s * t.b, -s * t.c, s * t.d,
                          box.offsetX + s * (t.a * lo.x + t.c * hi.y + t.tx),
                          box.offsetY + s * (box.reference.y - (t.b * lo.x + t.d * hi.y + t.ty))});
}

namespace {
// The device corners of the rectangle (u0, v0)-(u1, v1) under the transform at m.
void Corners(const float* m, float u0, float v0, float u1, float v1, float* out) {
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = m[0] * us[i] + m[2] * vs[i] + m[4];
        out[2 * i + 1] = m[1] * us[i] + m[3] * vs[i] + m[5];
    }
}
} // namespace

void WebRenderer::DrawImage(const Image& image, const Frame& f, const Paint& paint) {
    if (!image.enabled) return;
    const float alpha = Channel(image.color.a * paint.alpha);
    if (alpha == 0 || f.size.x <= 0 || f.size.y <= 0) return;
    if (image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount <= 0) return;

    const WebSpriteCache::Sprite* sprite = nullptr;
    if (!image.sprite.empty()) {
        sprite = &sprites_.Get(image.sprite);
        if (sprite->state == WebSpriteCache::State::Loading) return; // drawn once it arrives
        if (sprite->state == WebSpriteCache::State::Missing) sprite = nullptr;
    }

    Vec2 lo = f.min, hi = f.min + f.size;
    if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const float k = std::min(f.size.x / sprite->width, f.size.y / sprite->height);
        const Vec2 fit{sprite->width * k, sprite->height * k};
        lo = f.min + (f.size - fit) * 0.5f;
        hi = lo + fit;
    }
    const Vec2 size = hi - lo;
    const Vec2 px = AxisScale(f.toScreen, recordBox_->scale);

    const bool radial = image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount < 1;
    const bool sliced = !radial && sprite && image.sliceBorder > 0;
    const float border = std::min({image.sliceBorder, size.x / 2, size.y / 2});
    // A nine-slice corner is 3/8 of the sprite: rasterised so that it maps one to one.
    const Vec2 want =
        sliced ? Vec2{border * px.x * 8 / 3, border * px.y * 8 / 3} : Vec2{size.x * px.x, size.y * px.y};
    const float look[5] = {Channel(image.color.r * paint.shade), Channel(image.color.g * paint.shade),
                           Channel(image.color.b * paint.shade), RasterSide(want.x), RasterSide(want.y)};
    Vec2 raster{look[3], look[4]};
    bool steadyColour = false;
    if (sprite) {
        const Steadiness steady = Steady(image, look);
        steadyColour = steady.colour;
        if (!steady.size) raster = BucketSize(sprite->width, sprite->height, want);
    }

    const size_t at = current_.data.size();
    BeginOp(kOpImage);
    current_.data.push_back(sprite ? static_cast<float>(sprite->id) : -1.f);
    const size_t transform = current_.data.size();
    PushTransform(f, lo, hi);
    current_.data.insert(current_.data.end(),
                         {size.x, size.y, raster.x, raster.y, look[0], look[1], look[2], alpha / 255,
                          steadyColour ? 1.f : 0.f, radial ? kRadial : (sliced ? kSliced : kWhole),
                          sliced ? border : 0.f});
    float corners[8];
    Corners(current_.data.data() + transform, 0, 0, size.x, size.y, corners);
    SetOpBounds(at, corners, 4, 1);
    if (!radial) {
        current_.data.push_back(0);
        return;
    }

    constexpr float kPi = std::numbers::pi_v<float>;
    const float start = image.FillStartAngle();
    const float dir = image.FillDirection();
    const float sweep = image.FillSweep();
    // The fan's rim runs along the rectangle; its points are where the sweep starts and ends and
    // every corner between (the origins sit mid-edge, so corners come at odd eighths of a turn).
    const size_t countAt = current_.data.size();
    current_.data.push_back(0);
    int n = 0;
    auto point = [&](float u, float w) { // fractions of the rectangle from its lower left
        current_.data.push_back(u * size.x);
        current_.data.push_back((1 - w) * size.y);
        ++n;
    };
    auto rim = [&](float phi) {
        const float a = start + dir * phi;
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        point(0.5f + dx * t, 0.5f + dy * t);
    };
    point(0.5f, 0.5f);
    rim(0);
    for (float corner = kPi / 4; corner < sweep; corner += kPi / 2)
        rim(corner);
    rim(sweep);
    current_.data[countAt] = static_cast<float>(n);
}

void WebRenderer::DrawLabel(const Label& label, const Frame& f, const Paint& paint) {
    if (label.text.empty() || label.fontSize <= 0 || f.size.x <= 0 || f.size.y <= 0) return;
    const float alpha = Channel(label.color.a * paint.alpha);
    if (alpha == 0) return;
    const TextBlock& block = label.Layout(f.size, metrics_[metricsIndex_]);
    if (block.lines.empty() || block.fontSize <= 0) return;
    // A text that does not fit is cut at its box rather than drawn over its neighbours.
    constexpr float kSlack = 0.5f;
    const bool clip = block.cut || block.rectX < -kSlack || block.rectY < -kSlack ||
                      block.rectX + block.rectW > f.size.x + kSlack ||
                      block.rectY + block.rectH > f.size.y + kSlack;

    const size_t at = current_.data.size();
    BeginOp(kOpText);
    const size_t transform = current_.data.size();
    PushTransform(f, f.min, f.min + f.size);
    current_.data.insert(current_.data.end(),
                         {f.size.x, f.size.y, Channel(label.color.r * paint.shade),
                          Channel(label.color.g * paint.shade), Channel(label.color.b * paint.shade),
                          alpha / 255, block.fontSize, label.bold ? 1.f : 0.f, clip ? 1.f : 0.f});
    // Glyphs reach a little past their advances and line boxes.
    const float reach = block.fontSize * 0.3f;
    float corners[8];
    if (clip)
        Corners(current_.data.data() + transform, 0, 0, f.size.x, f.size.y, corners);
    else
        Corners(current_.data.data() + transform, std::min(0.f, block.rectX) - reach,
                std::min(0.f, block.rectY) - reach, std::max(f.size.x, block.rectX + block.rectW) + reach,
                std::max(f.size.y, block.rectY + block.rectH) + reach, corners);
    SetOpBounds(at, corners, 4, 1);
    const size_t countAt = current_.data.size();
    current_.data.push_back(0);
    int n = 0;
    for (const auto& line : block.lines) {
        if (line.text.empty()) continue;
        current_.data.insert(current_.data.end(), {line.rtl ? -static_cast<float>(TextId(line.text)) - 1
                                                            : static_cast<float>(TextId(line.text)),
                                                   line.x, line.top + block.ascent});
        ++n;
    }
    current_.data[countAt] = static_cast<float>(n);
}

} // namespace platform
