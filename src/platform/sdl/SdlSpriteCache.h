#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Sprite textures for one renderer. An SVG sprite is rasterised at exactly the pixel size it is
// asked for (the draw list says which: the drawn size, or a rounded one while a tween changes it),
// so it is drawn one to one (sharp, and a plain copy for a software renderer). A PNG sprite is
// loaded once. Textures not drawn for a while are
// released. A software renderer blends a colour-modulated texture far slower than a plain one, so
// there a sprite drawn in a steady colour gets a copy with that colour multiplied into its pixels
// (a few colours per texture, the least recently drawn given up first).
class SdlSpriteCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        SDL_Texture* untinted = nullptr; // set when the colour asked for is in the pixels: draw
                                         // unmodulated; this is the plain texture it was made from
        bool opaque = false;             // every pixel has full alpha: may be copied rather than blended
    };

    SdlSpriteCache(SDL_Renderer* renderer, const ResourceStore& resources);

    // A texture of the sprite at least `pixelWidth` x `pixelHeight` (for an SVG), or an empty one
    // when the sprite is missing or unreadable (logged once per sprite). `near`: a size that is
    // changing, which a kept texture of a nearby size serves rather than a new one.
    Texture Get(const std::string& sprite, float pixelWidth, float pixelHeight, bool near = false);
    // The same, with `tint` multiplied into the pixels as colour and alpha modulation would, when
    // the renderer draws in software and the copy can be made; otherwise as Get.
    Texture GetTinted(const std::string& sprite, float pixelWidth, float pixelHeight, SDL_Color tint,
                      bool near = false);
    // Natural size of the sprite (its own width and height), {0, 0} when missing.
    std::pair<int, int> NaturalSize(const std::string& sprite);
    // Releases textures not drawn in the last frames.
    void EndFrame();
    // A folder where pictures that were slow to rasterise are kept, so that the next run of the
    // game reads them instead (empty: none).
    void SetDiskCache(const std::string& dir) { diskCache_ = dir; }

    static constexpr int kMaxTextureSize = 4096;
    static constexpr size_t kMostTints = 6; // tinted copies of one texture

  private:
    struct Tint {
        SDL_Color color{};
        SdlPtr<SDL_Texture> texture;
        unsigned long lastUsed = 0;
    };
    struct Sized {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        unsigned long lastUsed = 0;
        bool readable = false;  // a ReadableTexture (software renderer only)
        bool opaque = false;    // readable, and every pixel has full alpha
        bool stretched = false; // rasterised at a shape other than its own (width and height asked)
        std::vector<Tint> tints;
    };
    struct Source {
        bool missing = false;
        bool svg = false;
        std::string bytes; // the SVG text, rasterised again for each size
        int width = 0;
        int height = 0;
        Sized fixed;              // a PNG sprite
        std::vector<Sized> sizes; // an SVG sprite's textures
    };

    Source& Load(const std::string& sprite);
    SdlPtr<SDL_Texture> ToTexture(SDL_Surface* surface);
    // Makes `sized` from `surface` (taken over), keeping its pixels when they may be tinted.
    // `opaque`, when known, saves looking at every pixel.
    bool Fill(Sized& sized, SDL_Surface* surface, std::optional<bool> opaque = std::nullopt);
    Sized* Find(const std::string& sprite, float pixelWidth, float pixelHeight, bool near);
    Texture Use(Sized& sized);
    Texture UseTinted(Sized& sized, SDL_Color tint);
    // At `width` in its own shape, or (height > 0) stretched to width x height.
    Sized* Rasterise(const std::string& sprite, Source& src, int width, int height = 0);
    std::string CacheFile(const std::string& sprite, const Source& src, int width, int height) const;

    SDL_Renderer* renderer_;
    const ResourceStore& resources_;
    bool software_ = false;
    std::map<std::string, Source, std::less<>> sources_;
    unsigned long frame_ = 1;
    std::string diskCache_;
    ImageLibrary images_; // opened at the first picture not in the disk cache
};

} // namespace platform
