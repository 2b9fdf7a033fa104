#include "platform/FileResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
bool SafeName(const std::string& name) {
    // Resource names come from the game's own composition, but a name must never reach outside
    // the resource folder.
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}
} // namespace

std::optional<std::string> FileResources::LoadText(const std::string& name) const {
    if (!SafeName(name)) return std::nullopt;
    for (const char* ext : {".csv", ".txt", ".json", ""}) {
        const std::filesystem::path p = std::filesystem::path(dir_) / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::string FileResources::PathOf(const std::string& name, const std::string& extension) const {
    if (!SafeName(name)) return {};
    const std::filesystem::path p = std::filesystem::path(dir_) / (name + extension);
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string{};
}

} // namespace platform
