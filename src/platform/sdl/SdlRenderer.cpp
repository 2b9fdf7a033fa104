#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/sdl/ReadableTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Look.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(Color c, const float shade, const float alpha) {
    return {Channel(c.r * shade), Channel(c.g * shade), Channel(c.b * shade), Channel(c.a * alpha)};
}

// Pixels per layout unit along the frame's local x and y axes.
Vec2 AxisScale(const Affine2& t, float boxScale) {
    return {std::hypot(t.a, t.b) * boxScale, std::hypot(t.c, t.d) * boxScale};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const ResourceStore& resources, const std::string& cacheDir)
    : renderer_(renderer), sprites_(renderer, resources),
      texts_(renderer, resources, cacheDir.empty() ? cacheDir : cacheDir + "/font-cache") {
    if (!cacheDir.empty()) sprites_.SetDiskCache(cacheDir + "/sprite-cache");
}

bool SdlRenderer::Recording::SameBatch(size_t i, const Recording& o, size_t j) const {
    const Batch &a = batches[i], &b = o.batches[j];
    const auto look = [](const Batch& x) { return x.untinted ? x.untinted : x.texture; };
    return look(a) == look(b) && SDL_RectEquals(&a.clip, &b.clip) && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount &&
           std::memcmp(vertices.data() + a.firstVertex, o.vertices.data() + b.firstVertex,
                       static_cast<size_t>(a.vertexCount) * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(indices.data() + a.firstIndex, o.indices.data() + b.firstIndex,
                       static_cast<size_t>(a.indexCount) * sizeof(int)) == 0;
}

bool SdlRenderer::Covers(const Recording& rec, size_t i, const SDL_Rect& r) const {
    if (r.w <= 0 || r.h <= 0) return true;
    const Batch& b = rec.batches[i];
    const std::vector<SDL_Vertex>& vertices = rec.vertices;
    const std::vector<int>& indices = rec.indices;
    SDL_Rect inClip{};
    if (!SDL_IntersectRect(&b.clip, &r, &inClip) || !SDL_RectEquals(&inClip, &r)) return false;
    if (b.vertexCount % 4 != 0 || b.indexCount != b.vertexCount / 4 * 6) return false;
    for (int q = 0; q < b.vertexCount; q += 4) {
        const SDL_Vertex* v = vertices.data() + b.firstVertex + q;
        // An unrotated quad over its whole picture; a pixel's margin kept for edge rounding.
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
            continue;
        bool inside = true;
        for (int k = 0; k < 4; ++k)
            inside = inside && v[k].tex_coord.x >= 0 && v[k].tex_coord.x <= 1 && v[k].tex_coord.y >= 0 &&
                     v[k].tex_coord.y <= 1;
        if (!inside) continue;
        const float x0 = std::min(v[0].position.x, v[2].position.x),
                    x1 = std::max(v[0].position.x, v[2].position.x);
        const float y0 = std::min(v[0].position.y, v[2].position.y),
                    y1 = std::max(v[0].position.y, v[2].position.y);
        if (x0 + 1 <= r.x && y0 + 1 <= r.y && x1 - 1 >= r.x + r.w && y1 - 1 >= r.y + r.h) {
            const int* idx = indices.data() + b.firstIndex + q / 4 * 6;
            constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
            bool pattern = true;
            for (int k = 0; k < 6; ++k)
                pattern = pattern && idx[k] - idx[0] == kPattern[k];
            if (pattern && idx[0] == q &&
                (b.opaque || (compositor_ && b.texture && DrawnAsQuads(rec, b) &&
                              (b.untinted || v[0].color.a == 255) && Solid(b.texture, v))))
                return true;
        }
    }
    return false;
}

bool SdlRenderer::DrawnAsQuads(const Recording& rec, const Batch& b) {
    for (int q = 0; q < b.vertexCount; q += 4) {
        const SDL_Vertex* v = rec.vertices.data() + b.firstVertex + q;
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x ||
            v[0].tex_coord.y != v[1].tex_coord.y || v[2].tex_coord.y != v[3].tex_coord.y ||
            v[0].tex_coord.x != v[3].tex_coord.x || v[1].tex_coord.x != v[2].tex_coord.x)
            return false;
        for (int k = 1; k < 4; ++k)
            if (std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
        const int* idx = rec.indices.data() + b.firstIndex + q / 4 * 6;
        constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k)
            if (idx[k] != q + kPattern[k]) return false;
    }
    return true;
}

bool SdlRenderer::Solid(SDL_Texture* texture, const SDL_Vertex* v) {
    SoftwareCompositor::Picture p;
    if (!ReadableTexture::Lock(texture, &p)) return false;
    // The texels the compositor samples for this quad: its own part of the picture.
    auto span = [](float a, float b, int n) {
        const int lo = std::clamp(static_cast<int>(std::lround(std::min(a, b) * n)), 0, n - 1);
        const int hi = std::clamp(static_cast<int>(std::lround(std::max(a, b) * n)) - 1, lo, n - 1);
        return std::pair{lo, hi};
    };
    const auto [left, right] = span(v[0].tex_coord.x, v[2].tex_coord.x, p.width);
    const auto [top, bottom] = span(v[0].tex_coord.y, v[2].tex_coord.y, p.height);
    bool solid = p.pixels && p.width > 0 && p.height > 0;
    for (int y = top; solid && y <= bottom; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(p.pixels + static_cast<std::ptrdiff_t>(y) * p.pitch);
        for (int x = left; x <= right; ++x)
            if ((row[x] >> 24) != 255) {
                solid = false;
                break;
            }
    }
    SDL_UnlockTexture(texture);
    return solid;
}

bool SdlRenderer::Difference(const Recording& now, const Recording& before,
                             std::vector<SDL_Rect>* out) const {
    out->clear();
    if (now.width != before.width || now.height != before.height ||
        !SDL_RectEquals(&now.content, &before.content)) {
        out->push_back({0, 0, now.width, now.height});
        return true;
    }
    constexpr int kMostRects = 8;
    constexpr int kNear = 16; // pixels: closer rectangles are drawn as one
    const size_t n = now.batches.size(), m = before.batches.size();
    std::vector<bool> same;
    if (n == m)
        for (size_t i = 0; i < n; ++i)
            same.push_back(now.SameBatch(i, before, i));
    // A change wholly under an opaque quad that is drawn later, the same in both, shows nowhere.
    auto hidden = [&](const SDL_Rect& r, size_t i) {
        for (size_t j = i + 1; j < same.size(); ++j)
            if (same[j] && Covers(now, j, r)) return true;
        return false;
    };
    auto add = [out](const Batch& b) {
        SDL_Rect r{};
        if (!SDL_IntersectRect(&b.bounds, &b.clip, &r)) return;
        // Merge with every rectangle it touches or nearly touches, until none is left to merge.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out->size(); ++i) {
                const SDL_Rect& o = (*out)[i];
                const SDL_Rect grown{o.x - kNear, o.y - kNear, o.w + 2 * kNear, o.h + 2 * kNear};
                if (!SDL_HasIntersection(&grown, &r)) continue;
                SDL_UnionRect(&o, &r, &r);
                out->erase(out->begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        if (static_cast<int>(out->size()) == kMostRects) {
            for (const SDL_Rect& o : *out)
                SDL_UnionRect(&o, &r, &r);
            out->clear();
        }
        out->push_back(r);
    };
    auto seen = [](const Batch& b) {
        SDL_Rect r{};
        return SDL_IntersectRect(&b.bounds, &b.clip, &r) ? r : SDL_Rect{};
    };
    if (n == m) {
        // The usual case: the same things drawn, some of them moved, faded or retextured.
        for (size_t i = 0; i < n; ++i) {
            if (same[i]) continue;
            if (!hidden(seen(now.batches[i]), i)) add(now.batches[i]);
            if (!hidden(seen(before.batches[i]), i)) add(before.batches[i]);
        }
    } else {
        // Something appeared or went: everything between the common start and end.
        size_t head = 0;
        while (head < n && head < m && now.SameBatch(head, before, head))
            ++head;
        size_t tail = 0;
        while (tail < n - head && tail < m - head && now.SameBatch(n - 1 - tail, before, m - 1 - tail))
            ++tail;
        for (size_t i = head; i < n - tail; ++i)
            add(now.batches[i]);
        for (size_t i = head; i < m - tail; ++i)
            add(before.batches[i]);
    }
    return !out->empty();
}

bool SdlRenderer::Draw(const Scene& scene, bool force) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::Fit(w, h, scene.ReferenceSize());

    current_.width = w;
    current_.height = h;
    current_.content = {static_cast<int>(box_.offsetX), static_cast<int>(box_.offsetY),
                        static_cast<int>(std::lround(box_.width)),
                        static_cast<int>(std::lround(box_.height))};
    current_.vertices.clear();
    current_.indices.clear();
    current_.batches.clear();
    if (const ViewObject* root = scene.Find(""); root && box_.scale > 0) {
        const auto r = root->Resolve();
        const Frame rootFrame{r.toScreen, r.min, r.size};
        Paint paint;
        paint.clip = current_.content;
        if (SetClip(paint.clip))
            for (const auto& child : root->Children())
                DrawObject(*child, rootFrame, paint);
    }
    sprites_.EndFrame();
    texts_.EndFrame();
    if (++frame_ % 60 == 0)
        std::erase_if(seen_, [this](const auto& s) { return s.second.frame + 1 < frame_; });

    // Textures in an unchanged recording are still alive: the caches keep what was drawn last.
    const SDL_Rect whole{0, 0, w, h};
    bool changed = true;
    if (!force && drawnOnce_) changed = Difference(current_, last_, &areas_);
    if (changed) {
        if (force || !drawnOnce_ || !keepsPixels_) {
            areas_.clear();
            areas_.push_back(whole);
        }
        for (const SDL_Rect& area : areas_)
            Replay(current_, area);
        std::swap(drawn_, areas_);
    }
    std::swap(current_, last_);
    drawnOnce_ = true;
    return changed;
}

void SdlRenderer::SetTarget(SDL_Surface* target) {
    if (SoftwareCompositor::CanDrawInto(target)) {
        if (!compositor_ || &compositor_->Target() != target) compositor_.emplace(*target);
    } else
        compositor_.reset();
}

void SdlRenderer::Replay(const Recording& r, const SDL_Rect& area) {
    SDL_Rect content{};
    const bool hasContent = SDL_IntersectRect(&r.content, &area, &content);
    if (compositor_) {
        compositor_->Fill(area, kBarColor);
        if (hasContent) compositor_->Fill(content, {0, 0, 0, 255});
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &r.content);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        queued_ = true;
    }
    // (Nothing is queued in SDL when the compositor draws it all: running SDL's queue costs
    // allocations even for a clip rectangle.)
    bool throughSdl = !compositor_;
    SDL_Rect clip{}, touched{};
    for (const Batch& b : r.batches) {
        if (!SDL_IntersectRect(&b.clip, &area, &clip) || !SDL_IntersectRect(&b.bounds, &clip, &touched))
            continue;
        const SDL_Vertex* vertices = r.vertices.data() + b.firstVertex;
        if (b.untinted) {
            white_.assign(vertices, vertices + b.vertexCount);
            for (SDL_Vertex& v : white_)
                v.color = {255, 255, 255, 255};
            vertices = white_.data();
        }
        const int* indices = r.indices.data() + b.firstIndex;
        if (compositor_ && DrawDirect(b, vertices, indices, clip)) continue;
        throughSdl = true;
        SDL_RenderSetClipRect(renderer_, &clip);
        // A copy costs a fraction of a blend, and a full-screen background is drawn whole.
        if (b.opaque) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, b.texture, vertices, b.vertexCount, indices, b.indexCount);
        if (b.opaque) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        queued_ = true;
    }
    if (throughSdl) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::DrawDirect(const Batch& b, const SDL_Vertex* vertices, const int* indices,
                             const SDL_Rect& clip) {
    SoftwareCompositor::Picture picture;
    if (b.texture && !ReadableTexture::Lock(b.texture, &picture)) return false;
    picture.opaque = b.opaque;
    if (queued_) SDL_RenderFlush(renderer_);
    queued_ = false;
    const bool drawn = compositor_->DrawQuads(b.texture ? &picture : nullptr, vertices, b.vertexCount,
                                              indices, b.indexCount, clip);
    if (b.texture) SDL_UnlockTexture(b.texture);
    return drawn;
}

bool SdlRenderer::Steady(const Image& image, SDL_Color color) {
    Seen& seen = seen_[&image];
    const bool same = seen.frame + 1 == frame_ && seen.color.r == color.r && seen.color.g == color.g &&
                      seen.color.b == color.b && seen.color.a == color.a;
    seen = {color, frame_};
    return same;
}

bool SdlRenderer::SetClip(const SDL_Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) return false;
    clip_ = clip;
    return true;
}

void SdlRenderer::DrawObject(const ViewObject& o, const Frame& parent, Paint paint) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    Look::Apply(o, paint.alpha, paint.shade);
    if (paint.alpha < Look::kInvisible) return; // nothing below can show

    const auto r = o.ResolveIn(parent.min, parent.size);
    const Frame f{parent.toScreen * r.toParent, r.min, r.size};

    const SDL_Rect outerClip = paint.clip;
    const bool clips = o.GetComponent<ScrollView>() != nullptr;
    if (clips) {
        // The view's bounding box on screen.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 c : {f.min, f.min + Vec2{f.size.x, 0}, f.min + Vec2{0, f.size.y}, f.min + f.size}) {
            const Vec2 p = box_.ToPixels(f.toScreen.Apply(c));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const SDL_Rect view{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                            static_cast<int>(std::lround(x1) - std::lround(x0)),
                            static_cast<int>(std::lround(y1) - std::lround(y0))};
        paint.clip = Intersect(outerClip, view);
        if (!SetClip(paint.clip)) {
            SetClip(outerClip);
            return;
        }
    }

    if (const auto* image = o.GetComponent<Image>()) DrawImage(*image, f, paint);
    if (const auto* label = o.GetComponent<Label>()) DrawLabel(*label, f, paint);
    for (const auto& child : o.Children())
        DrawObject(*child, f, paint);

    if (clips) SetClip(outerClip);
}

SDL_Vertex SdlRenderer::Vertex(const Frame& f, Vec2 local, SDL_FPoint uv, SDL_Color color) const {
    const Vec2 p = box_.ToPixels(f.toScreen.Apply(local));
    return {{p.x, p.y}, color, uv};
}

void SdlRenderer::AddQuad(const Frame& f, Vec2 lo, Vec2 hi, float u0, float v0, float u1, float v1,
                          SDL_Color color) {
    // lo is the local lower-left corner, which shows the texture's bottom (v1).
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(Vertex(f, {lo.x, hi.y}, {u0, v0}, color));
    vertices_.push_back(Vertex(f, {hi.x, hi.y}, {u1, v0}, color));
    vertices_.push_back(Vertex(f, {hi.x, lo.y}, {u1, v1}, color));
    vertices_.push_back(Vertex(f, {lo.x, lo.y}, {u0, v1}, color));
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

void SdlRenderer::Flush(SDL_Texture* texture, SDL_Texture* untinted, bool opaque) {
    if (!indices_.empty()) {
        Batch b;
        b.texture = texture;
        b.untinted = untinted;
        b.opaque = opaque && texture;
        b.clip = clip_;
        b.firstVertex = static_cast<int>(current_.vertices.size());
        b.vertexCount = static_cast<int>(vertices_.size());
        b.firstIndex = static_cast<int>(current_.indices.size());
        b.indexCount = static_cast<int>(indices_.size());
        float x0 = vertices_[0].position.x, y0 = vertices_[0].position.y, x1 = x0, y1 = y0;
        for (const SDL_Vertex& v : vertices_) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        // A pixel more on every side for filtering.
        const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
        b.bounds = {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                    static_cast<int>(std::ceil(y1)) + 1 - top};
        current_.batches.push_back(b);
        current_.vertices.insert(current_.vertices.end(), vertices_.begin(), vertices_.end());
        current_.indices.insert(current_.indices.end(), indices_.begin(), indices_.end());
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::DrawImage(const Image& image, const Frame& f, const Paint& paint) {
    if (!image.enabled) return;
    const SDL_Color color = ToSdl(image.color, paint.shade, paint.alpha);
    if (color.a == 0 || f.size.x <= 0 || f.size.y <= 0) return;
    if (image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount <= 0) return;

    Vec2 lo = f.min, hi = f.min + f.size;
    const Vec2 px = AxisScale(f.toScreen, box_.scale);
    if (image.preserveAspect && !image.sprite.empty()) {
        const auto [nw, nh] = sprites_.NaturalSize(image.sprite);
        if (nw > 0 && nh > 0) {
            const float k = std::min(f.size.x / nw, f.size.y / nh);
            const Vec2 fit{nw * k, nh * k};
            lo = f.min + (f.size - fit) * 0.5f;
            hi = lo + fit;
        }
    }
    const Vec2 size = hi - lo;

    const bool sliced = image.sliceBorder > 0 && image.fillMethod == Image::FillMethod::Simple;
    const float border = std::min({image.sliceBorder, size.x / 2, size.y / 2});
    SdlSpriteCache::Texture tex;
    if (!image.sprite.empty()) {
        // A nine-slice corner is 3/8 of the sprite: rasterise so that it maps one to one.
        const Vec2 want =
            sliced ? Vec2{border * px.x * 8 / 3, border * px.y * 8 / 3} : Vec2{size.x * px.x, size.y * px.y};
        // A steady colour comes baked into the texture (drawn in white when replayed); one that
        // changes is modulated.
        tex = Steady(image, color) ? sprites_.GetTinted(image.sprite, want.x, want.y, color)
                                   : sprites_.Get(image.sprite, want.x, want.y);
    }

    if (image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount < 1) {
        DrawRadial(tex, f, lo, hi, color, image);
        return;
    }
    if (sliced && tex.texture) {
        const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
        const float ys[4] = {hi.y, hi.y - border, lo.y + border, lo.y}; // top to bottom, as v grows
        const float uv[4] = {0, 3.f / 8, 5.f / 8, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                AddQuad(f, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, uv[col], uv[row], uv[col + 1],
                        uv[row + 1], color);
        // The software rasteriser leaves a hairline between quads that meet off the pixel grid:
        // an unrotated panel puts its nine pieces on whole pixels.
        if (std::fabs(f.toScreen.b) < 1e-5f && std::fabs(f.toScreen.c) < 1e-5f)
            for (SDL_Vertex& v : vertices_) {
                v.position.x = std::round(v.position.x);
                v.position.y = std::round(v.position.y);
            }
    } else {
        AddQuad(f, lo, hi, 0, 0, 1, 1, color);
        if (tex.texture) SnapToTexture(f, tex.width, tex.height);
    }
    Flush(tex.texture, tex.untinted, tex.opaque && color.a == 255);
}

void SdlRenderer::SnapToTexture(const Frame& f, int width, int height) {
    // An unrotated quad within a pixel or so of its texture's size is drawn one to one, on whole
    // pixels: sharp, and a plain copy rather than a scaled one.
    if (std::fabs(f.toScreen.b) > 1e-5f || std::fabs(f.toScreen.c) > 1e-5f) return;
    float x0 = vertices_[0].position.x, y0 = vertices_[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices_) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    if (std::fabs(x1 - x0 - width) > 1.5f || std::fabs(y1 - y0 - height) > 1.5f) return;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float left = std::round(cx - width / 2.f), top = std::round(cy - height / 2.f);
    for (SDL_Vertex& v : vertices_) {
        v.position.x = v.position.x < cx ? left : left + width;
        v.position.y = v.position.y < cy ? top : top + height;
    }
}

void SdlRenderer::DrawRadial(const SdlSpriteCache::Texture& texture, const Frame& f, Vec2 lo, Vec2 hi,
                             SDL_Color color, const Image& image) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float start = image.FillStartAngle();
    const float dir = image.FillDirection();
    const float sweep = image.FillSweep();
    const Vec2 size = hi - lo;

    // The fan's rim runs along the rectangle; its points are where the sweep starts and ends and
    // every corner between (the origins sit mid-edge, so corners come at odd eighths of a turn).
    auto rim = [&](float phi) {
        const float a = start + dir * phi;
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        const float u = 0.5f + dx * t, w = 0.5f + dy * t;
        return Vertex(f, {lo.x + u * size.x, lo.y + w * size.y}, {u, 1 - w}, color);
    };
    vertices_.push_back(Vertex(f, lo + size * 0.5f, {0.5f, 0.5f}, color));
    vertices_.push_back(rim(0));
    for (float corner = kPi / 4; corner < sweep; corner += kPi / 2)
        vertices_.push_back(rim(corner));
    vertices_.push_back(rim(sweep));
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    Flush(texture.texture, texture.untinted);
}

void SdlRenderer::DrawLabel(const Label& label, const Frame& f, const Paint& paint) {
    if (label.text.empty() || label.fontSize <= 0) return;
    const SDL_Color color = ToSdl(label.color, paint.shade, paint.alpha);
    if (color.a == 0) return;
    // The engine lays the text out in layout units; each line is drawn run by run where it says.
    const TextBlock& block = label.Layout(f.size, texts_.Metrics());
    if (block.lines.empty()) return;
    // Text is rasterised at the letterbox scale; the object's own scale and rotation are applied
    // when drawing, so a label in a scale tween keeps its textures.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(block.fontSize * box_.scale)), 1,
                                     SdlTextCache::kMaxPixelSize);
    const float unitsPerPixel = block.fontSize / static_cast<float>(pixelSize);
    const bool upright = std::fabs(f.toScreen.b) < 1e-5f && std::fabs(f.toScreen.c) < 1e-5f;
    const float boxTop = f.min.y + f.size.y; // layout y grows upwards, the block's downwards
    for (const TextBlock::Line& line : block.lines) {
        if (line.text.empty()) continue;
        float x = f.min.x + line.x;
        const float baseline = boxTop - line.top - block.ascent;
        for (const auto& placed : texts_.Line(line.text, label.bold, line.rtl)) {
            const auto text = texts_.Get(placed.run, label.bold, pixelSize);
            if (text.texture) {
                const float k = text.scale * unitsPerPixel;
                const Vec2 size{static_cast<float>(text.width) * k, static_cast<float>(text.height) * k};
                const Vec2 lo{x, baseline + text.ascent * k - size.y};
                AddQuad(f, lo, lo + size, 0, 0, 1, 1,
                        text.colour ? SDL_Color{255, 255, 255, color.a} : color);
                // Unrotated text lands on whole pixels, so it stays sharp.
                if (upright && text.scale == 1) {
                    const float dx = std::round(vertices_[0].position.x) - vertices_[0].position.x;
                    const float dy = std::round(vertices_[0].position.y) - vertices_[0].position.y;
                    for (auto& v : vertices_)
                        v.position.x += dx, v.position.y += dy;
                }
                Flush(text.texture);
            }
            x += placed.unitAdvance * block.fontSize;
        }
    }
}

} // namespace platform
