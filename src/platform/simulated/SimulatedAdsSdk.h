#pragma once
#include <memory>

#include "platform/ads/AdsSdk.h"
#include "platform/simulated/SimulatedPresenter.h"
#include "platform/simulated/SimulatedServicesScript.h"
#include "platform/simulated/SimulatedShow.h"

namespace platform {

// A stand-in for the mobile ads SDK, scripted by a SimulatedServicesScript that it reads at every
// load (fill) and show (fails to open). Completions and events come on an SDK thread. Create it
// with std::make_shared: its ads reach back to it to put a show on screen.
class SimulatedAdsSdk : public AdsSdk, public std::enable_shared_from_this<SimulatedAdsSdk> {
  public:
    // `script` must outlive the SDK and its ads.
    explicit SimulatedAdsSdk(const SimulatedServicesScript& script,
                             std::shared_ptr<SimulatedPresenter> presenter = nullptr);

    void Initialize(InitializeCompletion completion) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      RewardedLoaded completion) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenLoaded completion) override;

    // The show on screen, or none once it has closed.
    std::shared_ptr<SimulatedShow> CurrentShow() const;
    int Initializations() const { return initializations_; }
    int Loads(SimulatedShow::Kind kind) const {
        return kind == SimulatedShow::Kind::Rewarded ? rewardedLoads_ : appOpenLoads_;
    }

    // Waits for the callbacks still running on their own threads (asynchronous scripts).
    void WaitForCallbacks() { thread_->Wait(); }

    // Called by a simulated ad when it is shown (and could be).
    void BeginShow(SimulatedShow::Kind kind, std::shared_ptr<FullScreenAd> ad,
                   RewardedAd::RewardCallback onReward);

    // What a shown ad reports as paid.
    static constexpr std::int64_t kPaidMicros = 12000;
    static constexpr const char* kPaidCurrency = "USD";

  private:
    std::string ResponseInfo(const std::string& adUnitId, int serial) const;

    const SimulatedServicesScript& script_;
    std::shared_ptr<SimulatedPresenter> presenter_;
    std::shared_ptr<SimulatedShow> current_;
    int initializations_ = 0;
    int rewardedLoads_ = 0;
    int appOpenLoads_ = 0;
    std::shared_ptr<SdkThread> thread_; // last: its callbacks end before the rest goes
};

} // namespace platform
