#include "platform/sdl/ReadableTexture.h"

namespace platform {

SdlPtr<SDL_Texture> ReadableTexture::Create(SDL_Renderer* renderer, SDL_Surface& surface) {
    SdlPtr<SDL_Surface> converted;
    SDL_Surface* from = &surface;
    if (surface.format->format != kFormat) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, kFormat, 0));
        if (!converted) return nullptr;
        from = converted.get();
    }
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, from->w, from->h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, from->pixels, from->pitch) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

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
