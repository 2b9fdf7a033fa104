#include "platform/simulated/SimulatedRewardedAd.h"

#include "platform/simulated/SimulatedAdsSdk.h"

namespace platform {

void SimulatedRewardedAd::Show(RewardCallback onUserEarnedReward) {
    if (!CanShowAd()) return;
    used_ = true;
    if (auto sdk = sdk_.lock())
        sdk->BeginShow(SimulatedShow::Kind::Rewarded, shared_from_this(), std::move(onUserEarnedReward));
}

} // namespace platform
