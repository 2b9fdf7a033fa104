#include "platform/sdl/ImageLibrary.h"

namespace platform {

namespace {
template <class F> bool Find(void* handle, const char* name, F** to) {
    *to = reinterpret_cast<F*>(SDL_LoadFunction(handle, name));
    return *to != nullptr;
}
} // namespace

ImageLibrary::~ImageLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

bool ImageLibrary::Load() {
    if (handle_) return true;
    if (tried_) {
        SDL_SetError("SDL_image is not available");
        return false;
    }
    tried_ = true;
    for (const char* name :
         {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"})
        if ((handle_ = SDL_LoadObject(name))) break;
    if (!handle_) return false;
    if (Find(handle_, "IMG_Load", &LoadFile) && Find(handle_, "IMG_LoadSizedSVG_RW", &LoadSizedSvg) &&
        Find(handle_, "IMG_SavePNG", &SavePng))
        return true;
    LoadFile = nullptr;
    LoadSizedSvg = nullptr;
    SavePng = nullptr;
    SDL_UnloadObject(handle_);
    handle_ = nullptr;
    return false;
}

} // namespace platform
