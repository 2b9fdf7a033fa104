#include "services/AD_Control.h"

#include <charconv>
#include <optional>

#include "hearts/Heart.h"
#include "platform/AdRequest.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/ViewObject.h"

using platform::Engine;
using platform::Log;

platform::Ref<AD_Control> AD_Control::_instance;

namespace {

// Shortest text that reads back as the same number ("10", "1.5").
std::string NumberText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Runs `action` on the main thread at the next frame, if the controller is still there then.
// The SDK lives inside the engine, so its callbacks never outlive the queue.
template <class F> void PostToMain(platform::MainQueue& queue, platform::Ref<AD_Control> self, F action) {
    queue.Post([self, action = std::move(action)]() mutable {
        if (AD_Control* c = self.Get()) action(*c);
    });
}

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
    if (engine.BackKeyDown()) engine.Quit();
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
    platform::MainQueue& queue = Engine::Current().Queue();
    Engine::Current().Ads().LoadRewarded(
        aos_reward_id, platform::AdRequest{},
        [&queue, self = platform::Ref<AD_Control>(this), load](std::shared_ptr<platform::RewardedAd> ad,
                                                               std::optional<platform::AdError> error) {
            std::optional<std::string> why;
            if (error)
                why = error->ToString();
            else if (!ad)
                why = "no ad";
            PostToMain(queue, self, [load, ad = std::move(ad), why](AD_Control& c) mutable {
                c.OnRewardedAdLoaded(load, std::move(ad), why ? &*why : nullptr);
            });
        });
}

void AD_Control::OnRewardedAdLoaded(int load, std::shared_ptr<platform::RewardedAd> ad,
                                    const std::string* error) {
    if (load != lastLoad) {
        // A newer load is under way: this ad would be left without an owner.
        if (ad) ad->Destroy();
        return;
    }
    if (error) {
        Log::Error("Rewarded ad failed to load an ad with error : " + *error);
        return;
    }
    Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
    rewardedAd = std::move(ad);
    handlersAttached = false;
}

void AD_Control::ShowRewardedAd_2(std::function<void()> onAdWatchedComplete) {
    if (!rewardedAd) return;
    // Handlers go on before the show, so no event of it is missed, and once per ad, so each event
    // is handled once and a close starts one load.
    if (!handlersAttached) {
        RegisterEventHandlers_reward(*rewardedAd);
        handlersAttached = true;
    }
    if (!rewardedAd->CanShowAd()) return;
    platform::MainQueue& queue = Engine::Current().Queue();
    // Hold the ad: a close handler may replace rewardedAd while Show is still on the stack.
    std::shared_ptr<platform::RewardedAd> ad = rewardedAd;
    ad->Show([&queue, onAdWatchedComplete = std::move(onAdWatchedComplete)](platform::AdReward reward) {
        queue.Post([reward = std::move(reward), onAdWatchedComplete] {
            OnUserEarnedReward(reward, onAdWatchedComplete);
        });
    });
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
    ad.OnAdPaid.Add([&queue, self](platform::AdValue value) {
        PostToMain(queue, self, [value](AD_Control&) {
            Log::Info("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    });
    ad.OnAdImpressionRecorded.Add([&queue, self] {
        PostToMain(queue, self, [](AD_Control&) { Log::Info("Rewarded ad recorded an impression."); });
    });
    ad.OnAdClicked.Add([&queue, self] {
        PostToMain(queue, self, [](AD_Control&) { Log::Info("Rewarded ad was clicked."); });
    });
    ad.OnAdFullScreenContentOpened.Add([&queue, self] {
        PostToMain(queue, self, [](AD_Control&) { Log::Info("Rewarded ad full screen content opened."); });
    });
    ad.OnAdFullScreenContentClosed.Add([&queue, self] {
        PostToMain(queue, self, [](AD_Control& c) {
            Log::Info("2222Rewarded ad full screen content closed222.");
            c.LoadRewardedAd();
        });
    });
    ad.OnAdFullScreenContentFailed.Add([&queue, self](platform::AdError error) {
        PostToMain(queue, self, [error](AD_Control& c) {
            Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
            c.LoadRewardedAd();
        });
    });
}
