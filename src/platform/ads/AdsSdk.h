#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AppOpenAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/system/ScreenOrientation.h"

namespace platform {

// The mobile ads SDK. Completions may run on a thread other than the main thread; whoever touches
// game state from one posts that work to the main-thread queue.
class AdsSdk {
  public:
    using InitializeCompletion = std::function<void()>;
    // The loaded ad or none, and the load error or none.
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

    virtual ~AdsSdk() = default;

    virtual void Initialize(InitializeCompletion completion) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              RewardedLoaded completion) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenLoaded completion) = 0;
};

} // namespace platform
