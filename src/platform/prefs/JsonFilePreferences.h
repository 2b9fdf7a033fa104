#pragma once
#include <string>

#include "platform/prefs/DocumentPreferences.h"
#include "platform/prefs/FileStorage.h"

namespace platform {

// Preferences in one JSON file at `path`: the preferences document (DocumentPreferences) in a
// FileStorage of the file's folder, with all the rules of both (the lock, atomic replacement,
// setting aside, and playing from memory when the file is not ours to write).
class JsonFilePreferences : public DocumentPreferences {
  public:
    explicit JsonFilePreferences(const std::string& path, FileStorage::Now now = {});

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

} // namespace platform
