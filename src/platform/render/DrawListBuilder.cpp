#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <unicode/uchar.h>

#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Look.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

bool HasRightToLeft(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        switch (u_charDirection(static_cast<UChar32>(Utf8::Decode(text, i)))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_RIGHT_TO_LEFT_ISOLATE:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Pixels per layout unit along the frame's local x and y axes.
Vec2 AxisScale(const Affine2& t, float boxScale) {
    return {std::hypot(t.a, t.b) * boxScale, std::hypot(t.c, t.d) * boxScale};
}

float RasterSide(float want) {
    return static_cast<float>(
        std::clamp(static_cast<int>(std::lround(want)), 1, DrawListBuilder::kMostRaster));
}

// A size rounded up to a quarter octave of the sprite's own size; a large one is drawn scaled up
// from a picture of at most kMostMovingRaster a side while it moves (a zoom past the screen's
// size would otherwise make pictures of many megapixels that show for a few frames).
Vec2 BucketSize(Vec2 natural, Vec2 want) {
    if (natural.x <= 0 || natural.y <= 0) return {RasterSide(want.x), RasterSide(want.y)};
    const float scale = std::max(want.x / natural.x, want.y / natural.y);
    const float rounded = scale > 0 ? std::exp2(std::ceil(std::log2(scale) * 4 - 1e-4f) / 4) : 1;
    const float limit =
        static_cast<float>(DrawListBuilder::kMostMovingRaster) / std::max(natural.x, natural.y);
    const float k = std::min(rounded, limit);
    return {RasterSide(natural.x * k), RasterSide(natural.y * k)};
}
} // namespace

void DrawListBuilder::Build(const Scene& scene, const Letterbox& box, int width, int height,
                            SpriteCatalog& sprites, FontMetrics& metrics, bool track, DrawList& out) {
    out_ = &out;
    box_ = &box;
    sprites_ = &sprites;
    metrics_ = &metrics;
    track_ = track;
    if (texts_.size() > kMostTexts) {
        texts_.clear();
        textIds_.clear();
        ++textTable_; // ids now name other texts
    }
    out.Clear();
    out.width = width;
    out.height = height;
    out.scale = box.scale;
    out.textTable = textTable_;
    out.content = {box.offsetX, box.offsetY, box.offsetX + std::round(box.width),
                   box.offsetY + std::round(box.height)};
    if (const ViewObject* root = scene.Find(""); root && box.scale > 0) {
        const auto r = root->Resolve();
        const Frame rootFrame{r.toScreen, r.min, r.size};
        Paint paint;
        paint.clip = out.content;
        for (const auto& child : root->Children())
            DrawObject(*child, rootFrame, paint);
    }
    if (track && ++frame_ % 60 == 0)
        std::erase_if(seen_, [this](const auto& s) { return s.second.frame + 1 < frame_; });
    track_ = true;
}

int DrawListBuilder::SpriteId(const std::string& name) {
    if (auto it = spriteIds_.find(name); it != spriteIds_.end()) return it->second;
    const int id = static_cast<int>(spriteNames_.size());
    spriteIds_.emplace(name, id);
    spriteNames_.push_back(name);
    return id;
}

int DrawListBuilder::TextId(const std::string& text) {
    if (auto it = textIds_.find(text); it != textIds_.end()) return it->second;
    const int id = static_cast<int>(texts_.size());
    textIds_.emplace(text, id);
    texts_.push_back(text);
    return id;
}

Affine2 DrawListBuilder::ToDevice(const Frame& f, Vec2 lo, Vec2 hi) const {
    const Letterbox& box = *box_;
    const Affine2& t = f.toScreen;
    const float s = box.scale;
    // (u, v) in the rectangle's own space is (lo.x + u, hi.y - v) in the frame.
    return {s * t.a,
            -s * t.b,
            -s * t.c,
            s * t.d,
            box.offsetX + s * (t.a * lo.x + t.c * hi.y + t.tx),
            box.offsetY + s * (box.reference.y - (t.b * lo.x + t.d * hi.y + t.ty))};
}

void DrawListBuilder::OnWholePixels(Affine2& t, Vec2 size) {
    if (std::fabs(t.b) > 1e-5f || std::fabs(t.c) > 1e-5f || t.a <= 0 || t.d <= 0) return;
    const float x0 = std::round(t.tx), y0 = std::round(t.ty);
    const float x1 = std::round(t.tx + t.a * size.x), y1 = std::round(t.ty + t.d * size.y);
    if (x1 <= x0 || y1 <= y0) return;
    t = {(x1 - x0) / size.x, 0, 0, (y1 - y0) / size.y, x0, y0};
}

DeviceRect DrawListBuilder::Bounds(const Affine2& t, Vec2 lo, Vec2 hi, float grow) {
    DeviceRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : {lo, Vec2{hi.x, lo.y}, Vec2{lo.x, hi.y}, hi}) {
        const Vec2 p = t.Apply(c);
        r.x0 = std::min(r.x0, p.x), r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x), r.y1 = std::max(r.y1, p.y);
    }
    return {std::floor(r.x0 - grow), std::floor(r.y0 - grow), std::ceil(r.x1 + grow), std::ceil(r.y1 + grow)};
}

void DrawListBuilder::DrawObject(const ViewObject& o, const Frame& parent, Paint paint) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    Look::Apply(o, paint.alpha, paint.shade);
    if (paint.alpha < Look::kInvisible) return; // nothing below can show

    const auto r = o.ResolveIn(parent.min, parent.size);
    const Frame f{parent.toScreen * r.toParent, r.min, r.size};

    const bool clips = o.GetComponent<ScrollView>() != nullptr;
    if (clips) {
        // The view's bounding box on the output, on whole pixels.
        DeviceRect view{1e9f, 1e9f, -1e9f, -1e9f};
        const Affine2 t = ToDevice(f, f.min, f.min + f.size);
        for (Vec2 c : {Vec2{0, 0}, Vec2{f.size.x, 0}, Vec2{0, f.size.y}, f.size}) {
            const Vec2 p = t.Apply(c);
            view.x0 = std::min(view.x0, p.x), view.y0 = std::min(view.y0, p.y);
            view.x1 = std::max(view.x1, p.x), view.y1 = std::max(view.y1, p.y);
        }
        view = {std::round(view.x0), std::round(view.y0), std::round(view.x1), std::round(view.y1)};
        paint.clip = paint.clip.Intersect(view);
        if (paint.clip.Empty()) return;
        DrawList::Op op;
        op.kind = DrawList::Kind::Clip;
        op.bounds = op.clip = paint.clip;
        out_->ops.push_back(op);
    }

    if (const auto* image = o.GetComponent<Image>()) DrawImage(*image, f, paint);
    if (const auto* label = o.GetComponent<Label>()) DrawLabel(*label, f, paint);
    for (const auto& child : o.Children())
        DrawObject(*child, f, paint);

    if (clips) {
        DrawList::Op op;
        op.kind = DrawList::Kind::Unclip;
        out_->ops.push_back(op);
    }
}

void DrawListBuilder::Follow(const Image& image, const std::uint8_t* colour, Vec2 want, Vec2 natural,
                             DrawList::Op& op) {
    const Vec2 exact{RasterSide(want.x), RasterSide(want.y)};
    if (!track_) {
        op.raster = exact;
        return;
    }
    const auto [at, added] = seen_.try_emplace(&image);
    Seen& seen = at->second;
    const bool last = !added && seen.frame + 1 == frame_;
    op.steadyColour = last && std::equal(colour, colour + 3, seen.colour);
    op.steadyAlpha = last && colour[3] == seen.colour[3];
    if (!last) {
        op.raster = exact; // the first picture is made at the size it shows at
        seen.since = frame_;
    } else if (exact != seen.want) {
        op.raster = BucketSize(natural, want);
        seen.since = frame_;
    } else if (seen.raster == exact || frame_ - seen.since >= kSettleFrames) {
        op.raster = exact;
    } else {
        op.raster = seen.raster;
    }
    op.changingSize = op.raster != exact;
    std::copy(colour, colour + 4, seen.colour);
    seen.want = exact;
    seen.raster = op.raster;
    seen.frame = frame_;
}

void DrawListBuilder::DrawImage(const Image& image, const Frame& f, const Paint& paint) {
    if (!image.enabled) return;
    const std::uint8_t alpha = Channel(image.color.a * paint.alpha);
    if (alpha == 0 || f.size.x <= 0 || f.size.y <= 0) return;
    if (image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount <= 0) return;

    int sprite = -1;
    Vec2 natural;
    if (!image.sprite.empty()) {
        const SpriteCatalog::Info info = sprites_->Sprite(image.sprite);
        if (info.state == SpriteCatalog::State::Loading) return; // drawn once it arrives
        if (info.state == SpriteCatalog::State::Ready) {
            sprite = SpriteId(image.sprite);
            natural = {info.width, info.height};
        }
    }

    Vec2 lo = f.min, hi = f.min + f.size;
    Vec2 drawn = f.size;       // the whole picture's size as drawn
    Vec2 uv0{0, 0}, uv1{1, 1}; // the part of it that shows
    if ((image.preserveAspect || image.coverAspect) && sprite >= 0 && natural.x > 0 && natural.y > 0) {
        const float kx = f.size.x / natural.x, ky = f.size.y / natural.y;
        drawn = natural * (image.coverAspect ? std::max(kx, ky) : std::min(kx, ky));
        if (image.coverAspect) {
            // The rectangle stays; it shows the middle of the picture.
            const Vec2 cut{(1 - f.size.x / drawn.x) / 2, (1 - f.size.y / drawn.y) / 2};
            uv0 = cut;
            uv1 = Vec2{1, 1} - cut;
        } else {
            lo = f.min + (f.size - drawn) * 0.5f;
            hi = lo + drawn;
        }
    }
    const Vec2 size = hi - lo;
    const Vec2 px = AxisScale(f.toScreen, box_->scale);

    const bool radial = image.fillMethod == Image::FillMethod::Radial360 && image.fillAmount < 1;
    const bool sliced = image.fillMethod == Image::FillMethod::Simple && sprite >= 0 && image.sliceBorder > 0;
    const float border = std::min({image.sliceBorder, size.x / 2, size.y / 2});

    DrawList::Op op;
    op.kind = DrawList::Kind::Image;
    op.fill = radial ? DrawList::Fill::Radial : (sliced ? DrawList::Fill::Sliced : DrawList::Fill::Whole);
    op.r = Channel(image.color.r * paint.shade);
    op.g = Channel(image.color.g * paint.shade);
    op.b = Channel(image.color.b * paint.shade);
    op.alpha = alpha / 255.f;
    op.clip = paint.clip;
    op.transform = ToDevice(f, lo, hi);
    if (!radial) OnWholePixels(op.transform, size);
    op.size = size;
    op.sprite = sprite;
    op.border = sliced ? border : 0;
    op.bounds = Bounds(op.transform, {0, 0}, size, 1); // a pixel more on every side for filtering
    if (op.bounds.Intersect(op.clip).Empty()) return;
    if (sprite >= 0) {
        // A nine-slice corner is 3/8 of the sprite: rasterised so that it maps one to one.
        const Vec2 want = sliced ? Vec2{border * px.x * 8 / 3, border * px.y * 8 / 3} : drawn * px;
        const std::uint8_t colour[4] = {op.r, op.g, op.b, alpha};
        Follow(image, colour, want, natural, op);
    }

    if (radial) {
        constexpr float kPi = std::numbers::pi_v<float>;
        const float start = image.FillStartAngle();
        const float dir = image.FillDirection();
        const float sweep = image.FillSweep();
        op.first = static_cast<int>(out_->points.size());
        // The fan's rim runs along the rectangle; its points are where the sweep starts and ends
        // and every corner between (the origins sit mid-edge, so corners come at odd eighths of
        // a turn). Points are fractions of the rectangle from its lower left, turned to own space.
        auto point = [&](float u, float w) { out_->points.push_back({u * size.x, (1 - w) * size.y}); };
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
        op.count = static_cast<int>(out_->points.size()) - op.first;
    } else {
        op.first = static_cast<int>(out_->quads.size());
        if (sliced) {
            const float xs[4] = {0, border, size.x - border, size.x};
            const float ys[4] = {0, border, size.y - border, size.y};
            // The cuts at 3/8 and 5/8 fall on whole texels of the picture, so that the pieces
            // meet without a blend of their neighbours' texels.
            auto cuts = [](float side, float* uv) {
                const float corner = std::round(side * 3 / 8) / side;
                uv[0] = 0, uv[1] = corner, uv[2] = 1 - corner, uv[3] = 1;
            };
            float us[4], vs[4];
            cuts(std::max(op.raster.x, 1.f), us);
            cuts(std::max(op.raster.y, 1.f), vs);
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    out_->quads.push_back({{xs[col], ys[row]},
                                           {xs[col + 1], ys[row + 1]},
                                           {us[col], vs[row]},
                                           {us[col + 1], vs[row + 1]}});
        } else {
            out_->quads.push_back({{0, 0}, size, uv0, uv1});
        }
        op.count = static_cast<int>(out_->quads.size()) - op.first;
    }
    out_->ops.push_back(op);
}

void DrawListBuilder::DrawLabel(const Label& label, const Frame& f, const Paint& paint) {
    if (label.text.empty() || label.fontSize <= 0) return;
    const std::uint8_t alpha = Channel(label.color.a * paint.alpha);
    if (alpha == 0) return;
    // The engine lays the text out in layout units; a backend sets each line where it says.
    const TextBlock& block = label.Layout(f.size, *metrics_);
    if (block.lines.empty() || block.fontSize <= 0) return;
    // A text that does not fit is cut at its box rather than drawn over its neighbours.
    constexpr float kSlack = 0.5f;
    const bool clip = block.cut || block.rectX < -kSlack || block.rectY < -kSlack ||
                      block.rectX + block.rectW > f.size.x + kSlack ||
                      block.rectY + block.rectH > f.size.y + kSlack;

    DrawList::Op op;
    op.kind = DrawList::Kind::Text;
    op.r = Channel(label.color.r * paint.shade);
    op.g = Channel(label.color.g * paint.shade);
    op.b = Channel(label.color.b * paint.shade);
    op.alpha = alpha / 255.f;
    op.clip = paint.clip;
    op.transform = ToDevice(f, f.min, f.min + f.size);
    op.size = f.size;
    op.fontSize = block.fontSize;
    op.fonts = block.fonts;
    op.bold = label.bold;
    op.clipsText = clip;
    // Glyphs reach a little past their advances and line boxes.
    const float reach = block.fontSize * 0.3f;
    op.bounds =
        clip ? Bounds(op.transform, {0, 0}, f.size, 1)
             : Bounds(op.transform, {std::min(0.f, block.rectX) - reach, std::min(0.f, block.rectY) - reach},
                      {std::max(f.size.x, block.rectX + block.rectW) + reach,
                       std::max(f.size.y, block.rectY + block.rectH) + reach},
                      1);
    if (op.bounds.Intersect(op.clip).Empty()) return;
    op.first = static_cast<int>(out_->lines.size());
    for (const auto& line : block.lines) {
        if (line.text.empty()) continue;
        const float baseline = line.top + block.ascent;
        metrics_->FacePieces(block.fonts, line.text, label.bold, pieces_);
        const bool oneFace =
            std::all_of(pieces_.begin(), pieces_.end(),
                        [&](const FontMetrics::FacePiece& p) { return p.face == pieces_[0].face; });
        // A line of one face, or with right-to-left text (the backend's bidi orders it), is set
        // whole; otherwise each piece in its face, where the ones before it end.
        if (pieces_.size() <= 1 || oneFace || line.rtl || HasRightToLeft(line.text)) {
            out_->lines.push_back({TextId(line.text), line.x, baseline, line.rtl,
                                   !pieces_.empty() && oneFace ? pieces_[0].face : -1});
            continue;
        }
        float x = line.x;
        for (const FontMetrics::FacePiece& p : pieces_) {
            out_->lines.push_back(
                {TextId(line.text.substr(p.from, p.to - p.from)), x, baseline, false, p.face});
            x += p.advance * block.fontSize;
        }
    }
    op.count = static_cast<int>(out_->lines.size()) - op.first;
    if (op.count > 0) out_->ops.push_back(op);
}

} // namespace platform
