/*
 * Opens SDL_mixer at run time and fills the function pointers through which the sound is played.
 * Load must succeed before LoadClip or a pointer is used.
 */
#include "platform/sdl/MixerLibrary.h"

namespace platform {

bool MixerLibrary::Load(std::string* error) {
    if (library_.IsOpen()) return true;
    if (!library_.Open(
            {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})) {
        if (error) *error = std::string("SDL_mixer not found: ") + SDL_GetError();
        return false;
    }
    // The chain stops at the first function not found, and a library with only some of them counts
    // as a failure.
    const bool all =
        library_.Find("Mix_OpenAudio", &OpenAudio) && library_.Find("Mix_CloseAudio", &CloseAudio) &&
        library_.Find("Mix_AllocateChannels", &AllocateChannels) &&
        library_.Find("Mix_ReserveChannels", &ReserveChannels) &&
        library_.Find("Mix_LoadWAV_RW", &LoadWAV_RW) && library_.Find("Mix_FreeChunk", &FreeChunk) &&
        library_.Find("Mix_PlayChannelTimed", &PlayChannelTimed) && library_.Find("Mix_Volume", &Volume) &&
        library_.Find("Mix_HaltChannel", &HaltChannel) && library_.Find("Mix_Playing", &Playing) &&
        library_.Find("Mix_Pause", &Pause) && library_.Find("Mix_Resume", &Resume);
    if (!all) {
        if (error) *error = std::string("SDL_mixer lacks a function: ") + SDL_GetError();
        library_.Close();
        return false;
    }
    return true;
}

Mix_Chunk* MixerLibrary::LoadClip(const std::string& path) const {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the file over to SDL_mixer, which closes it even when the clip cannot be
    // decoded, so it is not closed here.
    return file ? LoadWAV_RW(file, 1) : nullptr;
}

} // namespace platform
