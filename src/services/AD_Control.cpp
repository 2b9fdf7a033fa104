#include "services/AD_Control.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "hearts/Heart.h"
#include "platform/Engine.h"
#include "platform/ads/AdRequest.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"
#include "services/AdCallbacks.h"

using platform::Engine;
using platform::Log;

platform::Ref<AD_Control> AD_Control::_instance;

namespace {

// Shortest text that reads back as the same number ("10", "1.5").
// (Not std::to_chars: not every standard library has it for floating point.)
std::string NumberText(double v) {
    char buf[64];
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

constexpr AdCallbacks::Texts kTexts{
    .loadFailed = "Rewarded ad failed to load an ad with error : ",
    .loaded = "Rewarded ad loaded with response : ",
    .paid = "Rewarded ad paid ",
    .impression = "Rewarded ad recorded an impression.",
    .clicked = "Rewarded ad was clicked.",
    .opened = "Rewarded ad full screen content opened.",
    .closed = "2222Rewarded ad full screen content closed222.",
    .showFailed = "Rewarded ad failed to open full screen content with error : ",
};

} // namespace

AD_Control* AD_Control::Instance() {
    if (!_instance) {
        if (Engine* e = Engine::TryCurrent()) _instance = e->GetScene().FindFirstShown<AD_Control>();
    }
    return _instance.Get();
}

void AD_Control::Awake() {
    Engine::Current().Ads().Initialize(nullptr);
    LoadRewardedAd();
}

void AD_Control::Update(float /*dt*/) {
    Engine& engine = Engine::Current();
    if (engine.TakeBackKey()) engine.Quit();
}

void AD_Control::LoadRewardedAd() {
    Log::Info("aos_reward_log");
    Log::Info(aos_reward_id);
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
        handlersAttached = false;
    }
    Log::Info("Loading the rewarded ad.");
    const int load = ++lastLoad;
    loading = true;
    platform::MainQueue& queue = Engine::Current().Queue();
    Engine::Current().Ads().LoadRewarded(aos_reward_id, platform::AdRequest{},
                                         AdCallbacks::LoadCompletion(queue, platform::Ref<AD_Control>(this),
                                                                     load, &AD_Control::OnRewardedAdLoaded));
}

void AD_Control::OnRewardedAdLoaded(int load, std::shared_ptr<platform::RewardedAd> ad,
                                    const std::string* error) {
    if (load == lastLoad) loading = false;
    if (!AdCallbacks::Keep(load, lastLoad, ad.get(), error, kTexts)) return;
    rewardedAd = std::move(ad);
    handlersAttached = false;
}

bool AD_Control::IsRewardedAdReady() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

bool AD_Control::ShowRewardedAd_2(std::function<void()> onAdWatchedComplete) {
    // A load that failed is tried again on a later press, not never.
    if (!rewardedAd) {
        if (!loading) LoadRewardedAd();
        return false;
    }
    // Handlers go on before the show, so no event of it is missed, and once per ad, so each event
    // is handled once and a close starts one load.
    if (!handlersAttached) {
        RegisterEventHandlers_reward(*rewardedAd);
        handlersAttached = true;
    }
    if (!rewardedAd->CanShowAd()) return false;
    platform::MainQueue& queue = Engine::Current().Queue();
    // Hold the ad: a close handler may replace rewardedAd while Show is still on the stack.
    std::shared_ptr<platform::RewardedAd> ad = rewardedAd;
    ad->Show([&queue, onAdWatchedComplete = std::move(onAdWatchedComplete)](platform::AdReward reward) {
        queue.Post([reward = std::move(reward), onAdWatchedComplete] {
            OnUserEarnedReward(reward, onAdWatchedComplete);
        });
    });
    return true;
}

void AD_Control::OnUserEarnedReward(const platform::AdReward& reward,
                                    const std::function<void()>& onAdWatchedComplete) {
    Log::Info("Rewarded ad rewarded the user. Type: " + reward.type +
              ", amount: " + NumberText(reward.amount) + ".");
    // The reported amount is only logged: a watched video is always worth the same.
    if (Heart* heart = Engine::Current().GetScene().FindFirstShown<Heart>()) {
        heart->AddHeart(rewardHearts, [] { Log::Info(std::to_string(rewardHearts) + " heart(s) added."); });
    }
    if (onAdWatchedComplete) onAdWatchedComplete();
}

void AD_Control::RegisterEventHandlers_reward(platform::RewardedAd& ad) {
    platform::MainQueue& queue = Engine::Current().Queue();
    const platform::Ref<AD_Control> self(this);
    AdCallbacks::Register(ad, queue, self, kTexts, &AD_Control::LoadRewardedAd);
    // Counted for whoever pressed for the video: a show that failed is told to the player.
    ad.OnAdFullScreenContentFailed.Add([&queue, self](const platform::AdError&) {
        AdCallbacks::PostToMain(queue, self, [](AD_Control& c) { ++c.showFailures; });
    });
}
