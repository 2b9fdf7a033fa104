#pragma once
#include <string>
#include <unordered_map>

#include "platform/resources/ResourceStore.h"

namespace platform {

// Says once in the log each sound clip the game plays that the resource folder lacks, whatever the
// backend does without it (with an audio device or none, or headless). Sprites are said by the
// backend that draws them.
class MissingAssets {
  public:
    explicit MissingAssets(const ResourceStore* resources) : resources_(resources) {}
    // True when the clip is there; the first time one is not, the log says so.
    bool CheckClip(const std::string& clip);

  private:
    const ResourceStore* resources_; // null: nothing is checked
    std::unordered_map<std::string, bool> clips_;
};

} // namespace platform
