/*
 * Writes a whole file beside its target and renames it into place, so a reader of the final name
 * finds the old content or the new, not a part.
 */
#include "platform/sdl/CacheFile.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace platform {

bool CacheFile::WriteWhole(const std::string& file, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    fs::create_directories(path.parent_path(), ec);
    // Two games starting at once may both be writing it.
    const fs::path part = file + ".part" + std::to_string(std::random_device{}());
    {
        // The block closes the stream, which hands over its buffered bytes before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, path, ec);
    if (ec) fs::remove(part, ec);
    return fs::exists(path, ec);
}

} // namespace platform
