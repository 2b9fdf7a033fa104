#pragma once
#include <memory>
#include <string>

#include "platform/RewardedAd.h"

namespace platform {

class SimulatedAdsSdk;

// An ad loaded by the simulated ads SDK: shown at most once, as real ads are.
class SimulatedRewardedAd : public RewardedAd, public std::enable_shared_from_this<SimulatedRewardedAd> {
  public:
    SimulatedRewardedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string responseInfo)
        : sdk_(std::move(sdk)), responseInfo_(std::move(responseInfo)) {}

    bool CanShowAd() const override { return !used_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }
    std::string GetResponseInfo() const override { return responseInfo_; }
    void Show(RewardCallback onUserEarnedReward) override;

    bool IsDestroyed() const { return destroyed_; }

  private:
    std::weak_ptr<SimulatedAdsSdk> sdk_;
    std::string responseInfo_;
    bool used_ = false;
    bool destroyed_ = false;
};

} // namespace platform
