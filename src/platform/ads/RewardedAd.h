#pragma once
#include <functional>

#include "platform/ads/AdReward.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

// A rewarded video ad.
class RewardedAd : public FullScreenAd {
  public:
    using RewardCallback = std::function<void(AdReward)>;
    // Takes over the screen; `onUserEarnedReward` runs once the user has earned the reward,
    // possibly on a thread other than the main thread.
    virtual void Show(RewardCallback onUserEarnedReward) = 0;
};

} // namespace platform
