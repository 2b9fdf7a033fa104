#pragma once
#include "platform/system/LinkOpener.h"

namespace platform {

// Opens links in a new tab, leaving the game's page where it is.
class WebLinkOpener : public LinkOpener {
  public:
    void Open(const std::string& url) override;
};

} // namespace platform
