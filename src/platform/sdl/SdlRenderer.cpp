#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ReadableTexture.h"

namespace platform {

namespace {
SDL_Rect ToSdl(const DeviceRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x0)), y0 = static_cast<int>(std::floor(r.y0));
    return {x0, y0, static_cast<int>(std::ceil(r.x1)) - x0, static_cast<int>(std::ceil(r.y1)) - y0};
}

bool Upright(const Affine2& t) {
    return std::fabs(t.b) < 1e-5f && std::fabs(t.c) < 1e-5f;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const ResourceStore& resources, const std::string& cacheDir)
    : renderer_(renderer), sprites_(renderer, resources),
      texts_(renderer, resources, cacheDir.empty() ? cacheDir : cacheDir + "/font-cache"),
      solid_([this](const DrawList&, const DrawList::Op& op, const DrawList::Quad& q) {
          return SolidPiece(op, q);
      }) {
    if (!cacheDir.empty()) sprites_.SetDiskCache(cacheDir + "/sprite-cache");
}

SpriteCatalog::Info SdlRenderer::Sprite(const std::string& name) {
    const auto [w, h] = sprites_.NaturalSize(name);
    if (w <= 0 || h <= 0) return {};
    return {State::Ready, static_cast<float>(w), static_cast<float>(h)};
}

SdlSpriteCache::Texture SdlRenderer::TextureOf(const DrawList::Op& op) {
    const std::string& name = builder_.SpriteName(op.sprite);
    // A steady colour and opacity come baked into the texture (drawn in white when replayed);
    // one that changes is modulated.
    if (op.steadyColour && op.steadyAlpha)
        return sprites_.GetTinted(name, op.raster.x, op.raster.y,
                                  {op.r, op.g, op.b, static_cast<Uint8>(std::lround(op.alpha * 255))},
                                  op.changingSize);
    return sprites_.Get(name, op.raster.x, op.raster.y, op.changingSize);
}

bool SdlRenderer::SolidPiece(const DrawList::Op& op, const DrawList::Quad& quad) {
    const SdlSpriteCache::Texture tex =
        sprites_.Get(builder_.SpriteName(op.sprite), op.raster.x, op.raster.y);
    if (!tex.texture) return false;
    if (tex.opaque) return true;
    // Only what the compositor draws is known to come out solid where its texels are.
    if (!compositor_) return false;
    SDL_Vertex v[4]{};
    v[0].tex_coord = {quad.uv0.x, quad.uv0.y};
    v[2].tex_coord = {quad.uv1.x, quad.uv1.y};
    return Solid(tex.texture, v);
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

bool SdlRenderer::Draw(const Scene& scene, bool force) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::Fit(w, h, scene.ReferenceSize());
    DrawList& list = lists_[0];
    builder_.Build(scene, box_, w, h, *this, texts_.Metrics(), true, list);

    const SDL_Rect whole{0, 0, w, h};
    bool changed = true;
    if (!force && drawnOnce_) changed = ChangeTracker::Difference(list, lists_[1], solid_, &changed_);
    if (changed) {
        areas_.clear();
        if (force || !drawnOnce_ || !keepsPixels_)
            areas_.push_back(whole);
        else
            for (const DeviceRect& r : changed_) {
                SDL_Rect area = ToSdl(r), inside{};
                if (SDL_IntersectRect(&area, &whole, &inside)) areas_.push_back(inside);
            }
        Convert(list, areas_);
        for (const SDL_Rect& area : areas_)
            Replay(recording_, area);
        std::swap(drawn_, areas_);
        // Textures of an unchanged frame are still alive: the caches keep what was drawn last.
        sprites_.EndFrame();
        texts_.EndFrame();
    }
    std::swap(lists_[0], lists_[1]);
    drawnOnce_ = true;
    return changed;
}

void SdlRenderer::Convert(const DrawList& list, const std::vector<SDL_Rect>& areas) {
    recording_.content = ToSdl(list.content);
    recording_.vertices.clear();
    recording_.indices.clear();
    recording_.batches.clear();
    for (size_t i = 0; i < list.ops.size(); ++i) {
        const DrawList::Op& op = list.ops[i];
        if (op.kind != DrawList::Kind::Image && op.kind != DrawList::Kind::Text) continue;
        const SDL_Rect seen = ToSdl(list.Seen(i));
        if (std::none_of(areas.begin(), areas.end(),
                         [&seen](const SDL_Rect& a) { return SDL_HasIntersection(&a, &seen); }))
            continue;
        if (op.kind == DrawList::Kind::Image)
            ConvertImage(list, op);
        else
            ConvertText(list, op);
    }
}

void SdlRenderer::AddQuad(const Affine2& t, Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, SDL_Color color) {
    // Clockwise from the top left of the own-space rectangle.
    const int base = static_cast<int>(vertices_.size());
    auto vertex = [&](Vec2 p, Vec2 uv) {
        const Vec2 d = t.Apply(p);
        vertices_.push_back({{d.x, d.y}, color, {uv.x, uv.y}});
    };
    vertex(lo, uv0);
    vertex({hi.x, lo.y}, {uv1.x, uv0.y});
    vertex(hi, uv1);
    vertex({lo.x, hi.y}, {uv0.x, uv1.y});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

void SdlRenderer::Flush(const SDL_Rect& clip, SDL_Texture* texture, SDL_Texture* untinted, bool opaque) {
    if (!indices_.empty()) {
        Batch b;
        b.texture = texture;
        b.untinted = untinted;
        b.opaque = opaque && texture;
        b.clip = clip;
        b.firstVertex = static_cast<int>(recording_.vertices.size());
        b.vertexCount = static_cast<int>(vertices_.size());
        b.firstIndex = static_cast<int>(recording_.indices.size());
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
        recording_.batches.push_back(b);
        recording_.vertices.insert(recording_.vertices.end(), vertices_.begin(), vertices_.end());
        recording_.indices.insert(recording_.indices.end(), indices_.begin(), indices_.end());
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::ConvertImage(const DrawList& list, const DrawList::Op& op) {
    const SDL_Color color{op.r, op.g, op.b, static_cast<Uint8>(std::lround(op.alpha * 255))};
    const SdlSpriteCache::Texture tex = op.sprite >= 0 ? TextureOf(op) : SdlSpriteCache::Texture{};
    const Affine2& t = op.transform;
    const SDL_Rect clip = ToSdl(op.clip);
    if (op.fill == DrawList::Fill::Radial) {
        const Vec2* p = list.points.data() + op.first;
        for (int i = 0; i < op.count; ++i) {
            const Vec2 d = t.Apply(p[i]);
            vertices_.push_back({{d.x, d.y}, color, {p[i].x / op.size.x, p[i].y / op.size.y}});
        }
        for (int i = 1; i + 1 < op.count; ++i)
            for (int k : {0, i, i + 1})
                indices_.push_back(k);
        Flush(clip, tex.texture, tex.untinted);
        return;
    }
    const DrawList::Quad* q = list.quads.data() + op.first;
    for (int i = 0; i < op.count; ++i)
        AddQuad(t, q[i].lo, q[i].hi, q[i].uv0, q[i].uv1, color);
    if (op.fill == DrawList::Fill::Sliced) {
        // The software rasteriser leaves a hairline between quads that meet off the pixel grid:
        // an unrotated panel puts its nine pieces on whole pixels.
        if (Upright(t))
            for (SDL_Vertex& v : vertices_) {
                v.position.x = std::round(v.position.x);
                v.position.y = std::round(v.position.y);
            }
    } else if (tex.texture) {
        SnapToTexture(t, tex.width, tex.height);
    }
    Flush(clip, tex.texture, tex.untinted, tex.opaque && color.a == 255);
}

void SdlRenderer::ConvertText(const DrawList& list, const DrawList::Op& op) {
    // Text is rasterised at the letterbox scale; the object's own scale and rotation are applied
    // when drawing, so a label in a scale tween keeps its textures.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(op.fontSize * list.scale)), 1, SdlTextCache::kMaxPixelSize);
    const float unitsPerPixel = op.fontSize / static_cast<float>(pixelSize);
    const Affine2& t = op.transform;
    const bool upright = Upright(t);
    const Uint8 alpha = static_cast<Uint8>(std::lround(op.alpha * 255));
    const SDL_Color color{op.r, op.g, op.b, alpha};
    SDL_Rect clip = ToSdl(op.clip);
    if (op.clipsText) {
        const SDL_Rect box = ToSdl(op.bounds);
        SDL_IntersectRect(&clip, &box, &clip);
    }
    for (int l = 0; l < op.count; ++l) {
        const DrawList::Line& line = list.lines[static_cast<size_t>(op.first + l)];
        float x = line.x;
        for (const auto& placed : texts_.Line(builder_.Text(line.text), op.bold, line.rtl, op.fonts)) {
            const auto text = texts_.Get(placed.run, op.bold, pixelSize);
            if (text.texture) {
                const float k = text.scale * unitsPerPixel;
                const Vec2 size{static_cast<float>(text.width) * k, static_cast<float>(text.height) * k};
                const Vec2 lo{x, line.baseline - text.ascent * k};
                AddQuad(t, lo, lo + size, {0, 0}, {1, 1},
                        text.colour ? SDL_Color{255, 255, 255, alpha} : color);
                // Unrotated text lands on whole pixels, so it stays sharp.
                if (upright && text.scale == 1) {
                    const float dx = std::round(vertices_[0].position.x) - vertices_[0].position.x;
                    const float dy = std::round(vertices_[0].position.y) - vertices_[0].position.y;
                    for (auto& v : vertices_)
                        v.position.x += dx, v.position.y += dy;
                }
                Flush(clip, text.texture);
            }
            x += placed.unitAdvance * op.fontSize;
        }
    }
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

void SdlRenderer::SnapToTexture(const Affine2& t, int width, int height) {
    // An unrotated quad within a pixel or so of its texture's size is drawn one to one, on whole
    // pixels: sharp, and a plain copy rather than a scaled one.
    if (std::fabs(t.b) > 1e-5f || std::fabs(t.c) > 1e-5f) return;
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

} // namespace platform
