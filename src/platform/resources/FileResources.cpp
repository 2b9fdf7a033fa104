#include "platform/resources/FileResources.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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

// C's stdio rather than <fstream>: the streams bring the whole locale machinery into the page's
// code for a plain byte read.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using StdioFile = std::unique_ptr<std::FILE, FileCloser>;

StdioFile OpenRead(const std::filesystem::path& p) {
    return StdioFile(std::fopen(p.string().c_str(), "rb"));
}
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
    const StdioFile in = OpenRead(p);
    if (!in) return false;
    std::string buffer(kPiece, '\0');
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (got == 0) break;
        piece(std::string_view(buffer.data(), got));
    }
    return std::ferror(in.get()) == 0;
}

std::optional<std::string> FileResources::LoadTextRange(const std::string& name, std::uint64_t offset,
                                                        std::uint64_t length) const {
    const std::filesystem::path p = TextFile(name);
    if (p.empty()) return std::nullopt;
    const StdioFile in = OpenRead(p);
    if (!in) return std::nullopt;
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(p, ec);
    if (ec) return std::nullopt;
    if (offset >= size) return std::string();
    std::string text(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    if (offset > 0 && std::fseek(in.get(), static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    return text;
}

std::string FileResources::PathOf(const std::string& name, const std::string& extension) const {
    if (!SafeName(name)) return {};
    const std::filesystem::path p = std::filesystem::path(dir_) / (name + extension);
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string{};
}

} // namespace platform
