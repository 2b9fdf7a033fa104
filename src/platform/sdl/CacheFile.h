#pragma once
#include <string>
#include <string_view>

namespace platform {

// Files of the per-user caches (rasterised sprites, unpacked fonts): made again when missing,
// so a write needs no flush to disk, only never to leave a part of a file under its name.
class CacheFile {
  public:
    // Writes `bytes` as `file` (its folder made when missing): aside under a name of this
    // write's own, then renamed over it. False, and nothing left behind, when it fails.
    static bool WriteWhole(const std::string& file, std::string_view bytes);
};

} // namespace platform
