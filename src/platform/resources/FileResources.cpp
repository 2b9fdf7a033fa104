#include "platform/resources/FileResources.h"

#include <algorithm>
#include <fstream>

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

constexpr std::size_t kPiece = 1 << 18;
} // namespace

std::filesystem::path FileResources::TextFile(const std::string& name) const {
    if (!SafeName(name)) return {};
    for (const char* ext : {".csv", ".txt", ".json", ""}) {
        const std::filesystem::path p = std::filesystem::path(dir_) / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<std::string> FileResources::LoadText(const std::string& name) const {
    return LoadTextRange(name, 0, UINT64_MAX);
}

bool FileResources::ScanText(const std::string& name,
                             const std::function<void(std::string_view)>& piece) const {
    const std::filesystem::path p = TextFile(name);
    if (p.empty()) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::string buffer(kPiece, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        piece(std::string_view(buffer.data(), got));
    }
    return !in.bad();
}

std::optional<std::string> FileResources::LoadTextRange(const std::string& name, std::uint64_t offset,
                                                        std::uint64_t length) const {
    const std::filesystem::path p = TextFile(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
    if (offset >= size) return std::string();
    std::string text(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return text;
}

std::string FileResources::PathOf(const std::string& name, const std::string& extension) const {
    if (!SafeName(name)) return {};
    const std::filesystem::path p = std::filesystem::path(dir_) / (name + extension);
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string{};
}

} // namespace platform
