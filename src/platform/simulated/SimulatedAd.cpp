#include "platform/simulated/SimulatedAd.h"

#include "platform/simulated/SimulatedAdsSdk.h"

namespace platform {

template <class Base>
void SimulatedAd<Base>::BeginShow(SimulatedShow::Kind kind, RewardedAd::RewardCallback onUserEarnedReward) {
    if (!CanShowAd()) return;
    used_ = true;
    if (auto sdk = sdk_.lock()) sdk->BeginShow(kind, this->shared_from_this(), std::move(onUserEarnedReward));
}

template class SimulatedAd<AppOpenAd>;
template class SimulatedAd<RewardedAd>;

} // namespace platform
