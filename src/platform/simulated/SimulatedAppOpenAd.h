#pragma once
#include "platform/ads/AppOpenAd.h"
#include "platform/simulated/SimulatedAd.h"

namespace platform {

// An app-open ad loaded by the simulated ads SDK.
class SimulatedAppOpenAd : public SimulatedAd<AppOpenAd> {
  public:
    using SimulatedAd::SimulatedAd;
    void Show() override { BeginShow(SimulatedShow::Kind::AppOpen, nullptr); }
};

} // namespace platform
