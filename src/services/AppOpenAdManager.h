#pragma once
#include <memory>
#include <string>

#include "platform/ads/AppOpenAd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/system/AppStateNotifier.h"

// Shows an app-open ad 0.2 s after every return of the app to the foreground, when one is loaded,
// and loads the next one after each show. One manager per app: a second one removes itself. The
// SDK's completions and ad events are posted to the main-thread queue before they touch the manager.
class AppOpenAdManager : public platform::Component {
  public:
    static constexpr double showDelay = 0.2;

    // The manager of the app: the cached one, else the first shown one in the scene, else a new one
    // on a new root object "AppOpenAdManager".
    static AppOpenAdManager* Instance();

    // Drops the loaded ad, if any, and starts loading a new one.
    void LoadAppOpenAd();
    // Shows the loaded ad if it can be shown; else error-logs that it is not ready.
    void ShowAppOpenAd();

    // Set when the screen is composed.
    std::string _adUnitId;

    const std::shared_ptr<platform::AppOpenAd>& AppOpenAd() const { return appOpenAd; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAppOpenAdLoaded(int load, std::shared_ptr<platform::AppOpenAd> ad, const std::string* error);
    void RegisterEventHandlers(platform::AppOpenAd& ad);
    void OnAppStateChanged(platform::AppStateNotifier::State state);
    void ShowAppOpenAdWithDelay();

    static platform::Ref<AppOpenAdManager> instance;
    std::shared_ptr<platform::AppOpenAd> appOpenAd;
    int appStateSubscription = 0; // 0: not subscribed
    // Serial of the latest load; a completion of an older one is stale.
    int lastLoad = 0;
};
