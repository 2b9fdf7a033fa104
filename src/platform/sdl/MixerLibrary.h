#pragma once
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/SharedLibrary.h"

namespace platform {

// SDL_mixer, opened when the sound starts rather than with the game: it brings some forty
// libraries of its own (MIDI, tracker, FLAC, MP3 and Opus decoders...), about ten milliseconds
// of every start. The functions the game uses, looked up once.
class MixerLibrary {
  public:
    // Opens the library; false, with the reason, when it or one of the functions is missing.
    bool Load(std::string* error);
    bool Loaded() const { return library_.IsOpen(); }

    // A clip from a file (WAV, Ogg Vorbis...), null when unreadable (SDL_GetError says why).
    Mix_Chunk* LoadClip(const std::string& path) const;

    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*ReserveChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    // Frees a clip through the library it came from.
    struct ClipDeleter {
        void (*free)(Mix_Chunk*) = nullptr;
        void operator()(Mix_Chunk* chunk) const {
            if (chunk && free) free(chunk);
        }
    };
    using ClipPtr = std::unique_ptr<Mix_Chunk, ClipDeleter>;
    ClipPtr Own(Mix_Chunk* chunk) const { return ClipPtr(chunk, ClipDeleter{FreeChunk}); }

  private:
    SharedLibrary library_;
};

} // namespace platform
