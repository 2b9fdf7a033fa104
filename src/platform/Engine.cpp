#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/ads/UnavailableAdsSdk.h"
#include "platform/log/Log.h"
#include "platform/review/UnavailableReviewService.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Services services, unsigned randomSeed)
    : services_(std::move(services)), ads_(std::make_shared<UnavailableAdsSdk>()),
      review_(std::make_shared<UnavailableReviewService>()), scene_(std::make_unique<Scene>()),
      assets_(services_.resources.get()), input_(*scene_), random_(randomSeed) {
    if (!services_.prefs || !services_.resources || !services_.audio || !services_.log || !services_.links ||
        !services_.clock)
        throw std::invalid_argument("Engine: every platform service must be given");
    previous_ = g_current;
    g_current = this;
    // The first subscriber: the time is held before anything else hears of the background.
    appStateSubscription_ = appState_.Subscribe([this](AppStateNotifier::State state) {
        if (state == AppStateNotifier::State::Background)
            HoldGameTime(&appState_);
        else
            ReleaseGameTime(&appState_);
    });
}

Engine::~Engine() {
    // Destroy steps run while the whole engine, the scene included, is still there to be used.
    const auto roots = scene_->Root().Children();
    for (const auto& r : roots)
        r->Destroy();
    scene_->Sweep();
    scene_.reset();
    // The services go before the main-thread queue they post into.
    ads_.reset();
    review_.reset();
    appState_.Unsubscribe(appStateSubscription_);
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    g_current->AssertMainThread("Engine::Current");
    return *g_current;
}

void Engine::AssertMainThread([[maybe_unused]] const char* what) const {
#ifdef QUIZ_MAIN_THREAD_CHECKS
    if (std::this_thread::get_id() == mainThread_) return;
    std::fprintf(stderr, "%s: called off the main thread (post to the main-thread queue instead)\n", what);
    std::fflush(stderr);
    std::abort();
#endif
}

void Engine::AssertOnMainThread(const char* what) {
    if (g_current) g_current->AssertMainThread(what);
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::Step(double dt) {
    AssertMainThread("Engine::Step");
    if (dt < 0) dt = 0;
    const bool paused = GameTimeHeld();
    ++frame_;
    time_ += dt;
    if (!paused) gameTime_ += dt;
    frameDuration_ = paused ? 0.f : static_cast<float>(dt);
    backDown_ = backPending_;
    backTaken_ = false;
    backPending_ = false;
    queue_.Drain();
    scene_->RunStarts();
    scene_->RunUpdates(static_cast<float>(dt), paused);
    tweens_.Update(dt, frame_, paused);
    scene_->Sweep();
}

void Engine::HoldGameTime(const void* holder) {
    if (!holder || std::find(timeHolders_.begin(), timeHolders_.end(), holder) != timeHolders_.end()) return;
    timeHolders_.push_back(holder);
    if (timeHolders_.size() == 1) services_.audio->SetPaused(true);
}

void Engine::ReleaseGameTime(const void* holder) {
    const auto it = std::find(timeHolders_.begin(), timeHolders_.end(), holder);
    if (it == timeHolders_.end()) return;
    timeHolders_.erase(it);
    if (timeHolders_.empty()) services_.audio->SetPaused(false);
}

void Engine::SetAds(std::shared_ptr<AdsSdk> ads) {
    if (ads) ads_ = std::move(ads);
}

void Engine::SetReview(std::shared_ptr<ReviewService> review) {
    if (review) review_ = std::move(review);
}

void Engine::OpenLink(const std::string& url) {
    if (url.empty()) {
        Log::Info("OpenLink: no address set, nothing opened");
        return;
    }
    services_.links->Open(url);
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(random_);
}

} // namespace platform
