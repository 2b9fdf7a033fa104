#pragma once
#include <string>

namespace platform {

// Where sound sources send their sound. Backends play it (SDL_mixer) or record it (headless).
// `source` identifies the sound source (its object path), `sourceId` tells sources apart.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlayOnce(int sourceId, const std::string& source, const std::string& clip, float volume) = 0;
    virtual void StartLoop(int sourceId, const std::string& source, const std::string& clip, bool loop,
                           float volume) = 0;
    // Stops everything the source plays (its own clip and its one-shots).
    virtual void Stop(int sourceId, const std::string& source) = 0;
    // Quiet while the game's time is held: what plays is paused and resumes where it was; one-shots
    // asked for meanwhile are not heard.
    virtual void SetPaused(bool /*paused*/) {}
};

} // namespace platform
