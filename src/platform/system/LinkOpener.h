#pragma once
#include <string>

namespace platform {

// Opens a link outside the game (the system browser or store).
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

} // namespace platform
