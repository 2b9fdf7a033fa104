#pragma once
#include <memory>
#include <string>

#include "platform/AppOpenAd.h"

namespace platform {

class SimulatedAdsSdk;

// An ad loaded by the simulated ads SDK: shown at most once, as real ads are.
class SimulatedAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SimulatedAppOpenAd> {
  public:
    SimulatedAppOpenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string responseInfo)
        : sdk_(std::move(sdk)), responseInfo_(std::move(responseInfo)) {}

    bool CanShowAd() const override { return !used_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }
    std::string GetResponseInfo() const override { return responseInfo_; }
    void Show() override;

    bool IsDestroyed() const { return destroyed_; }

  private:
    std::weak_ptr<SimulatedAdsSdk> sdk_;
    std::string responseInfo_;
    bool used_ = false;
    bool destroyed_ = false;
};

} // namespace platform
