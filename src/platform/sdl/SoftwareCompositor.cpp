/*
 * Draws batches of upright textured or plain quads straight into a 32-bit ARGB surface, without
 * SDL's own rasteriser. DrawQuads checks a whole batch, then Draw clips each quad to pixels and
 * picks a path: a flat colour, a texel-for-pixel copy, or bilinear scaling. The paths share one
 * blending rule, straight alpha over a target taken as opaque, in scalar form and in SSE2 form
 * where the build has it. CanDrawInto tells whether a surface has the pixel layout that the rest
 * takes for granted.
 */
#include "platform/sdl/SoftwareCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
constexpr Uint32 kAlpha = 0xFF000000u;
constexpr Uint32 kRedBlue = 0x00FF00FFu;

// Both 16-bit lanes of x divided by 255, rounded (each lane at most 255 * 255 + 128).
inline Uint32 Div255(Uint32 x) {
    return ((x + ((x >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Straight-alpha s over d, s's alpha being a (1..254).
inline Uint32 Over(Uint32 d, Uint32 s, Uint32 a) {
    const Uint32 na = 255 - a;
    const Uint32 rb = Div255((s & kRedBlue) * a + (d & kRedBlue) * na + 0x00800080u);
    const Uint32 ag = Div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na + 0x80u);
    return kAlpha | rb | (ag << 8);
}

// Colour and alpha multiplied by the colour's, as SDL's own modulation does.
inline Uint32 Modulate(Uint32 s, SDL_Color c) {
    const Uint32 a = (s >> 24) * c.a / 255;
    const Uint32 r = ((s >> 16) & 0xFFu) * c.r / 255;
    const Uint32 g = ((s >> 8) & 0xFFu) * c.g / 255;
    const Uint32 b = (s & 0xFFu) * c.b / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

// Solid and clear pixels are settled here, which is why Over may count on an alpha of 1 to 254.
inline void Put(Uint32& d, Uint32 s) {
    const Uint32 a = s >> 24;
    if (a == 255)
        d = s;
    else if (a != 0)
        d = Over(d, s, a);
}

// The four channels of two pixels mixed, f/256 of b.
inline Uint32 Mix(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 rb = (((a & kRedBlue) * g + (b & kRedBlue) * f) >> 8) & kRedBlue;
    const Uint32 ag = ((((a >> 8) & kRedBlue) * g + ((b >> 8) & kRedBlue) * f) >> 8) & kRedBlue;
    return rb | ag << 8;
}

// Straight-alpha pixels over a row of the target.
void PutRow(Uint32* d, const Uint32* s, int n) {
    int x = 0;
#if defined(__SSE2__)
    // Four at a time: clear ones left alone, solid ones stored, the rest blended in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlpha));
    auto blend = [&](__m128i s16, __m128i d16) {
        // Copies the alpha, lane 3 of each pixel, into that pixel's four lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // The sums reach at most 65153, which fits a lane read as unsigned; hence the logical
        // shifts below. Clear and solid pixels that share a group with others come through exact:
        // alpha 0 gives back the target's colour, alpha 255 the source's.
        __m128i v = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_and_si128(src, alphaMask);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (clear == 0xFFFF) continue;
        __m128i out;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            out = src;
        } else {
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
            // The blend has also mixed the alpha lane, so the result is made opaque again.
            out = _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
#endif
    // The pixels left over from the groups of four, or the whole row without SSE2: of 10 pixels,
    // the last 2.
    for (; x < n; ++x)
        Put(d[x], s[x]);
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool White(const SDL_Color& c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}
Uint32* Row(SDL_Surface& s, int y) {
    // The pitch counts bytes and can be more than four times the width, so the row is found before
    // the cast to pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch);
}
const Uint32* Row(const SoftwareCompositor::Picture& p, int y) {
    return reinterpret_cast<const Uint32*>(p.pixels + static_cast<ptrdiff_t>(y) * p.pitch);
}
// The pixels whose centres lie inside [lo, hi).
int First(float lo) {
    return static_cast<int>(std::ceil(lo - 0.5f));
}
} // namespace

bool SoftwareCompositor::CanDrawInto(const SDL_Surface* target) {
    if (!target || !target->pixels || !target->format || target->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *target->format;
    // A target without an alpha channel will do as well, since its top byte is ignored.
    return f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu &&
           (f.Amask == 0 || f.Amask == kAlpha);
}

// Overwrites rather than blends: the colour's alpha is not used and the pixels become opaque. The
// rectangle is cut to the target, and one wholly outside draws nothing.
void SoftwareCompositor::Fill(const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect r{};
    const SDL_Rect all{0, 0, target_.w, target_.h};
    if (!SDL_IntersectRect(&rect, &all, &r)) return;
    const Uint32 pixel = kAlpha | Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(Row(target_, y) + r.x, r.w, pixel);
}

// Succeeds for an upright rectangle with matching texture corners and a single colour; a rotated,
// skewed or shaded one is refused, as is one without area. The comparisons are exact, so a corner
// that is off by a rounding error counts as rotated.
bool SoftwareCompositor::ToQuad(const SDL_Vertex* v, Quad* q) {
    // As the renderer lays them out: top-left, top-right, bottom-right, bottom-left (mirrored
    // when the object is flipped).
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return false;
    if (v[0].tex_coord.y != v[1].tex_coord.y || v[2].tex_coord.y != v[3].tex_coord.y ||
        v[0].tex_coord.x != v[3].tex_coord.x || v[1].tex_coord.x != v[2].tex_coord.x)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!Same(v[i].color, v[0].color)) return false;
    *q = {v[0].position.x,  v[0].position.y,  v[2].position.x,  v[2].position.y, v[0].tex_coord.x,
          v[0].tex_coord.y, v[2].tex_coord.x, v[2].tex_coord.y, v[0].color};
    // Positions end up ascending and a flip moves into the texture coordinates: x 110 to 10 with u
    // 0 to 1 becomes x 10 to 110 with u 1 to 0, which later gives a negative step through the
    // texels.
    if (q->x1 < q->x0) std::swap(q->x0, q->x1), std::swap(q->u0, q->u1);
    if (q->y1 < q->y0) std::swap(q->y0, q->y1), std::swap(q->v0, q->v1);
    // (Far off the screen, or not a number: left to SDL, which clips such shapes itself.)
    constexpr float kFar = 1 << 24;
    return q->x1 > q->x0 && q->y1 > q->y0 && q->x0 > -kFar && q->x1 < kFar && q->y0 > -kFar && q->y1 < kFar;
}

// All or nothing: false means that no pixel was touched, so the caller can still draw the whole
// batch another way. A null picture means plain colour.
bool SoftwareCompositor::DrawQuads(const Picture* picture, const SDL_Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, const SDL_Rect& clip) {
    if (vertexCount <= 0 || vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    if (picture && (!picture->pixels || picture->width <= 0 || picture->height <= 0)) return false;
    constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
    // Two triangles for each quad, in one fixed order: the second quad must have 4, 5, 6, 4, 6, 7.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] != i / 6 * 4 + kPattern[i % 6]) return false;
    Quad q{};
    // A pass of its own before any drawing: were a later quad refused after earlier ones were
    // drawn, drawing the batch again would blend those twice.
    for (int i = 0; i < vertexCount; i += 4)
        if (!ToQuad(vertices + i, &q)) return false;
    for (int i = 0; i < vertexCount; i += 4) {
        ToQuad(vertices + i, &q);
        Draw(picture, q, clip);
    }
    return true;
}

void SoftwareCompositor::Draw(const Picture* picture, const Quad& q, const SDL_Rect& clip) {
    if (q.color.a == 0) return;
    const SDL_Rect covered{First(q.x0), First(q.y0), First(q.x1) - First(q.x0), First(q.y1) - First(q.y0)};
    const SDL_Rect all{0, 0, target_.w, target_.h};
    SDL_Rect inClip{}, pixels{};
    if (!SDL_IntersectRect(&covered, &clip, &inClip) || !SDL_IntersectRect(&inClip, &all, &pixels)) return;
    if (!picture) {
        DrawPlain(q, pixels);
        return;
    }
    // Texels per pixel, and where the first pixel's centre falls among the texels.
    const float kx = (q.u1 - q.u0) * picture->width / (q.x1 - q.x0);
    const float ky = (q.v1 - q.v0) * picture->height / (q.y1 - q.y0);
    // Both pixel and texel centres lie at one half, hence the 0.5 added and taken away. A picture
    // 64 wide drawn from x 10 to 74 has kx = 1 and sx = 0.5 - 0.5 = 0.
    const float sx = q.u0 * picture->width + (covered.x + 0.5f - q.x0) * kx - 0.5f;
    const float sy = q.v0 * picture->height + (covered.y + 0.5f - q.y0) * ky - 0.5f;
    constexpr float kExact = 1e-3f;
    // A mirrored quad has a step of -1 and so goes to DrawScaled, even at its own size.
    if (std::fabs(kx - 1) < kExact && std::fabs(ky - 1) < kExact && std::fabs(sx - std::round(sx)) < 0.01f &&
        std::fabs(sy - std::round(sy)) < 0.01f) {
        // The offset from a target pixel to its texel, taken from the unclipped corner so that
        // clipping does not shift the picture. In the example above ox is 0 - 10 = -10, and pixel
        // 12 shows texel 2.
        const int ox = static_cast<int>(std::lround(sx)) - covered.x;
        const int oy = static_cast<int>(std::lround(sy)) - covered.y;
        // Inside the picture only: what lies beyond it is clear.
        const SDL_Rect source{-ox, -oy, picture->width, picture->height};
        SDL_Rect inside{};
        if (SDL_IntersectRect(&pixels, &source, &inside)) DrawOneToOne(*picture, q, inside, ox, oy);
        return;
    }
    DrawScaled(*picture, q, pixels);
}

void SoftwareCompositor::DrawPlain(const Quad& q, const SDL_Rect& pixels) {
    const Uint32 s = Uint32{q.color.a} << 24 | Uint32{q.color.r} << 16 | Uint32{q.color.g} << 8 | q.color.b;
    for (int y = pixels.y; y < pixels.y + pixels.h; ++y) {
        Uint32* d = Row(target_, y) + pixels.x;
        for (int x = 0; x < pixels.w; ++x)
            Put(d[x], s);
    }
}

void SoftwareCompositor::DrawOneToOne(const Picture& p, const Quad& q, const SDL_Rect& pixels, int ox,
                                      int oy) {
    // White at full alpha changes nothing in Modulate, so the texels can be used as they are.
    const bool plain = White(q.color) && q.color.a == 255;
    for (int y = pixels.y; y < pixels.y + pixels.h; ++y) {
        Uint32* d = Row(target_, y) + pixels.x;
        const Uint32* s = Row(p, y + oy) + pixels.x + ox;
        // Nothing can show through an opaque picture, so whole rows are copied without looking at
        // alpha.
        if (plain && p.opaque) {
            std::memcpy(d, s, static_cast<size_t>(pixels.w) * 4);
        } else if (plain) {
            PutRow(d, s, pixels.w);
        } else {
            for (int x = 0; x < pixels.w; ++x)
                if (s[x] >> 24) Put(d[x], Modulate(s[x], q.color));
        }
    }
}

void SoftwareCompositor::DrawScaled(const Picture& p, const Quad& q, const SDL_Rect& pixels) {
    // Bilinear, the texels at the picture's edge repeated outward (as SDL's linear scaling).
    const float kx = (q.u1 - q.u0) * p.width / (q.x1 - q.x0);
    const float ky = (q.v1 - q.v0) * p.height / (q.y1 - q.y0);
    // Starts from the first pixel left after clipping, so a partly hidden quad samples the same
    // texels as when it is drawn whole.
    const float sx0 = q.u0 * p.width + (pixels.x + 0.5f - q.x0) * kx - 0.5f;
    const float sy0 = q.v0 * p.height + (pixels.y + 0.5f - q.y0) * ky - 0.5f;
    struct Tap {
        int i0, i1;
        Uint32 f; // 0..256, the weight of i1
    };
    // Only the quad's own part of the picture is sampled: a nine-slice piece shows none of its
    // neighbours' texels.
    auto span = [](float a, float b, int n) {
        // The first and last texel that may be read, both included: u from 0.25 to 0.5 of 64
        // texels is 16 to 31. The clamps keep at least one texel in the span, even for a sliver
        // narrower than that.
        const int lo = static_cast<int>(std::lround(std::min(a, b) * n));
        const int hi = static_cast<int>(std::lround(std::max(a, b) * n)) - 1;
        return std::pair{std::clamp(lo, 0, n - 1), std::clamp(hi, std::clamp(lo, 0, n - 1), n - 1)};
    };
    const auto [left, right] = span(q.u0, q.u1, p.width);
    const auto [top, bottom] = span(q.v0, q.v1, p.height);
    // Drawn at twice its size, a picture has its first pixel at s = -0.25: both texels clamp to
    // the first one, and the weight of 192 makes no difference. The next, at 0.25, mixes texels 0
    // and 1 with f = 64. A fraction just under 1 rounds to f = 256, which the mixing allows.
    auto tap = [](float s, int lo, int hi) {
        const float fl = std::floor(s);
        const int i = static_cast<int>(fl);
        const Uint32 f = static_cast<Uint32>(std::lround((s - fl) * 256));
        return Tap{std::clamp(i, lo, hi), std::clamp(i + 1, lo, hi), f};
    };
    // Kept between calls so that the memory is reused. The columns are the same for each row and
    // are worked out once; the loop below writes every element in use, so old contents do no harm.
    thread_local std::vector<Tap> columns;
    columns.resize(static_cast<size_t>(pixels.w));
    for (int x = 0; x < pixels.w; ++x)
        columns[static_cast<size_t>(x)] = tap(sx0 + x * kx, left, right);
    const bool plain = White(q.color) && q.color.a == 255;
#if defined(__SSE2__)
    // The channels of two texels side by side in 16-bit lanes, weighted and summed.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    // Blue is in the lowest lane, the order in which a pixel's bytes unpack.
    const __m128i color = _mm_set_epi16(0, 0, 0, 0, q.color.a, q.color.r, q.color.g, q.color.b);
    auto pair = [zero](Uint32 a, Uint32 b) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                                    _mm_cvtsi32_si128(static_cast<int>(b))),
                                 zero);
    };
    auto weights = [](Uint32 f) {
        const short g = static_cast<short>(256 - f), h = static_cast<short>(f);
        return _mm_set_epi16(h, h, h, h, g, g, g, g);
    };
    auto div255 = [half](__m128i v) {
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    // Adds the upper four lanes to the lower four. Just the lower four hold a result afterwards,
    // and the code below uses no others.
    auto sum = [](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8); };
    struct Weights {
        __m128i lanes;
    };
    thread_local std::vector<Weights> columnWeights;
    columnWeights.resize(static_cast<size_t>(pixels.w));
    for (int x = 0; x < pixels.w; ++x)
        columnWeights[static_cast<size_t>(x)] = {weights(columns[static_cast<size_t>(x)].f)};
#endif
    for (int y = 0; y < pixels.h; ++y) {
        const Tap row = tap(sy0 + y * ky, top, bottom);
        const Uint32* above = Row(p, row.i0);
        const Uint32* below = Row(p, row.i1);
        Uint32* d = Row(target_, pixels.y + y) + pixels.x;
#if defined(__SSE2__)
        const __m128i rowWeights = weights(row.f);
#endif
        for (int x = 0; x < pixels.w; ++x) {
            const Tap& c = columns[static_cast<size_t>(x)];
            const Uint32 a = above[c.i0], b = above[c.i1], e = below[c.i0], f = below[c.i1];
            // If the four alphas are zero, so is their mix, and the target pixel can stay as it
            // is.
            if (((a | b | e | f) >> 24) == 0) continue; // clear all round
#if defined(__SSE2__)
            const __m128i w = columnWeights[static_cast<size_t>(x)].lanes;
            // Mixes along the row first: the texel pair above lands in the lower half and the pair
            // below in the upper half, laid out for the row weights to mix the two.
            const __m128i mixed =
                _mm_unpacklo_epi64(sum(_mm_mullo_epi16(pair(a, b), w)), sum(_mm_mullo_epi16(pair(e, f), w)));
            __m128i s16 = sum(_mm_mullo_epi16(mixed, rowWeights));
            if (!plain) s16 = div255(_mm_mullo_epi16(s16, color));
            const int alpha = _mm_extract_epi16(s16, 3);
            // Faint texels can still come to nothing here, through the weights or the colour's
            // alpha.
            if (alpha == 0) continue;
            if (alpha != 255) {
                const __m128i av = _mm_shufflelo_epi16(s16, 0xFF);
                const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d[x])), zero);
                s16 = div255(
                    _mm_add_epi16(_mm_mullo_epi16(s16, av), _mm_mullo_epi16(d16, _mm_sub_epi16(full, av))));
            }
            // Blending leaves something other than 255 in the alpha lane, so the alpha is set
            // again.
            d[x] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(s16, s16))) | kAlpha;
#else
            // The same order as with SSE2: along the row above, along the row below, then between
            // them.
            Uint32 s = Mix(Mix(a, b, c.f), Mix(e, f, c.f), row.f);
            if (!plain) s = Modulate(s, q.color);
            Put(d[x], s);
#endif
        }
    }
}

} // namespace platform
