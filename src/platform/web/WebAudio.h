#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Sound through Web Audio (js/audio.js): each clip is fetched and decoded once
// ("assets/sounds/NAME.ogg", or ".m4a" where the browser cannot decode Ogg Vorbis), one-shots
// overlap freely, a source's own clip loops seamlessly. Browsers keep sound off until the player
// first touches the page or presses a key: one-shots until then are skipped, as before the desktop's
// device is open, and a source's clip starts on that first touch. A missing clip, or a browser
// without Web Audio, is logged once and the game plays on silently.
class WebAudio : public AudioDevice {
  public:
    // Starts fetching and decoding the clips, so that the first play is not late.
    void Preload(const std::vector<std::string>& clips);
    void PlayOnce(int sourceId, const std::string& source, const std::string& clip, float volume) override;
    void StartLoop(int sourceId, const std::string& source, const std::string& clip, bool loop,
                   float volume) override;
    void Stop(int sourceId, const std::string& source) override;
    // The game's time is held (the page hidden, a full-screen ad): sound pauses, and resumes after.
    void SetPaused(bool paused) override;
    // Everything stops for good (the game quit).
    void Close();
};

} // namespace platform
