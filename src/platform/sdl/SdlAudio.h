#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/ResourceStore.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Sound through SDL_mixer. One-shots play on any free channel; a source's own clip plays on a
// channel kept for sources' own clips. Clips are loaded once ("click" -> sounds/click.wav).
// Without an audio device the game runs silently (logged once); a missing clip is logged once
// and skipped.
class SdlAudio : public AudioDevice {
  public:
    explicit SdlAudio(const ResourceStore& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device; false (and silence from then on) when there is none.
    bool Open();
    bool IsOpen() const { return open_; }

    void PlayOnce(int sourceId, const std::string& source, const std::string& clip, float volume) override;
    void StartLoop(int sourceId, const std::string& source, const std::string& clip, bool loop,
                   float volume) override;
    void Stop(int sourceId, const std::string& source) override;

    static constexpr int kChannels = 32;
    static constexpr int kSourceChannels = 8; // reserved for sources' own clips

  private:
    Mix_Chunk* Chunk(const std::string& clip);
    int SourceChannel(int sourceId);

    const ResourceStore& resources_;
    bool open_ = false;
    bool closedLogged_ = false;
    std::map<std::string, SdlPtr<Mix_Chunk>> chunks_;
    std::set<std::string> missing_;
    std::vector<int> channelOwner_; // source id that last played on each channel, 0 for none
};

} // namespace platform
