#pragma once
#include <functional>

#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SoftwareCompositor.h"

namespace platform {

// Textures of a software renderer whose pixels stay readable in place (streaming textures in the
// window's channel order), so they can be tinted and drawn by SoftwareCompositor.
class ReadableTexture {
  public:
    static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

    // A blending, linearly scaled texture with the pixels of a kFormat surface (see Convert), or
    // null for another format or when the renderer cannot make one.
    static SdlPtr<SDL_Texture> Create(SDL_Renderer* renderer, SDL_Surface& surface);
    // The same, its pixels written in place by `fill` (kFormat, `pitch` bytes a row; false: none).
    static SdlPtr<SDL_Texture> Create(SDL_Renderer* renderer, int width, int height,
                                      const std::function<bool(Uint8* pixels, int pitch)>& fill);
    // The surface in kFormat (a copy; RGBA32 pictures, as SVGs are rasterised, swapped quickly).
    static SdlPtr<SDL_Surface> Convert(SDL_Surface& surface);
    // Locks a texture made by Create and describes its pixels; false for any other texture.
    // The caller unlocks it once done.
    static bool Lock(SDL_Texture* texture, SoftwareCompositor::Picture* picture);
};

} // namespace platform
