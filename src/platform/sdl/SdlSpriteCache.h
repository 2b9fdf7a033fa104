#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ResourceStore.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Sprite textures for one renderer. An SVG sprite is rasterised at the size it is shown at,
// rounded up to a size bucket (steps of a quarter octave), so a sprite that grows in a tween is
// re-rasterised only a few times; a PNG sprite is loaded once. Textures not drawn for a while
// are released.
class SdlSpriteCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SdlSpriteCache(SDL_Renderer* renderer, const ResourceStore& resources);

    // A texture of the sprite at least `pixelWidth` x `pixelHeight` (for an SVG), or an empty one
    // when the sprite is missing or unreadable (logged once per sprite).
    Texture Get(const std::string& sprite, float pixelWidth, float pixelHeight);
    // Natural size of the sprite (its own width and height), {0, 0} when missing.
    std::pair<int, int> NaturalSize(const std::string& sprite);
    // Releases textures not drawn in the last frames.
    void EndFrame();

    static int Bucket(float scale);
    static float BucketScale(int bucket);
    static constexpr int kMaxTextureSize = 4096;

  private:
    struct Source {
        bool missing = false;
        bool svg = false;
        std::string bytes; // the SVG text, rasterised again for each size
        int width = 0;
        int height = 0;
        SdlPtr<SDL_Texture> fixed; // a PNG sprite
        unsigned long fixedUsed = 0;
    };
    struct Sized {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        unsigned long lastUsed = 0;
    };

    Source& Load(const std::string& sprite);
    SdlPtr<SDL_Texture> ToTexture(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    const ResourceStore& resources_;
    std::map<std::string, Source> sources_;
    std::map<std::pair<std::string, int>, Sized> sized_;
    unsigned long frame_ = 1;
};

} // namespace platform
