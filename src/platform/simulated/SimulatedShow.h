#pragma once
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/simulated/SdkThread.h"

namespace platform {

// A simulated ad on screen, and the controls that end it: what the player would do with a real
// one. Each control raises the ad's events on an SDK thread.
class SimulatedShow {
  public:
    enum class Kind { Rewarded, AppOpen };

    SimulatedShow(Kind kind, std::shared_ptr<FullScreenAd> ad, RewardedAd::RewardCallback onReward,
                  std::shared_ptr<SdkThread> thread);

    Kind GetKind() const { return kind_; }
    bool IsOpen() const { return open_; }
    bool RewardEarned() const { return rewardEarned_; }

    // The player watched long enough: runs the reward callback, once per show, rewarded ads only.
    void EarnReward(double amount, const std::string& type = "coins");
    void Click();
    // The player closes the ad (early or not): the closed event; the show is over.
    void Close();

  private:
    Kind kind_;
    std::shared_ptr<FullScreenAd> ad_;
    RewardedAd::RewardCallback onReward_;
    std::shared_ptr<SdkThread> thread_;
    bool open_ = true;
    bool rewardEarned_ = false;
};

} // namespace platform
