#include "platform/simulated/SimulatedAppOpenAd.h"

#include "platform/simulated/SimulatedAdsSdk.h"

namespace platform {

void SimulatedAppOpenAd::Show() {
    if (!CanShowAd()) return;
    used_ = true;
    if (auto sdk = sdk_.lock()) sdk->BeginShow(SimulatedShow::Kind::AppOpen, shared_from_this(), nullptr);
}

} // namespace platform
