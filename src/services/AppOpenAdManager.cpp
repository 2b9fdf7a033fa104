#include "services/AppOpenAdManager.h"

#include <optional>

#include "platform/AdRequest.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"

using platform::AppStateNotifier;
using platform::Engine;
using platform::Log;

platform::Ref<AppOpenAdManager> AppOpenAdManager::instance;

namespace {

// Runs `action` on the main thread at the next frame, if the manager is still there then. The SDK
// lives inside the engine, so its callbacks never outlive the queue.
template <class F>
void PostToMain(platform::MainQueue& queue, platform::Ref<AppOpenAdManager> self, F action) {
    queue.Post([self, action = std::move(action)]() mutable {
        if (AppOpenAdManager* m = self.Get()) action(*m);
    });
}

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
    appStateSubscription = Engine::Current().AppState().Subscribe(
        [self = platform::Ref<AppOpenAdManager>(this)](AppStateNotifier::State state) {
            if (AppOpenAdManager* m = self.Get()) m->OnAppStateChanged(state);
        });
    platform::MainQueue& queue = Engine::Current().Queue();
    Engine::Current().Ads().Initialize([&queue, self = platform::Ref<AppOpenAdManager>(this)] {
        PostToMain(queue, self, [](AppOpenAdManager& m) { m.LoadAppOpenAd(); });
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
        [&queue, self = platform::Ref<AppOpenAdManager>(this), load](std::shared_ptr<platform::AppOpenAd> ad,
                                                                     std::optional<platform::AdError> error) {
            std::optional<std::string> why;
            if (error)
                why = error->ToString();
            else if (!ad)
                why = "no ad";
            PostToMain(queue, self, [load, ad = std::move(ad), why](AppOpenAdManager& m) mutable {
                m.OnAppOpenAdLoaded(load, std::move(ad), why ? &*why : nullptr);
            });
        });
}

void AppOpenAdManager::OnAppOpenAdLoaded(int load, std::shared_ptr<platform::AppOpenAd> ad,
                                         const std::string* error) {
    if (load != lastLoad) {
        // A newer load is under way: this ad would be left without an owner.
        if (ad) ad->Destroy();
        return;
    }
    if (error) {
        Log::Error("app open ad failed to load an ad with error : " + *error);
        return;
    }
    Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
    appOpenAd = std::move(ad);
    RegisterEventHandlers(*appOpenAd);
}

void AppOpenAdManager::RegisterEventHandlers(platform::AppOpenAd& ad) {
    platform::MainQueue& queue = Engine::Current().Queue();
    const platform::Ref<AppOpenAdManager> self(this);
    ad.OnAdPaid.Add([&queue, self](platform::AdValue value) {
        PostToMain(queue, self, [value](AppOpenAdManager&) {
            Log::Info("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    });
    ad.OnAdImpressionRecorded.Add([&queue, self] {
        PostToMain(queue, self, [](AppOpenAdManager&) { Log::Info("App open ad recorded an impression."); });
    });
    ad.OnAdClicked.Add([&queue, self] {
        PostToMain(queue, self, [](AppOpenAdManager&) { Log::Info("App open ad was clicked."); });
    });
    ad.OnAdFullScreenContentOpened.Add([&queue, self] {
        PostToMain(queue, self,
                   [](AppOpenAdManager&) { Log::Info("App open ad full screen content opened."); });
    });
    ad.OnAdFullScreenContentClosed.Add([&queue, self] {
        PostToMain(queue, self, [](AppOpenAdManager& m) {
            Log::Info("App open ad full screen content closed.");
            m.LoadAppOpenAd();
        });
    });
    ad.OnAdFullScreenContentFailed.Add([&queue, self](platform::AdError error) {
        PostToMain(queue, self, [error](AppOpenAdManager& m) {
            Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
            m.LoadAppOpenAd();
        });
    });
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
