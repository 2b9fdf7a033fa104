/*
 * Opens SDL_image on the first Load and looks up its functions; a failed attempt is remembered and
 * not repeated.
 */
#include "platform/sdl/ImageLibrary.h"

namespace platform {

bool ImageLibrary::Load() {
    if (library_.IsOpen()) return true;
    if (tried_) {
        SDL_SetError("SDL_image is not available");
        return false;
    }
    tried_ = true;
    if (!library_.Open(
            {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"}))
        return false;
    if (library_.Find("IMG_Load", &LoadFile) && library_.Find("IMG_LoadSizedSVG_RW", &LoadSizedSvg) &&
        library_.Find("IMG_SavePNG", &SavePng))
        return true;
    // Functions found before the missing one would point into the library closed below.
    LoadFile = nullptr;
    LoadSizedSvg = nullptr;
    SavePng = nullptr;
    library_.Close();
    return false;
}

} // namespace platform
