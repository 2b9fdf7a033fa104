#pragma once
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform {

// Frees SDL objects held in std::unique_ptr.
struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

} // namespace platform
