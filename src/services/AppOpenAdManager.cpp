#include "services/AppOpenAdManager.h"

#include "platform/Engine.h"
#include "platform/ads/AdRequest.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"
#include "services/AdCallbacks.h"

using platform::AppStateNotifier;
using platform::Engine;
using platform::Log;

platform::Ref<AppOpenAdManager> AppOpenAdManager::instance;

namespace {

constexpr AdCallbacks::Texts kTexts{
    .loadFailed = "app open ad failed to load an ad with error : ",
    .loaded = "App open ad loaded with response : ",
    .paid = "App open ad paid ",
    .impression = "App open ad recorded an impression.",
    .clicked = "App open ad was clicked.",
    .opened = "App open ad full screen content opened.",
    .closed = "App open ad full screen content closed.",
    .showFailed = "App open ad failed to open full screen content with error : ",
};

const char* StateName(AppStateNotifier::State state) {
    return state == AppStateNotifier::State::Foreground ? "Foreground" : "Background";
}

} // namespace

AppOpenAdManager* AppOpenAdManager::Instance() {
    if (!instance) {
        Engine& engine = Engine::Current();
        if (AppOpenAdManager* found = engine.GetScene().FindFirstShown<AppOpenAdManager>()) {
            instance = found;
        } else {
            auto host = platform::ViewObject::Create("AppOpenAdManager");
            host->AddComponent<AppOpenAdManager>();
            // Attaching it runs its creation step, which takes the instance.
            engine.GetScene().AddRoot(std::move(host));
        }
    }
    return instance.Get();
}

void AppOpenAdManager::Awake() {
    if (instance && instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    instance = this;
    // The manager speaks for the ads SDK, not the game: its wait after a return to the foreground
    // runs while the game's time is held (under a rewarded video, say).
    Owner().SetRunsWhilePaused(true);
    appStateSubscription = Engine::Current().AppState().Subscribe(
        [self = platform::Ref<AppOpenAdManager>(this)](AppStateNotifier::State state) {
            if (AppOpenAdManager* m = self.Get()) m->OnAppStateChanged(state);
        });
    platform::MainQueue& queue = Engine::Current().Queue();
    Engine::Current().Ads().Initialize([&queue, self = platform::Ref<AppOpenAdManager>(this)] {
        AdCallbacks::PostToMain(queue, self, [](AppOpenAdManager& m) { m.LoadAppOpenAd(); });
    });
}

void AppOpenAdManager::OnDestroy() {
    if (appStateSubscription != 0) Engine::Current().AppState().Unsubscribe(appStateSubscription);
    appStateSubscription = 0;
}

void AppOpenAdManager::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.");
    const int load = ++lastLoad;
    platform::MainQueue& queue = Engine::Current().Queue();
    Engine::Current().Ads().LoadAppOpen(
        _adUnitId, platform::ScreenOrientation::Portrait, platform::AdRequest{},
        AdCallbacks::LoadCompletion(queue, platform::Ref<AppOpenAdManager>(this), load,
                                    &AppOpenAdManager::OnAppOpenAdLoaded));
}

void AppOpenAdManager::OnAppOpenAdLoaded(int load, std::shared_ptr<platform::AppOpenAd> ad,
                                         const std::string* error) {
    if (!AdCallbacks::Keep(load, lastLoad, ad.get(), error, kTexts)) return;
    appOpenAd = std::move(ad);
    RegisterEventHandlers(*appOpenAd);
}

void AppOpenAdManager::RegisterEventHandlers(platform::AppOpenAd& ad) {
    AdCallbacks::Register(ad, Engine::Current().Queue(), platform::Ref<AppOpenAdManager>(this), kTexts,
                          &AppOpenAdManager::LoadAppOpenAd);
}

void AppOpenAdManager::OnAppStateChanged(AppStateNotifier::State state) {
    Log::Info(std::string("App State changed to : ") + StateName(state));
    if (state == AppStateNotifier::State::Foreground) ShowAppOpenAdWithDelay();
}

void AppOpenAdManager::ShowAppOpenAdWithDelay() {
    // The wait belongs to the manager's object: it ends with it.
    platform::Tweens::DelayedCall(Owner(), showDelay, [this] { ShowAppOpenAd(); });
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    Log::Info("Showing app open ad.");
    // Hold the ad: a close handler may replace appOpenAd while Show is still on the stack.
    std::shared_ptr<platform::AppOpenAd> ad = appOpenAd;
    ad->Show();
}
