#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/AppOpenAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/simulated/SimulatedShow.h"

namespace platform {

class SimulatedAdsSdk;

// What every ad of the simulated ads SDK shares: shown at most once, as real ads are, and shown
// through the SDK that loaded it. `Base` is the ad kind (rewarded or app-open).
template <class Base>
class SimulatedAd : public Base, public std::enable_shared_from_this<SimulatedAd<Base>> {
  public:
    SimulatedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string responseInfo)
        : sdk_(std::move(sdk)), responseInfo_(std::move(responseInfo)) {}

    bool CanShowAd() const override { return !used_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }
    std::string GetResponseInfo() const override { return responseInfo_; }

    bool IsDestroyed() const { return destroyed_; }

  protected:
    // Hands the show to the SDK, once; nothing when the ad can't be shown or the SDK is gone.
    void BeginShow(SimulatedShow::Kind kind, RewardedAd::RewardCallback onUserEarnedReward);

  private:
    std::weak_ptr<SimulatedAdsSdk> sdk_;
    std::string responseInfo_;
    bool used_ = false;
    bool destroyed_ = false;
};

extern template class SimulatedAd<AppOpenAd>;
extern template class SimulatedAd<RewardedAd>;

} // namespace platform
