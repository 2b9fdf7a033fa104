#include "platform/headless/SimulatedAppOpenAd.h"

#include "platform/headless/SimulatedAdsSdk.h"

namespace platform {

void SimulatedAppOpenAd::Show() {
    if (!CanShowAd()) return;
    used_ = true;
    if (auto sdk = sdk_.lock()) sdk->BeginShow(SimulatedShow::Kind::AppOpen, shared_from_this(), nullptr);
}

} // namespace platform
