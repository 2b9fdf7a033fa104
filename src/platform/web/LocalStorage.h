#pragma once
#include "platform/prefs/DocumentStorage.h"

namespace platform {

// The page's localStorage. Any call may throw in the browser (disabled storage, private browsing,
// quota exceeded): each throw comes back as the failure's text. An unreadable entry is set aside
// under "<key>.corrupt-YYYY-MM-DDTHH-MM-SSZ" (with "-2", "-3", ... when taken). Which tab owns the
// progress is the page's to settle (Claim always grants it here).
class LocalStorage : public DocumentStorage {
  public:
    bool Claim(const std::string& key, std::string& why) override;
    ReadResult Read(const std::string& key, std::uintmax_t limit) override;
    std::string Write(const std::string& key, const std::string& text) override;
    std::string SetAside(const std::string& key, std::string& error) override;
    std::string Describe(const std::string& key) const override;
};

} // namespace platform
