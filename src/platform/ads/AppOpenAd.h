#pragma once
#include "platform/ads/FullScreenAd.h"

namespace platform {

// An ad shown when the app comes back to the foreground.
class AppOpenAd : public FullScreenAd {
  public:
    // Takes over the screen.
    virtual void Show() = 0;
};

} // namespace platform
