#include "platform/simulated/SimulatedShow.h"

#include "platform/simulated/SdkThread.h"

namespace platform {

SimulatedShow::SimulatedShow(Kind kind, std::shared_ptr<FullScreenAd> ad, RewardedAd::RewardCallback onReward)
    : kind_(kind), ad_(std::move(ad)), onReward_(std::move(onReward)) {}

void SimulatedShow::EarnReward(double amount, const std::string& type) {
    if (!open_ || rewardEarned_ || kind_ != Kind::Rewarded) return;
    rewardEarned_ = true;
    if (onReward_) SdkThread::Run([&] { onReward_(AdReward{type, amount}); });
}

void SimulatedShow::Click() {
    if (open_) SdkThread::Run([&] { ad_->OnAdClicked.Raise(); });
}

void SimulatedShow::Close() {
    if (!open_) return;
    open_ = false;
    SdkThread::Run([&] { ad_->OnAdFullScreenContentClosed.Raise(); });
}

} // namespace platform
