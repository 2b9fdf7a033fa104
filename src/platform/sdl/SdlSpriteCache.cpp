/*
 * Turns sprite names into SDL textures that fit the size they are drawn at, and keeps them from
 * frame to frame. A request loads the source once, finds or rasterises a texture for the size, and
 * stamps it with the current frame number; with a software renderer it can go on to a copy with
 * the tint in its pixels. Slow SVG pictures can also come from a disk folder, under names that
 * carry a hash of the SVG text. EndFrame advances the counter the stamps are compared with, so
 * ageing depends on its being called once per frame. Returned textures are borrowed: the cache
 * keeps owning them.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/ReadableTexture.h"

namespace platform {

namespace {
// Frames a texture may go undrawn. EndFrame looks at multiples of 60, so the release comes 601 to
// 660 frames after the last use.
constexpr unsigned long kKeepFrames = 600;

// A file that cannot be opened gives an empty string. SvgSize then finds no tag in it and
// rasterising fails, so Load marks the sprite missing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The width and height of the root <svg> element in pixels ("64", "64px"), or of its viewBox;
// {0, 0} when it names neither plainly, and the picture is rasterised once to learn its size.
std::pair<int, int> SvgSize(const std::string& svg) {
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return {0, 0};
    const std::string tag = svg.substr(open, close - open);
    auto attribute = [&tag](const std::string& name) -> std::string {
        for (size_t at = tag.find(name + "=\""); at != std::string::npos;
             at = tag.find(name + "=\"", at + 1)) {
            // The name must follow white space, so that stroke-width="2" is not taken for width:
            // the character before that match is '-'.
            if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            const size_t start = at + name.size() + 2;
            const size_t end = tag.find('"', start);
            if (end != std::string::npos) return tag.substr(start, end - start);
        }
        return {};
    };
    auto pixels = [](const std::string& v) {
        char* end = nullptr;
        // What strtod leaves over is the unit: "64px" gives 64 and "12.5" rounds up to 13, while
        // "100%" or an absent attribute gives 0.
        const double d = std::strtod(v.c_str(), &end);
        const std::string unit = end ? std::string(end) : std::string();
        return (unit.empty() || unit == "px") && d > 0 && d < 1e5 ? static_cast<int>(std::ceil(d)) : 0;
    };
    int w = pixels(attribute("width")), h = pixels(attribute("height"));
    if (w > 0 && h > 0) return {w, h};
    // Reached too when just one of width and height is usable; the viewBox then gives both. The
    // numbers must be separated by white space: "0 0 24 24" gives 24 x 24, but "0,0,24,24" stops
    // at the first comma and ends in {0, 0}.
    std::istringstream box(attribute("viewBox"));
    double x = 0, y = 0, bw = 0, bh = 0;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0 && bw < 1e5 && bh < 1e5)
        return {static_cast<int>(std::ceil(bw)), static_cast<int>(std::ceil(bh))};
    return {0, 0};
}

// The SVG drawn to fill width x height whatever its own shape (its viewBox stretched, as
// preserveAspectRatio="none" does); empty when its root element has no viewBox to stretch.
std::string StretchedSvg(const std::string& svg, int width, int height) {
    const size_t open = svg.find("<svg");
    size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos || svg.substr(open, close - open).find("viewBox=") == std::string::npos)
        return {};
    // In a self-closing root ("<svg ... />") the new attributes have to go before the slash.
    if (svg[close - 1] == '/') --close;
    // Attributes given again replace the earlier ones.
    return svg.substr(0, close) + " width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" preserveAspectRatio=\"none\"" + svg.substr(close);
}

// Open refuses a file that starts with other bytes. A change to the header or the pixel layout
// needs a new value here, or files kept from earlier runs would be misread.
constexpr char kCacheMagic[4] = {'Q', 'P', 'X', '2'};
constexpr double kWorthCaching = 0.003; // seconds of rasterising

// A picture kept by an earlier run: a small header (width, height, whether it is opaque) and the
// pixels in ReadableTexture's format. Opens it and reads the header; false when it is not one of
// `width` pixels.
struct CachedPicture {
    std::ifstream in;
    int width = 0, height = 0;
    bool opaque = false;

    // The width is set after all checks have passed, so a width above 0 tells Rasterise that the
    // header was accepted. The bound on the height limits what is allocated for a damaged file.
    // The stream is left at the first pixel, where Read goes on, so the pixels can be read once
    // per Open.
    bool Open(const std::string& file, int wantWidth) {
        in.open(file, std::ios::binary);
        char magic[4] = {};
        std::int32_t header[3] = {};
        if (!in.read(magic, 4) || std::memcmp(magic, kCacheMagic, 4) != 0 ||
            !in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != wantWidth ||
            header[1] <= 0 || header[1] > SdlSpriteCache::kMaxTextureSize)
            return false;
        width = header[0];
        height = header[1];
        opaque = header[2] != 0;
        return true;
    }
    // The pixels, in one read when the rows lie end to end.
    bool Read(Uint8* pixels, int pitch) {
        // The file has no padding between rows. At a width of 100 a row is 400 bytes: a pitch of
        // 400 allows one read, and a larger one goes row by row to step over the padding in
        // memory.
        const auto row = static_cast<std::streamsize>(width) * 4;
        if (pitch == row) return static_cast<bool>(in.read(reinterpret_cast<char*>(pixels), row * height));
        for (int y = 0; y < height; ++y)
            if (!in.read(reinterpret_cast<char*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, row))
                return false;
        return true;
    }
};

// The caller owns the result. A file that ends early gives null, and Rasterise then draws the
// picture from the SVG again.
SDL_Surface* ReadCached(CachedPicture& picture) {
    SdlPtr<SDL_Surface> s(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, ReadableTexture::kFormat));
    if (!s || !picture.Read(static_cast<Uint8*>(s->pixels), s->pitch)) return nullptr;
    return s.release();
}

// Read copies bytes without converting them, so a surface in another format is not written. Rows
// go in without their padding, which makes the file independent of the pitch: 4 bytes of magic, 12
// of header and 4 per pixel, so 416 bytes for 10 x 10.
void WriteCached(const std::string& file, const SDL_Surface& s, bool opaque) {
    if (s.format->format != ReadableTexture::kFormat) return;
    const std::int32_t header[3] = {s.w, s.h, opaque ? 1 : 0};
    std::string bytes(kCacheMagic, 4);
    bytes.append(reinterpret_cast<const char*>(header), sizeof header);
    for (int y = 0; y < s.h; ++y)
        bytes.append(static_cast<const char*>(s.pixels) + y * s.pitch, static_cast<size_t>(s.w) * 4);
    CacheFile::WriteWhole(file, bytes);
}

// The bytes of one pixel of the colour, in memory order.
std::array<Uint8, 4> PixelBytes(const SDL_PixelFormat& format, SDL_Color c) {
    const Uint32 pixel = SDL_MapRGBA(&format, c.r, c.g, c.b, c.a);
    std::array<Uint8, 4> bytes{};
    std::memcpy(bytes.data(), &pixel, 4);
    return bytes;
}

// A 32-bit picture without a translucent pixel (a full-screen background, say).
bool Opaque(const SDL_Surface& s) {
    // Black with full alpha has 255 in its alpha byte alone, so the position of that byte is where
    // each pixel keeps its alpha. A format without alpha yields no 255, and the picture counts as
    // not opaque: it is then blended, not copied.
    const std::array<Uint8, 4> alpha = PixelBytes(*s.format, {0, 0, 0, 255});
    const int at = static_cast<int>(std::find(alpha.begin(), alpha.end(), 255) - alpha.begin());
    if (at == 4) return false;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x)
            if (row[x * 4 + at] != 255) return false;
    }
    return true;
}

// The stream reads `bytes` in place, so it is closed before returning. Load passes 0 x 0 to learn
// the natural size, and Rasterise passes a height of 0 to keep the picture's own shape. The caller
// owns the surface.
SDL_Surface* RasteriseSvg(ImageLibrary& images, const std::string& bytes, int width, int height) {
    if (!images.Load()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = images.LoadSizedSvg(rw, width, height);
    SDL_RWclose(rw);
    return s;
}
} // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, const ResourceStore& resources)
    : renderer_(renderer), resources_(resources) {
    SDL_RendererInfo info{};
    // Decides whether textures are made readable, which tinted copies and the opaque flag depend
    // on. Without a renderer, or when the query fails, it stays false and plain textures are made.
    software_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL copies the pixels, so the surface stays with the caller and may be freed afterwards.
SdlPtr<SDL_Texture> SdlSpriteCache::ToTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, surface));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

// The surface is freed on failure as well as on success, so callers release theirs into the call.
// When no readable texture can be made, a plain one takes its place, with `readable` and `opaque`
// left false. Width and height are read back from the finished texture.
bool SdlSpriteCache::Fill(Sized& sized, SDL_Surface* surface, std::optional<bool> opaque) {
    SdlPtr<SDL_Surface> owned(surface);
    if (!surface) return false;
    if (software_) {
        // A software renderer's streaming texture is its own pixels, locked in place: they can be
        // read back for tinting and drawing at no cost in memory.
        if (surface->format->format != ReadableTexture::kFormat) {
            // Convert reads the old surface before the assignment frees it. The caller's knowledge
            // of opacity is dropped with the old pixels, and the converted ones are scanned
            // instead.
            owned = ReadableTexture::Convert(*surface);
            opaque.reset();
        }
        if (!owned) return false;
        sized.texture = ReadableTexture::Create(renderer_, *owned);
        sized.readable = sized.texture != nullptr;
        sized.opaque = sized.readable && (opaque ? *opaque : Opaque(*owned));
    }
    if (!sized.texture) sized.texture = ToTexture(owned.get());
    if (!sized.texture) return false;
    SDL_QueryTexture(sized.texture.get(), nullptr, nullptr, &sized.width, &sized.height);
    return true;
}

SdlSpriteCache::Source& SdlSpriteCache::Load(const std::string& sprite) {
    auto it = sources_.find(sprite);
    if (it != sources_.end()) return it->second;
    // The entry is made before anything is looked up, so a failed sprite is remembered and neither
    // searched for nor logged again. References into the map stay valid when other sprites are
    // added.
    Source& src = sources_[sprite];

    // "icons/ok" is tried as sprites/icons/ok and then as icons/ok, each as .svg before .png; a
    // name without a slash is looked for under sprites/ alone.
    std::vector<std::string> names{"sprites/" + sprite};
    if (sprite.find('/') != std::string::npos) names.push_back(sprite);
    std::string path;
    for (const auto& n : names) {
        if (!(path = resources_.PathOf(n, ".svg")).empty()) {
            src.svg = true;
            break;
        }
        if (!(path = resources_.PathOf(n, ".png")).empty()) break;
    }
    if (path.empty()) {
        src.missing = true;
        Log::Info("sprite \"" + sprite + "\" not found, drawn as a plain rectangle");
        return src;
    }
    if (src.svg) {
        src.bytes = ReadFile(path);
        std::tie(src.width, src.height) = SvgSize(src.bytes);
        if (src.width <= 0 || src.height <= 0) {
            SdlPtr<SDL_Surface> natural(RasteriseSvg(images_, src.bytes, 0, 0));
            if (natural) {
                src.width = natural->w;
                src.height = natural->h;
            }
        }
    } else {
        SdlPtr<SDL_Surface> s(images_.Load() ? images_.LoadFile(path.c_str()) : nullptr);
        if (s) {
            src.width = s->w;
            src.height = s->h;
            Fill(src.fixed, s.release());
        }
    }
    // Also catches a PNG whose Fill failed, since that result is not tested above. An SVG has no
    // texture yet at this point; a size is enough. Past this check both sides are above 0, which
    // Find relies on when it divides by them.
    if (src.width <= 0 || src.height <= 0 || (!src.svg && !src.fixed.texture)) {
        src.missing = true;
        Log::Error("sprite \"" + sprite + "\" could not be read (" + path + "): " + SDL_GetError());
    }
    return src;
}

std::pair<int, int> SdlSpriteCache::NaturalSize(const std::string& sprite) {
    const Source& src = Load(sprite);
    if (src.missing) return {0, 0};
    return {src.width, src.height};
}

SdlSpriteCache::Texture SdlSpriteCache::Use(Sized& sized) {
    sized.lastUsed = frame_;
    return {sized.texture.get(), sized.width, sized.height, nullptr, sized.opaque};
}

SdlSpriteCache::Texture SdlSpriteCache::UseTinted(Sized& sized, SDL_Color tint) {
    // White with full alpha changes no pixel, so the plain texture serves. Here and in the
    // fallbacks below `untinted` stays null, which tells the caller that the colour is not in the
    // pixels.
    if (!sized.readable || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255))
        return Use(sized);
    // The plain texture is stamped along with its copy, so it does not age out while a tint made
    // from it is in use.
    sized.lastUsed = frame_;
    auto same = [tint](const Tint& t) {
        return t.color.r == tint.r && t.color.g == tint.g && t.color.b == tint.b && t.color.a == tint.a;
    };
    if (auto it = std::find_if(sized.tints.begin(), sized.tints.end(), same); it != sized.tints.end()) {
        it->lastUsed = frame_;
        return {it->texture.get(), sized.width, sized.height, sized.texture.get(),
                sized.opaque && tint.a == 255};
    }
    if (sized.tints.size() >= kMostTints) {
        // The least recently drawn goes, unless the last frame drew it too (it may be drawn again).
        const auto oldest =
            std::min_element(sized.tints.begin(), sized.tints.end(),
                             [](const Tint& a, const Tint& b) { return a.lastUsed < b.lastUsed; });
        // In frame 100 a copy last used in 98 is replaced, but one used in 99 stays and the new
        // colour is drawn from the plain texture. Otherwise seven colours shown in turn would
        // rebuild copies in each frame.
        if (oldest->lastUsed + 1 >= frame_) return Use(sized);
        sized.tints.erase(oldest);
    }
    SdlPtr<SDL_Surface> to(
        SDL_CreateRGBSurfaceWithFormat(0, sized.width, sized.height, 32, ReadableTexture::kFormat));
    void* pixels = nullptr;
    int pitch = 0;
    if (!to || SDL_LockTexture(sized.texture.get(), nullptr, &pixels, &pitch) != 0) return Use(sized);
    // The integer arithmetic of SDL's own modulation, so the picture does not change.
    const std::array<Uint8, 4> m = PixelBytes(*to->format, tint);
    for (int y = 0; y < to->h; ++y) {
        const auto* in = static_cast<const Uint8*>(pixels) + y * pitch;
        auto* out = static_cast<Uint8*>(to->pixels) + y * to->pitch;
        for (int i = 0; i < to->w * 4; ++i)
            out[i] = static_cast<Uint8>(in[i] * m[i & 3] / 255);
    }
    SDL_UnlockTexture(sized.texture.get());
    SdlPtr<SDL_Texture> texture = ReadableTexture::Create(renderer_, *to);
    if (!texture) return Use(sized);
    sized.tints.push_back({tint, std::move(texture), frame_});
    return {sized.tints.back().texture.get(), sized.width, sized.height, sized.texture.get(),
            sized.opaque && tint.a == 255};
}

// Tries the disk file first, then rasterises, and appends the result to `src.sizes`. It does not
// look for an equal entry; Find has done so. The pointer goes into that vector, so it holds until
// the next texture is added or removed, and the callers use it at once.
SdlSpriteCache::Sized* SdlSpriteCache::Rasterise(const std::string& sprite, Source& src, int width,
                                                 int height) {
    Sized sized;
    sized.stretched = height > 0;
    const std::string cached = CacheFile(sprite, src, width, height);
    CachedPicture picture;
    // Open stands before the test of software_ so that the header is read for other renderers too;
    // the branch below depends on it. In its own shape a picture may have whatever height the file
    // says, while a stretched one must match.
    if (!cached.empty() && picture.Open(cached, width) && (height <= 0 || picture.height == height) &&
        software_) {
        // Straight from the file into the texture.
        sized.texture = ReadableTexture::Create(
            renderer_, picture.width, picture.height,
            [&picture](Uint8* pixels, int pitch) { return picture.Read(pixels, pitch); });
        if (sized.texture) {
            sized.width = picture.width;
            sized.height = picture.height;
            sized.readable = true;
            sized.opaque = picture.opaque;
            src.sizes.push_back(std::move(sized));
            return &src.sizes.back();
        }
    }
    // Left out for a software renderer, because the attempt above may already have used up the
    // stream; a failed read there leads to rasterising.
    SDL_Surface* surface = picture.width > 0 && (height <= 0 || picture.height == height) && !software_
                               ? ReadCached(picture)
                               : nullptr;
    std::optional<bool> known;
    if (surface) {
        known = picture.opaque;
    } else {
        const Uint64 start = SDL_GetPerformanceCounter();
        SdlPtr<SDL_Surface> raster(
            height > 0 ? RasteriseSvg(images_, StretchedSvg(src.bytes, width, height), width, height)
                       : RasteriseSvg(images_, src.bytes, width, 0));
        const double took =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        SdlPtr<SDL_Surface> pixels = raster ? ReadableTexture::Convert(*raster) : nullptr;
        // The time covers the rasterising and not the conversion: 5 ms gets a file, 1 ms does not.
        // Opacity is worked out here because the header stores it, and Fill is then spared a
        // second scan.
        if (pixels && !cached.empty() && took >= kWorthCaching) {
            known = Opaque(*pixels);
            WriteCached(cached, *pixels, *known);
        }
        surface = pixels ? pixels.release() : raster.release();
    }
    // One failure gives up the whole sprite: its other sizes are released, and later requests get
    // an empty texture without a new attempt.
    if (!Fill(sized, surface, known)) {
        src.missing = true;
        src.sizes.clear();
        Log::Error("sprite \"" + sprite + "\" could not be rasterised: " + SDL_GetError());
        return nullptr;
    }
    src.sizes.push_back(std::move(sized));
    return &src.sizes.back();
}

// An empty result turns off both reading and writing. "ui/ok" at width 64 becomes "ui_ok-64-", 16
// hex digits and ".px"; stretched, the size reads "64x32". The hash sends an edited SVG to a new
// file, and keeps apart different pictures whose names become equal, such as "a/b" and "a_b".
std::string SdlSpriteCache::CacheFile(const std::string& sprite, const Source& src, int width,
                                      int height) const {
    if (diskCache_.empty()) return {};
    std::string name = sprite;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    char tag[48];
    const size_t hash = std::hash<std::string>{}(src.bytes);
    if (height > 0)
        std::snprintf(tag, sizeof tag, "-%dx%d-%016zx.px", width, height, hash);
    else
        std::snprintf(tag, sizeof tag, "-%d-%016zx.px", width, hash);
    return (std::filesystem::path(diskCache_) / (name + tag)).string();
}

SdlSpriteCache::Texture SdlSpriteCache::Get(const std::string& sprite, float pixelWidth, float pixelHeight,
                                            bool near) {
    Sized* sized = Find(sprite, pixelWidth, pixelHeight, near);
    return sized ? Use(*sized) : Texture{};
}

SdlSpriteCache::Texture SdlSpriteCache::GetTinted(const std::string& sprite, float pixelWidth,
                                                  float pixelHeight, SDL_Color tint, bool near) {
    Sized* sized = Find(sprite, pixelWidth, pixelHeight, near);
    return sized ? UseTinted(*sized, tint) : Texture{};
}

SdlSpriteCache::Sized* SdlSpriteCache::Find(const std::string& sprite, float pixelWidth, float pixelHeight,
                                            bool near) {
    Source& src = Load(sprite);
    if (src.missing) return nullptr;
    if (!src.svg) return &src.fixed;

    // The larger ratio makes the texture cover both sides: a 64 x 64 sprite drawn at 100 x 50
    // needs 100 / 64 = 1.5625, so `want` is 100. The limit keeps the longer side within
    // kMaxTextureSize.
    const float need = std::max(pixelWidth / src.width, pixelHeight / src.height);
    const float limit = static_cast<float>(kMaxTextureSize) / std::max(src.width, src.height);
    const float scale = std::min(need, limit);
    auto widthAt = [&src](float s) {
        return std::clamp(static_cast<int>(std::lround(src.width * s)), 1, kMaxTextureSize);
    };
    const int want = widthAt(scale);
    // A steady picture drawn in another shape than its own (a glow squashed to an ellipse) is
    // rasterised in that shape: each frame copies it rather than scaling it.
    const int wide = std::clamp(static_cast<int>(std::lround(pixelWidth)), 1, kMaxTextureSize);
    const int tall = std::clamp(static_cast<int>(std::lround(pixelHeight)), 1, kMaxTextureSize);
    // In that example the sprite's own shape would be 100 high against 50 drawn, so it is
    // rasterised at 100 x 50. A difference of one pixel is put down to rounding. Changing sizes
    // are left out, as they could need a new texture in each frame, and so are those cut down by
    // the limit.
    if (!near && scale == need && pixelWidth >= 1 && pixelHeight >= 1 &&
        (std::abs(want - wide) > 1 ||
         std::abs(static_cast<int>(std::lround(src.height * scale)) - tall) > 1) &&
        !StretchedSvg(src.bytes, wide, tall).empty()) {
        for (Sized& sized : src.sizes)
            if (sized.stretched && sized.width == wide && sized.height == tall) return &sized;
        if (Sized* stretched = Rasterise(sprite, src, wide, tall)) return stretched;
        if (src.missing) return nullptr;
    }
    for (Sized& sized : src.sizes)
        if (!sized.stretched && sized.width == want) return &sized;
    // For a wanted width of 100 the smallest texture up to 150 is taken, else the largest from 84
    // upwards. Outside that range a new one is rasterised, and it can then serve the sizes around
    // it.
    if (near) {
        // A texture of a nearby size: a little larger, else a little smaller.
        Sized* best = nullptr;
        for (Sized& sized : src.sizes)
            if (!sized.stretched && sized.width >= want && sized.width * 2 <= want * 3 &&
                (!best || sized.width < best->width))
                best = &sized;
        if (!best)
            for (Sized& sized : src.sizes)
                if (!sized.stretched && sized.width < want && sized.width * 100 >= want * 84 &&
                    (!best || sized.width > best->width))
                    best = &sized;
        if (best) return best;
    }
    return Rasterise(sprite, src, want);
}

// Sources and the plain textures of PNG sprites stay for good. An SVG size that was dropped is
// made again from the kept text or the disk file when next asked for. Dropping a size takes its
// tinted copies with it; the inner loop handles stale tints of sizes that remain.
void SdlSpriteCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    auto stale = [this](const auto& t) { return frame_ - t.lastUsed > kKeepFrames; };
    for (auto& [name, src] : sources_) {
        std::erase_if(src.sizes, stale);
        std::erase_if(src.fixed.tints, stale);
        for (Sized& sized : src.sizes)
            std::erase_if(sized.tints, stale);
    }
}

} // namespace platform
