#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudio::SdlAudio(const ResourceStore& resources) : resources_(resources), channelOwner_(kChannels, 0) {}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device, playing silently: ") + SDL_GetError());
        closedLogged_ = true;
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
        closedLogged_ = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kSourceChannels);
    open_ = true;
    return true;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    if (missing_.count(clip)) return nullptr;
    std::string path;
    for (const std::string& name : {"sounds/" + clip, clip})
        for (const char* ext : {".wav", ".ogg"})
            if (path.empty()) path = resources_.PathOf(name, ext);
    SdlPtr<Mix_Chunk> chunk(path.empty() ? nullptr : Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        missing_.insert(clip);
        Log::Info("sound clip \"" + clip + "\" " +
                  (path.empty() ? "not found" : "unreadable: " + std::string(Mix_GetError())) + ", skipped");
        return nullptr;
    }
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(clip, std::move(chunk));
    return raw;
}

void SdlAudio::PlayOnce(int sourceId, const std::string&, const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) return; // every channel busy: this one is dropped
    Mix_Volume(channel, MixVolume(volume));
    channelOwner_[static_cast<size_t>(channel)] = sourceId;
}

int SdlAudio::SourceChannel(int sourceId) {
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (channelOwner_[static_cast<size_t>(ch)] == sourceId) return ch;
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return 0; // all taken: the oldest claim gives way
}

void SdlAudio::StartLoop(int sourceId, const std::string&, const std::string& clip, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = SourceChannel(sourceId);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    channelOwner_[static_cast<size_t>(channel)] = sourceId;
}

void SdlAudio::Stop(int sourceId, const std::string&) {
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        auto& owner = channelOwner_[static_cast<size_t>(ch)];
        if (owner != sourceId) continue;
        Mix_HaltChannel(ch);
        owner = 0;
    }
}

} // namespace platform
