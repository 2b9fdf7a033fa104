#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"

// The rewarded video controller: loads a rewarded ad, shows it when the player asks for hearts, and
// quits the game on the back key.
class AD_Control : public platform::Component {
  public:
    static AD_Control* Instance();

    void LoadRewardedAd();
    void ShowRewardedAd_2(std::function<void()> onAdWatchedComplete);

    std::string aos_reward_id;

  protected:
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;
};
