#pragma once
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/LogSink.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/resources/MissingAssets.h"
#include "platform/resources/ResourceStore.h"
#include "platform/review/ReviewService.h"
#include "platform/scene/Scene.h"
#include "platform/system/AppStateNotifier.h"
#include "platform/system/LinkOpener.h"
#include "platform/system/WallClock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/InputRouter.h"

namespace platform {

// The running engine: the scene, the frame loop and the platform services a backend plugs in.
// There is one per run (tests make one per case); the game reaches it through Current(), as it
// would reach a platform's static API.
//
// Frame order, one Step(dt):
//   input and app events (delivered by the backend before Step) -> main-thread queue ->
//   pending start steps -> per-frame ticks in tree order -> tweens and delayed calls ->
//   destroy sweep. The backend draws after Step.
//
// Game time: while anything holds it (the app in the background, a full-screen ad or the rating
// sheet on screen), Step gives the game no time: ticks see dt = 0, tweens and delayed calls stand
// still, and the sound is paused, as a phone pauses an app that is not in front. The wall clock
// runs on. Objects marked to run while paused (the ad and the sheet themselves) keep their time.
class Engine {
  public:
    struct Services {
        std::unique_ptr<PreferencesStore> prefs;
        std::unique_ptr<ResourceStore> resources;
        std::unique_ptr<AudioDevice> audio;
        std::unique_ptr<LogSink> log;
        std::unique_ptr<LinkOpener> links;
        std::unique_ptr<WallClock> clock;
    };

    explicit Engine(Services services, unsigned randomSeed = std::random_device{}());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // The game's state belongs to the thread that made the engine. In debug and test builds
    // (QUIZ_MAIN_THREAD_CHECKS) what touches it - Current(), Step, component life-cycle steps,
    // preferences - stops the program, naming `what`, when reached from another thread: SDK
    // callbacks come back through Queue(). Elsewhere these cost nothing.
    void AssertMainThread(const char* what) const;
    // The same for the running engine, if there is one.
    static void AssertOnMainThread(const char* what);

    void Step(double dt);

    Scene& GetScene() { return *scene_; }
    TweenManager& Tweens() { return tweens_; }
    MainQueue& Queue() { return queue_; }
    InputRouter& Input() { return input_; }
    AppStateNotifier& AppState() { return appState_; }
    PreferencesStore& Prefs() {
        AssertMainThread("Engine::Prefs");
        return *services_.prefs;
    }
    ResourceStore& Resources() { return *services_.resources; }
    AudioDevice& Audio() { return *services_.audio; }
    MissingAssets& Assets() { return assets_; }
    LogSink& Logger() { return *services_.log; }
    Services& GetServices() { return services_; }
    // The mobile ads SDK and the in-app review service. Until a backend sets its own, they are those
    // of a platform without either: loads and review requests fail.
    AdsSdk& Ads() { return *ads_; }
    void SetAds(std::shared_ptr<AdsSdk> ads);
    ReviewService& Review() { return *review_; }
    void SetReview(std::shared_ptr<ReviewService> review);

    LocalTime Now() const { return services_.clock->Now(); }
    UtcTime UtcNow() const { return services_.clock->UtcNow(); }
    // Real time from an arbitrary origin, unmoved when the device's clock is set.
    std::chrono::microseconds MonotonicNow() const { return services_.clock->Monotonic(); }
    double Time() const { return time_; }                  // seconds of frames run so far
    double GameTime() const { return gameTime_; }          // of those, the seconds the game's time ran
    float FrameDuration() const { return frameDuration_; } // as the game saw it: 0 while held

    // Holds the game's time until the same holder releases it; holders add up, each counts once.
    void HoldGameTime(const void* holder);
    void ReleaseGameTime(const void* holder);
    bool GameTimeHeld() const { return !timeHolders_.empty(); }
    unsigned long Frame() const { return frame_; }

    // The back key: the backend reports it, the next frame's ticks see it as down. A component
    // that acts on it takes it; one that nothing took in its frame is the backend's to act on (it
    // closes the game), in the desktop loop and the driver alike.
    void PressBackKey() { backPending_ = true; }
    bool BackKeyDown() const { return backDown_; }
    // True when the back key is down this frame; it counts as handled from then on.
    bool TakeBackKey() {
        backTaken_ = backTaken_ || backDown_;
        return backDown_;
    }
    bool BackKeyUnhandled() const { return backDown_ && !backTaken_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Opens a link; an empty link opens nothing and is logged.
    void OpenLink(const std::string& url);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int RandomRange(int minInclusive, int maxExclusive);
    int NextId() { return ++lastId_; }

  private:
    Services services_;
    std::shared_ptr<AdsSdk> ads_;
    std::shared_ptr<ReviewService> review_;
    std::unique_ptr<Scene> scene_;
    MissingAssets assets_;
    TweenManager tweens_;
    MainQueue queue_;
    InputRouter input_;
    AppStateNotifier appState_;
    std::mt19937 random_;
    Engine* previous_ = nullptr;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<const void*> timeHolders_;
    int appStateSubscription_ = 0;
    double time_ = 0;
    double gameTime_ = 0;
    float frameDuration_ = 0;
    unsigned long frame_ = 0;
    bool backPending_ = false;
    bool backDown_ = false;
    bool backTaken_ = false;
    bool quitRequested_ = false;
    int lastId_ = 0;
};

} // namespace platform
