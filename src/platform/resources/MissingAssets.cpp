#include "platform/resources/MissingAssets.h"

#include "platform/log/Log.h"

namespace platform {

bool MissingAssets::CheckClip(const std::string& clip) {
    if (!resources_) return true;
    if (const auto it = clips_.find(clip); it != clips_.end()) return it->second;
    bool found = false;
    for (const std::string& name : {"sounds/" + clip, clip})
        for (const char* ext : {".ogg", ".wav"})
            found = found || !resources_->PathOf(name, ext).empty();
    if (!found) Log::Info("sound clip \"" + clip + "\" not found, skipped");
    clips_.emplace(clip, found);
    return found;
}

} // namespace platform
