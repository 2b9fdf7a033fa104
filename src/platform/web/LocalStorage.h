#pragma once
#include "platform/prefs/DocumentStorage.h"

namespace platform {

// The page's localStorage. Any call may throw in the browser (disabled storage, private browsing,
// quota exceeded): each throw comes back as the failure's text.
class LocalStorage : public DocumentStorage {
  public:
    ReadResult Read(const std::string& key) override;
    std::string Write(const std::string& key, const std::string& text) override;
    std::string Remove(const std::string& key) override;
};

} // namespace platform
