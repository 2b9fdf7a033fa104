#pragma once
#include "platform/ads/AdsSdk.h"

namespace platform {

// The ads SDK of a platform that has none: it initialises, and every load fails.
class UnavailableAdsSdk : public AdsSdk {
  public:
    void Initialize(InitializeCompletion completion) override {
        if (completion) completion();
    }
    void LoadRewarded(const std::string&, const AdRequest&, RewardedLoaded completion) override {
        if (completion) completion(nullptr, AdError(kNoSdk));
    }
    void LoadAppOpen(const std::string&, ScreenOrientation, const AdRequest&,
                     AppOpenLoaded completion) override {
        if (completion) completion(nullptr, AdError(kNoSdk));
    }

  private:
    static constexpr const char* kNoSdk = "No ads SDK on this platform.";
};

} // namespace platform
