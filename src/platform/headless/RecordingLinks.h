/*
 * Collects the URLs it is asked to open, in call order, and opens none of them.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/system/LinkOpener.h"

namespace platform {

class RecordingLinks : public LinkOpener {
  public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

} // namespace platform
