#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Records every sound event instead of playing it.
class RecordingAudio : public AudioDevice {
  public:
    struct Event {
        std::string source;
        std::string clip;
        std::string kind; // "once", "start", "stop"
    };
    void PlayOnce(int, const std::string& source, const std::string& clip, float) override {
        events.push_back({source, clip, "once"});
    }
    void StartLoop(int, const std::string& source, const std::string& clip, bool, float) override {
        events.push_back({source, clip, "start"});
    }
    void Stop(int, const std::string& source) override { events.push_back({source, "", "stop"}); }
    void SetPaused(bool p) override { paused = p; }

    // How often `clip` was played once (optionally only from sources whose path contains `source`).
    int CountOnce(const std::string& clip, const std::string& source = "") const {
        int n = 0;
        for (const auto& e : events)
            if (e.kind == "once" && e.clip == clip && e.source.find(source) != std::string::npos) ++n;
        return n;
    }

    std::vector<Event> events;
    bool paused = false;
};

} // namespace platform
