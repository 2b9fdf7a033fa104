#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/MixerLibrary.h"

namespace platform {

// Sound through SDL_mixer. One-shots play on any free channel; a source's own clip plays on a
// channel kept for sources' own clips. Clips are loaded once ("click" -> sounds/click.wav or .ogg).
// Without an audio device the game runs silently (logged once); a missing clip is logged once
// and skipped. OpenInBackground keeps the device and the loading of own clips (the music) off
// the main thread.
class SdlAudio : public AudioDevice {
  public:
    explicit SdlAudio(const ResourceStore& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device; false (and silence from then on) when there is none.
    bool Open();
    bool IsOpen() const { return open_; }
    // Opens the device on a thread of its own, which then loads the clips that sources start;
    // a source's clip plays once it is loaded, and one-shots before the device is open are
    // skipped. Update takes what the thread has done.
    void OpenInBackground();
    // As OpenInBackground, the thread starting only when OpenInBackground is called: sources'
    // clips wait for it meanwhile.
    void OpenLater();
    // Once a frame, on the main thread.
    void Update();
    // Blocks until the thread has opened the device and loaded every clip asked for so far, then
    // takes it as Update does: what a frame would see once the thread is done, without waiting
    // on the clock (tests, and a quit that must not cut a load short).
    void Settle();

    void PlayOnce(int sourceId, const std::string& source, const std::string& clip, float volume) override;
    void StartLoop(int sourceId, const std::string& source, const std::string& clip, bool loop,
                   float volume) override;
    void Stop(int sourceId, const std::string& source) override;
    void SetPaused(bool paused) override;

    static constexpr int kChannels = 32;
    static constexpr int kSourceChannels = 8; // reserved for sources' own clips

  private:
    struct Waiting { // a source's clip waiting for the device or its loading
        int sourceId = 0;
        std::string clip;
        bool loop = false;
        float volume = 1;
    };
    bool OpenDevice(std::string* error);
    Mix_Chunk* Chunk(const std::string& clip);
    int SourceChannel(int sourceId);
    void Play(const Waiting& w, Mix_Chunk* chunk);
    void Loader();
    std::string PathOf(const std::string& clip) const;

    const ResourceStore& resources_;
    bool open_ = false;
    bool paused_ = false;
    bool closedLogged_ = false;
    MixerLibrary mixer_; // loaded with the device (on the loader thread, when there is one)
    std::map<std::string, MixerLibrary::ClipPtr> chunks_;
    std::set<std::string> missing_;
    std::vector<int> channelOwner_; // source id that last played on each channel, 0 for none

    bool background_ = false; // a loader thread runs
    std::vector<Waiting> waiting_;
    std::set<std::string> loading_;
    std::thread loader_;
    std::mutex mutex_; // guards what follows
    std::condition_variable wake_;
    std::condition_variable idle_; // the thread has nothing left to do
    bool openDone_ = false, openOk_ = false, stopping_ = false, busy_ = false;
    std::string openError_;
    std::deque<std::string> toLoad_;
    std::vector<std::pair<std::string, MixerLibrary::ClipPtr>> loaded_; // null: unreadable
};

} // namespace platform
