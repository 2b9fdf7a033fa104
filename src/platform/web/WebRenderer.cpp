/*
 * Turns a scene into a flat list of floats and hands it to the canvas code in the browser,
 * redrawing only what changed. Draw picks up arrived sprites and fonts, builds the draw list,
 * sends texts the canvas lacks, takes a moving picture off to the top layer, compares the rest
 * with the last list and serialises it if anything differs. Text ids, sprite ids and the last list
 * are kept between frames, so whatever makes them stale sets mustDraw_, which forces a full
 * redraw. A screenshot takes the same path through its own list, but shares the builder and the
 * text table.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// The canvas code is js/canvas.js (Module.quizCanvas).
// clang-format off
EM_JS(void, webdraw_init, (), { Module.quizCanvas.init(); });
EM_JS(void, webdraw_resize, (int width, int height, double cssWidth, double cssHeight),
      { Module.quizCanvas.resize(width, height, cssWidth, cssHeight); });
// Pointers arrive as byte addresses while HEAPF32 is indexed by 4-byte floats, hence the shift by
// 2: byte 4096 is element 1024. `count` is in floats, `n` in rectangles of four floats.
EM_JS(void, webdraw_frame, (const float* data, int count, const float* rects, int n),
      { Module.quizCanvas.frame(HEAPF32, data >> 2, count, rects >> 2, n); });
EM_JS(void, webdraw_top, (int id, const float* op), { Module.quizCanvas.top(id, HEAPF32, op >> 2); });
EM_JS(void, webdraw_top_hide, (), { Module.quizCanvas.hideTop(); });
EM_JS(int, webdraw_stale, (float* out, int most), { return Module.quizCanvas.takeStale(HEAPF32, out >> 2, most); });
EM_JS(int, webdraw_generation, (), { return Module.quizCanvas.generation(); });
EM_JS(int, webdraw_ready, (), { return Module.quizCanvas.ready() ? 1 : 0; });
EM_JS(int, webdraw_fonts_arrived, (), { return Module.quizCanvas.fontsArrived() ? 1 : 0; });
EM_JS(void, webdraw_text, (int id, const char* text), { Module.quizCanvas.setText(id, UTF8ToString(text)); });
EM_JS(void, webdraw_forget_texts, (), { Module.quizCanvas.forgetTexts(); });
EM_JS(int, webdraw_shot, (const float* data, int count, int width, int height),
      { return Module.quizCanvas.shot(HEAPF32, data >> 2, count, width, height); });
// `length` leaves out the terminator but stringToUTF8 counts it, so it is given one more; the
// caller's buffer must have room for length + 1 bytes.
EM_JS(void, webdraw_take_shot, (char* out, int length),
      { stringToUTF8(Module.quizCanvas.takeShot(), out, length + 1); });
// clang-format on

namespace platform {

namespace {
constexpr float kOpClip = 1, kOpUnclip = 2, kOpImage = 3, kOpText = 4;
constexpr float kMostCanvasPixels = 4096.f * 4096.f;
constexpr int kMostStale = 8;
} // namespace

WebRenderer::WebRenderer(std::string assetBase) : sprites_(std::move(assetBase)) {
    webdraw_init();
    data_.reserve(4096);
}

SpriteCatalog::Info WebRenderer::Sprite(const std::string& name) {
    const WebSpriteCache::Sprite& s = sprites_.Get(name);
    switch (s.state) {
    case WebSpriteCache::State::Loading:
        return {State::Loading, 0, 0};
    case WebSpriteCache::State::Ready:
        return {State::Ready, s.width, s.height};
    case WebSpriteCache::State::Missing:
        break;
    }
    return {};
}

// Lowers dpr_ itself rather than just the canvas size, so CssToLayout keeps agreeing with what is
// drawn. For example, 4096 x 4096 CSS px at dpr 2 is four times the limit, so dpr_ is multiplied
// by sqrt(1/4) and becomes 1. Sizes that are negative or not finite count as 0, and an unusable
// dpr as 1.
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
    // The whole canvas: the page lays the scene out at the canvas's own shape (the safe area is
    // the scene's to keep clear), so the layout fills it edge to edge.
    box_ = Letterbox::Fit(width_, height_, box_.reference);
    mustDraw_ = true;
}

void WebRenderer::HideTop() {
    topLayer_ = TopLayer{};
    webdraw_top_hide();
}

Vec2 WebRenderer::CssToLayout(float x, float y) const {
    // box_ was fitted in device pixels, so CSS px are scaled first: at dpr 2, (10, 20) becomes
    // (20, 40).
    return box_.ToLayout({x * dpr_, y * dpr_});
}

bool WebRenderer::PictureDrawn() const {
    return sprites_.AnyDrawn();
}

void WebRenderer::Prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        sprites_.Get(name, WebSpriteCache::When::Idle);
    // Must follow the loop: with nothing queued yet, the page would be told at once that the
    // sprites had come.
    sprites_.TellIdleLoaded();
}

bool WebRenderer::AssetsSettled() const {
    return sprites_.Settled();
}

// Texts come from builder_, so this has to run after Build and before the list is drawn. With 5
// texts sent and 7 in the table, only ids 5 and 6 go over; another table starts again from 0.
void WebRenderer::SendTexts(const DrawList& list) {
    if (list.textTable != sentTable_) {
        webdraw_forget_texts();
        sentTable_ = list.textTable;
        sentTexts_ = 0;
    }
    for (; sentTexts_ < builder_.TextCount(); ++sentTexts_)
        webdraw_text(sentTexts_, builder_.Text(sentTexts_).c_str());
}

int WebRenderer::CacheId(int sprite) {
    if (sprite < 0) return -1;
    const size_t at = static_cast<size_t>(sprite);
    // New places are filled with -1, meaning not looked up yet. The cache is asked by name only
    // the first time, and asked for now, which also hurries a sprite still waiting for the page to
    // be idle.
    if (spriteIds_.size() <= at) spriteIds_.resize(at + 1, -1);
    if (spriteIds_[at] < 0) spriteIds_[at] = sprites_.Get(builder_.SpriteName(sprite)).id;
    return spriteIds_[at];
}

void WebRenderer::ShowTop(const DrawList::Op& op) {
    const Affine2& t = op.transform;
    // Read by position on the other side: raster size, colour, alpha, the six transform values,
    // then size. The order here and in the canvas code has to change together.
    const float v[] = {op.raster.x,
                       op.raster.y,
                       static_cast<float>(op.r),
                       static_cast<float>(op.g),
                       static_cast<float>(op.b),
                       op.alpha,
                       t.a,
                       t.b,
                       t.c,
                       t.d,
                       t.tx,
                       t.ty,
                       op.size.x,
                       op.size.y};
    webdraw_top(CacheId(op.sprite), v);
}

// The stream has no separators: each op starts with its code, and variable parts are preceded by
// their count, so one value too many or too few shifts everything after it.
void WebRenderer::Serialise(const DrawList& list) {
    data_.clear();
    const DeviceRect& c = list.content;
    data_.insert(data_.end(), {static_cast<float>(list.width), static_cast<float>(list.height), c.x0, c.y0,
                               c.Width(), c.Height()});
    auto header = [this](float op, const DrawList::Op& o) {
        data_.insert(data_.end(), {op, o.bounds.x0, o.bounds.y0, o.bounds.x1, o.bounds.y1});
    };
    auto transform = [this](const Affine2& t) {
        data_.insert(data_.end(), {t.a, t.b, t.c, t.d, t.tx, t.ty});
    };
    for (const DrawList::Op& op : list.ops) {
        switch (op.kind) {
        case DrawList::Kind::Clip:
            // A clip goes as corner plus width and height, unlike the header of pictures and
            // texts, which carries two corners.
            data_.insert(data_.end(),
                         {kOpClip, op.bounds.x0, op.bounds.y0, op.bounds.Width(), op.bounds.Height()});
            break;
        case DrawList::Kind::Unclip:
            data_.push_back(kOpUnclip);
            break;
        case DrawList::Kind::Image: {
            header(kOpImage, op);
            data_.push_back(static_cast<float>(CacheId(op.sprite)));
            transform(op.transform);
            // A picture showing only a part of itself goes as one piece of a panel.
            const bool part = op.fill == DrawList::Fill::Whole && op.count == 1 &&
                              !list.quads[static_cast<size_t>(op.first)].Whole();
            const bool pieces = op.fill == DrawList::Fill::Sliced || part;
            // 0 is drawn whole, 1 is a list of quads, 2 is a radial outline of points; this tells
            // the reader what follows the count.
            const float kind = op.fill == DrawList::Fill::Radial ? 2.f : (pieces ? 1.f : 0.f);
            data_.insert(data_.end(),
                         {op.size.x, op.size.y, op.raster.x, op.raster.y, static_cast<float>(op.r),
                          static_cast<float>(op.g), static_cast<float>(op.b), op.alpha,
                          static_cast<float>((op.steadyColour ? 1 : 0) | (op.changingSize ? 2 : 0)), kind,
                          op.border});
            if (op.fill == DrawList::Fill::Radial) {
                data_.push_back(static_cast<float>(op.count));
                for (int i = 0; i < op.count; ++i) {
                    const Vec2 p = list.points[static_cast<size_t>(op.first + i)];
                    data_.insert(data_.end(), {p.x, p.y});
                }
            } else if (pieces) {
                data_.push_back(static_cast<float>(op.count));
                for (int i = 0; i < op.count; ++i) {
                    const DrawList::Quad& q = list.quads[static_cast<size_t>(op.first + i)];
                    data_.insert(data_.end(),
                                 {q.lo.x, q.lo.y, q.hi.x, q.hi.y, q.uv0.x, q.uv0.y, q.uv1.x, q.uv1.y});
                }
            } else {
                data_.push_back(0); // drawn whole over its rectangle
            }
            break;
        }
        case DrawList::Kind::Text:
            header(kOpText, op);
            transform(op.transform);
            data_.insert(data_.end(),
                         {op.size.x, op.size.y, static_cast<float>(op.r), static_cast<float>(op.g),
                          static_cast<float>(op.b), op.alpha, op.fontSize, op.bold ? 1.f : 0.f,
                          op.clipsText ? 1.f : 0.f, static_cast<float>(op.count)});
            for (int i = 0; i < op.count; ++i) {
                const DrawList::Line& l = list.lines[static_cast<size_t>(op.first + i)];
                // The sign carries the direction. Right-to-left text 0 goes as -1 and text 5 as
                // -6; the extra 1 is needed because -0 could not be told from 0.
                data_.insert(data_.end(),
                             {l.rtl ? -static_cast<float>(l.text) - 1 : static_cast<float>(l.text), l.x,
                              l.baseline, static_cast<float>(l.face)});
            }
            break;
        }
    }
}

bool WebRenderer::CanvasReady() {
    return webdraw_ready() != 0;
}

bool WebRenderer::Draw(const Scene& scene) {
    if (scene.ReferenceSize() != box_.reference) {
        // Set before Resize, which fits the box to box_.reference. Resize also sets mustDraw_, so
        // a new reference size redraws everything.
        box_.reference = scene.ReferenceSize();
        Resize(cssWidth_, cssHeight_, dpr_, safe_[0], safe_[1], safe_[2], safe_[3]);
    }
    sprites_.Poll(); // a sprite that arrived shows as an op that appeared
    if (const int generation = webdraw_generation(); generation != generation_) {
        generation_ = generation;
        mustDraw_ = true;
        if (webdraw_fonts_arrived()) {
            // Switches to the other set instead of emptying the current one, so labels see
            // different metrics and are laid out again.
            metricsIndex_ = 1 - metricsIndex_;
            metrics_[metricsIndex_] = WebFontMetrics{};
        }
    }

    DrawList& list = lists_[0];
    builder_.Build(scene, box_, width_, height_, *this, metrics_[metricsIndex_], true, list);
    // Has to be checked before SendTexts, which updates sentTable_ and would hide the change.
    if (list.textTable != sentTable_) mustDraw_ = true; // ids now name other texts
    SendTexts(list);
    // A large picture moving over the rest is shown on the page's top layer: the canvas under it
    // is not drawn again while it moves.
    const bool wasTop = topLayer_.On();
    DrawList::Op top;
    // The picture is removed before the compare and before serialising, so its movement never
    // counts as a change to the canvas. The list kept for the next frame lacks it too, so when it
    // returns to the canvas it shows up as a new op.
    const bool onTop = topLayer_.Frame(list);
    if (onTop) {
        top = list.ops.back();
        list.ops.pop_back();
    }

    // The browser keeps its pictures to itself: only plain colours are known to cover.
    const ChangeTracker::Solid solid;
    bool changed = true;
    lastShare_ = 0;
    // `changed` with an empty changed_ means the whole canvas. That is the state a forced redraw
    // leaves here.
    if (mustDraw_)
        changed_.clear();
    else
        changed = ChangeTracker::Difference(list, lists_[1], solid, &changed_);
    // Drawn from a stand-in while its own picture was made between frames: drawn again now.
    float stale[4 * kMostStale];
    // The stale areas are fetched in any case, but added only if a full redraw is not already due:
    // adding them to an empty changed_ would shrink that redraw to just those areas.
    if (const int n = webdraw_stale(stale, kMostStale); n > 0 && !(changed && changed_.empty())) {
        if (!changed) changed_.clear();
        for (int i = 0; i < n; ++i)
            changed_.push_back({stale[4 * i], stale[4 * i + 1], stale[4 * i + 2], stale[4 * i + 3]});
        changed = true;
    }
    if (changed) {
        rects_.clear();
        const DeviceRect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
        for (const DeviceRect& r : changed_)
            if (const DeviceRect in = r.Intersect(whole); !in.Empty())
                rects_.insert(rects_.end(), {in.x0, in.y0, in.Width(), in.Height()});
        // Every change lies off the canvas. An empty list would mean redrawing all of it, so one
        // rectangle of no area is sent instead.
        if (!changed_.empty() && rects_.empty()) rects_.insert(rects_.end(), {0, 0, 0, 0});
        float area = 0;
        for (size_t i = 0; i + 3 < rects_.size(); i += 4)
            area += rects_[i + 2] * rects_[i + 3];
        // Overlapping rectangles are counted twice, hence the cap at 1; the lower bound of 1
        // avoids dividing by zero on an empty canvas. One 100 x 50 rectangle on a 1000 x 500
        // canvas gives 0.01.
        lastShare_ =
            changed_.empty() ? 1.f : std::min(1.f, area / std::max(1.f, whole.Width() * whole.Height()));
        Serialise(list);
        webdraw_frame(data_.data(), static_cast<int>(data_.size()), rects_.data(),
                      static_cast<int>(rects_.size() / 4));
        // Called only when the canvas is drawn, so rasterised copies age by drawn frames and an
        // idle screen does not lose its own.
        sprites_.EndFrame();
        mustDraw_ = false;
    }
    if (onTop)
        ShowTop(top);
    else if (wasTop)
        webdraw_top_hide(); // drawn on the canvas again, this frame
    // This frame's list becomes the one to compare with, also when nothing was drawn, and the
    // older one is reused for the next build.
    std::swap(lists_[0], lists_[1]);
    return changed || onTop;
}

std::string WebRenderer::ScreenshotPngBase64(const Scene& scene) {
    sprites_.Poll();
    const Vec2 ref = scene.ReferenceSize();
    // The canvas is as large as the reference size, one pixel per layout unit, whatever the
    // window's size or dpr.
    const int width = static_cast<int>(std::lround(ref.x)), height = static_cast<int>(std::lround(ref.y));
    const Letterbox box = Letterbox::Fit(width, height, ref);
    // Its own list: the next Draw still compares with what is on the canvas.
    builder_.Build(scene, box, width, height, *this, metrics_[metricsIndex_], false, shotList_);
    // SendTexts is about to record the new table, so the next Draw could not notice that the ids
    // changed; the flag carries that over.
    if (shotList_.textTable != sentTable_) mustDraw_ = true;
    SendTexts(shotList_);
    Serialise(shotList_);
    // Done in two calls: the first draws and returns the length, so the string can be sized before
    // the second copies into it. A length of 0 or less gives an empty string.
    const int length = webdraw_shot(data_.data(), static_cast<int>(data_.size()), width, height);
    std::string png(static_cast<size_t>(std::max(0, length)), '\0');
    if (length > 0) webdraw_take_shot(png.data(), length);
    return png;
}

} // namespace platform
