#pragma once
#include "platform/ads/RewardedAd.h"
#include "platform/simulated/SimulatedAd.h"

namespace platform {

// A rewarded ad loaded by the simulated ads SDK; the reward callback goes with its show.
class SimulatedRewardedAd : public SimulatedAd<RewardedAd> {
  public:
    using SimulatedAd::SimulatedAd;
    void Show(RewardCallback onUserEarnedReward) override {
        BeginShow(SimulatedShow::Kind::Rewarded, std::move(onUserEarnedReward));
    }
};

} // namespace platform
