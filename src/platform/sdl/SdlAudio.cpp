/*
 * Plays one-shot and looping clips through SDL_mixer, with the device opened either at once (Open)
 * or on a loader thread (OpenInBackground). In the background case StartLoop puts a request into
 * waiting_, Update passes its clip to the loader through toLoad_, and a later Update takes the
 * chunk from loaded_ and starts it. The two queues and the opening's result are shared under
 * mutex_, while chunks_, missing_, loading_ and waiting_ belong to the calling side. Update has to
 * be called regularly for background clips to be heard.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

namespace {
// Volumes outside 0 to 1 are clamped, then scaled to the mixer's range: 0.5 becomes 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudio::SdlAudio(const ResourceStore& resources) : resources_(resources), channelOwner_(kChannels, 0) {}

SdlAudio::~SdlAudio() {
    bool deviceOpen = open_;
    if (loader_.joinable()) {
        {
            // Set under the lock, so the loader cannot miss the wake-up between testing stopping_
            // and falling asleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            deviceOpen = openOk_;
        }
        wake_.notify_all();
        loader_.join();
        std::lock_guard lock(mutex_);
        // Read again after the join, as the loader may have opened the device since the first
        // look. Here the value is final.
        deviceOpen = openOk_;
        loaded_.clear();
    }
    if (!deviceOpen) return;
    // The order matters: the channels stop before their chunks are freed, and the chunks are freed
    // while the mixer is still open.
    mixer_.HaltChannel(-1);
    chunks_.clear();
    mixer_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice(std::string* error) {
    if (!mixer_.Load(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    if (mixer_.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.AllocateChannels(kChannels);
    // Reserved channels are skipped when the mixer picks a free one itself, so one-shots cannot
    // take the channels meant for StartLoop.
    mixer_.ReserveChannels(kSourceChannels);
    return true;
}

bool SdlAudio::Open() {
    if (open_) return true;
    std::string error;
    if (!OpenDevice(&error)) {
        Log::Info("no audio device, playing silently: " + error);
        closedLogged_ = true;
        return false;
    }
    open_ = true;
    return true;
}

void SdlAudio::OpenLater() {
    // Requests are only collected from now on: Update starts nothing until the loader has tried
    // the device.
    if (!open_) background_ = true;
}

void SdlAudio::OpenInBackground() {
    // A loader that has finished still counts as joinable, so there is one attempt, and a running
    // thread is not assigned over, which would end the program.
    if (open_ || loader_.joinable()) return;
    background_ = true;
    loader_ = std::thread([this] { Loader(); });
}

void SdlAudio::Loader() {
    std::string error;
    // Opened without the lock, so that an Update in the meantime returns at once instead of
    // waiting for the device.
    const bool ok = OpenDevice(&error);
    std::unique_lock lock(mutex_);
    openDone_ = true;
    openOk_ = ok;
    openError_ = error;
    idle_.notify_all();
    while (ok) {
        wake_.wait(lock, [this] { return stopping_ || !toLoad_.empty(); });
        if (stopping_) return;
        const std::string clip = toLoad_.front();
        toLoad_.pop_front();
        // Marks the clip that is in neither queue while it is decoded; without it Settle would
        // take the empty toLoad_ for the end of the work.
        busy_ = true;
        lock.unlock();
        const std::string path = PathOf(clip);
        MixerLibrary::ClipPtr chunk = mixer_.Own(path.empty() ? nullptr : mixer_.LoadClip(path));
        lock.lock();
        busy_ = false;
        // A null chunk is passed on too, so that Update can note the clip as missing and drop its
        // requests.
        loaded_.emplace_back(clip, std::move(chunk));
        if (toLoad_.empty()) idle_.notify_all();
    }
}

// Blocks until the waiting sounds have been started or given up. With one clip waiting, the first
// round's Update queues it and the second round's Update finds it loaded and plays it.
void SdlAudio::Settle() {
    if (!background_ || !loader_.joinable()) return;
    // The first Update asks for the waiting clips; each round's loads may reveal no more work.
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            idle_.wait(lock, [this] { return openDone_ && toLoad_.empty() && !busy_; });
        }
        Update();
        std::lock_guard lock(mutex_);
        if (toLoad_.empty() && loaded_.empty() && !busy_) return;
    }
}

void SdlAudio::Update() {
    if (!background_) return;
    {
        std::lock_guard lock(mutex_);
        if (!openDone_) return;
        // The loader's result is taken over once. Without a device the requests are dropped, and
        // closedLogged_ makes StartLoop refuse later ones.
        if (!open_ && !closedLogged_) {
            open_ = openOk_;
            if (!open_) {
                Log::Info("no audio device, playing silently: " + openError_);
                closedLogged_ = true;
                waiting_.clear();
            }
        }
        for (auto& [clip, chunk] : loaded_) {
            loading_.erase(clip);
            if (!chunk) {
                // A clip that is not there is said by the engine.
                if (missing_.insert(clip).second && !PathOf(clip).empty())
                    Log::Info("sound clip \"" + clip + "\" unreadable, skipped");
            } else {
                // If PlayOnce has loaded the same clip meanwhile, emplace keeps that chunk, which
                // a channel may be playing, and the second copy is freed.
                chunks_.emplace(clip, std::move(chunk));
            }
        }
        loaded_.clear();
        if (!open_) return;
        // A clip is queued once however many sources wait for it, as loading_ holds its name until
        // the loader has answered.
        for (const Waiting& w : waiting_)
            if (!chunks_.count(w.clip) && !missing_.count(w.clip) && loading_.insert(w.clip).second)
                toLoad_.push_back(w.clip);
    }
    wake_.notify_one();
    // Runs after the lock is released, so the loader is not held up by the starting of sounds.
    // Requests whose clip is still loading stay for a later Update.
    std::erase_if(waiting_, [this](const Waiting& w) {
        if (missing_.count(w.clip)) return true;
        const auto it = chunks_.find(w.clip);
        if (it == chunks_.end()) return false;
        Play(w, it->second.get());
        return true;
    });
}

std::string SdlAudio::PathOf(const std::string& clip) const {
    std::string path;
    // The first match wins, in the order sounds/x.wav, sounds/x.ogg, x.wav, x.ogg.
    for (const std::string& name : {"sounds/" + clip, clip})
        for (const char* ext : {".wav", ".ogg"})
            if (path.empty()) path = resources_.PathOf(name, ext);
    return path;
}

// Loads on the calling thread at the first use. A failure is remembered in missing_, so the file
// is not tried and logged at each play.
Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    if (missing_.count(clip)) return nullptr;
    const std::string path = PathOf(clip);
    MixerLibrary::ClipPtr chunk = mixer_.Own(path.empty() ? nullptr : mixer_.LoadClip(path));
    if (!chunk) {
        missing_.insert(clip);
        if (!path.empty())
            Log::Info("sound clip \"" + clip + "\" unreadable: " + std::string(SDL_GetError()) + ", skipped");
        return nullptr;
    }
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(clip, std::move(chunk));
    return raw;
}

void SdlAudio::PlayOnce(int sourceId, const std::string&, const std::string& clip, float volume) {
    if (!open_ || paused_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // The mixer picks a free unreserved channel, which is known only afterwards, so volume and
    // owner are set once the clip has started.
    const int channel = mixer_.PlayChannelTimed(-1, chunk, 0, -1);
    if (channel < 0 || channel >= kChannels) return; // every channel busy: this one is dropped
    mixer_.Volume(channel, MixVolume(volume));
    channelOwner_[static_cast<size_t>(channel)] = sourceId;
}

int SdlAudio::SourceChannel(int sourceId) {
    // A source gets its earlier channel back even while that is playing, so its new sound replaces
    // the old one instead of joining it.
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (channelOwner_[static_cast<size_t>(ch)] == sourceId) return ch;
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (!mixer_.Playing(ch)) return ch;
    return 0; // all taken: the oldest claim gives way
}

void SdlAudio::StartLoop(int sourceId, const std::string&, const std::string& clip, bool loop, float volume) {
    if (closedLogged_ && !open_) return; // no device
    const Waiting w{sourceId, clip, loop, volume};
    // The newest request of a source counts: an older one still waiting would otherwise start
    // later and replace it.
    std::erase_if(waiting_, [sourceId](const Waiting& o) { return o.sourceId == sourceId; });
    if (background_ && (!open_ || !chunks_.count(clip))) {
        // Loaded on the loader thread; it starts in the Update that finds it there.
        if (!open_ || !missing_.count(clip)) waiting_.push_back(w);
        // Called at once, so the loader hears of the clip without waiting for the next regular
        // Update.
        Update();
        return;
    }
    if (!open_) return;
    if (Mix_Chunk* chunk = Chunk(clip)) Play(w, chunk);
}

void SdlAudio::Play(const Waiting& w, Mix_Chunk* chunk) {
    const int channel = SourceChannel(w.sourceId);
    // Halted before the volume changes, so the old sound is not heard at the new volume.
    mixer_.HaltChannel(channel);
    mixer_.Volume(channel, MixVolume(w.volume));
    if (mixer_.PlayChannelTimed(channel, chunk, w.loop ? -1 : 0, -1) < 0) return;
    if (paused_) mixer_.Pause(channel); // heard when the game's time runs again
    // The claim passes to the new source, so a Stop for the previous owner no longer halts this
    // channel.
    channelOwner_[static_cast<size_t>(channel)] = w.sourceId;
}

void SdlAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Kept even without an open device: a sound started later by Play then begins paused.
    paused_ = paused;
    if (!open_) return;
    if (paused)
        mixer_.Pause(-1);
    else
        mixer_.Resume(-1);
}

void SdlAudio::Stop(int sourceId, const std::string&) {
    // Without this a clip still being loaded would start after its source was stopped.
    std::erase_if(waiting_, [sourceId](const Waiting& o) { return o.sourceId == sourceId; });
    if (!open_) return;
    // Covers the one-shot channels too, as PlayOnce records their owner. The owner is cleared so
    // that a later Stop does not halt what another source plays there.
    for (int ch = 0; ch < kChannels; ++ch) {
        auto& owner = channelOwner_[static_cast<size_t>(ch)];
        if (owner != sourceId) continue;
        mixer_.HaltChannel(ch);
        owner = 0;
    }
}

} // namespace platform
