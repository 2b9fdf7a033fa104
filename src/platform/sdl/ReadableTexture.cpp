/*
 * Makes streaming textures in one fixed pixel format and gives access to their pixels again later.
 * A picture goes through Convert when its format differs, then Create copies it into a locked
 * texture, and Lock describes the pixels for the compositor.
 */
#include "platform/sdl/ReadableTexture.h"

#include <cstring>

namespace platform {

SdlPtr<SDL_Texture> ReadableTexture::Create(SDL_Renderer* renderer, SDL_Surface& surface) {
    // The rows are copied as they are, so another format is refused here rather than converted.
    if (surface.format->format != kFormat) return nullptr;
    SDL_Surface* from = &surface;
    // Surface and texture may have different row lengths in memory, so each row is copied by
    // itself, 4 bytes a pixel. The lambda may hold a plain pointer as it runs before this call
    // returns.
    return Create(renderer, from->w, from->h, [from](Uint8* pixels, int pitch) {
        for (int y = 0; y < from->h; ++y)
            std::memcpy(pixels + static_cast<ptrdiff_t>(y) * pitch,
                        static_cast<const Uint8*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch,
                        static_cast<size_t>(from->w) * 4);
        return true;
    });
}

SdlPtr<SDL_Texture> ReadableTexture::Create(SDL_Renderer* renderer, int width, int height,
                                            const std::function<bool(Uint8* pixels, int pitch)>& fill) {
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const bool filled = fill(static_cast<Uint8*>(pixels), pitch);
    // Unlocked before the result is looked at, so that a failed fill does not leave the texture
    // locked.
    SDL_UnlockTexture(texture.get());
    if (!filled) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SdlPtr<SDL_Surface> ReadableTexture::Convert(SDL_Surface& surface) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // On a little-endian machine such a pixel reads as 0xAABBGGRR and kFormat wants 0xAARRGGBB.
    // Alpha and green stay where they are: 0x80332211 becomes 0x80112233.
    if (surface.format->format == SDL_PIXELFORMAT_RGBA32) {
        // R G B A bytes to B G R A: red and blue swap places.
        SdlPtr<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, kFormat));
        if (!out) return nullptr;
        for (int y = 0; y < surface.h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                             static_cast<ptrdiff_t>(y) * surface.pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                 static_cast<ptrdiff_t>(y) * out->pitch);
            for (int x = 0; x < surface.w; ++x) {
                const Uint32 p = in[x];
                to[x] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
            }
        }
        return out;
    }
#endif
    return SdlPtr<SDL_Surface>(SDL_ConvertSurfaceFormat(&surface, kFormat, 0));
}

// Format and access are checked first, since only streaming textures can be locked and the
// picture's reader counts on kFormat. *picture is written on success alone; on false the texture
// is not locked and needs no unlocking.
bool ReadableTexture::Lock(SDL_Texture* texture, SoftwareCompositor::Picture* picture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != kFormat ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    picture->pixels = static_cast<const Uint8*>(pixels);
    picture->pitch = pitch;
    picture->width = w;
    picture->height = h;
    return true;
}

} // namespace platform
