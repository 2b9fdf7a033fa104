#pragma once
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdValue.h"

namespace platform {

// A loaded full-screen ad: what rewarded and app-open ads have in common. Its events may be
// raised on a thread other than the main thread.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    // True when the ad may be shown now (loaded, not shown yet, not destroyed).
    virtual bool CanShowAd() const = 0;
    // Releases the ad; it can no longer be shown.
    virtual void Destroy() = 0;
    // The text form of the load's response info.
    virtual std::string GetResponseInfo() const = 0;

    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;
};

} // namespace platform
