#include "platform/sdl/SdlLinkOpener.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {

void SdlLinkOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Error("cannot open " + url + ": " + SDL_GetError());
    else
        Log::Info("opened " + url);
}

} // namespace platform
