#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdReward.h"
#include "platform/ads/AdValue.h"
#include "platform/ads/RewardedAd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The ad controller: keeps one rewarded video loaded, shows it when the player asks for hearts and
// grants 3 hearts when the video was watched. Its per-frame tick also quits the app on the back key.
// The SDK calls back on its own threads; every callback is posted to the main-thread queue before it
// touches the controller, the hearts or the caller's completion.
class AD_Control : public platform::Component {
  public:
    static constexpr int rewardHearts = 3;

    // The controller in the scene (the first shown one, cached), or none. Never creates one.
    static AD_Control* Instance();

    // Drops the loaded rewarded ad, if any, and starts loading a new one.
    void LoadRewardedAd();
    // Shows the loaded rewarded ad if it can be shown. When the reward is earned: 3 hearts to the
    // first shown heart display, then `onAdWatchedComplete`, on the main thread. False when no ad
    // is ready: a load is started (unless one is under way) so that a later press may find one.
    bool ShowRewardedAd_2(std::function<void()> onAdWatchedComplete);
    // A rewarded ad is loaded and can be shown.
    bool IsRewardedAdReady() const;
    // How many shows have failed to open so far.
    int ShowFailures() const { return showFailures; }

    // Set when the screen is composed.
    std::string aos_reward_id;

    const std::shared_ptr<platform::RewardedAd>& RewardedAd() const { return rewardedAd; }

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void OnRewardedAdLoaded(int load, std::shared_ptr<platform::RewardedAd> ad, const std::string* error);
    void RegisterEventHandlers_reward(platform::RewardedAd& ad);
    static void OnUserEarnedReward(const platform::AdReward& reward,
                                   const std::function<void()>& onAdWatchedComplete);

    static platform::Ref<AD_Control> _instance;
    std::shared_ptr<platform::RewardedAd> rewardedAd;
    // Whether rewardedAd carries this controller's event handlers: attached once per loaded ad.
    bool handlersAttached = false;
    // Serial of the latest load; a completion of an older one is stale.
    int lastLoad = 0;
    bool loading = false; // the latest load has not completed yet
    int showFailures = 0;
};
