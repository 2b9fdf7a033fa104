#pragma once
#include "platform/system/LinkOpener.h"

namespace platform {

// Opens links in the system browser (or store) through SDL.
class SdlLinkOpener : public LinkOpener {
  public:
    void Open(const std::string& url) override;
};

} // namespace platform
