#include "platform/prefs/JsonFilePreferences.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsDocument.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

JsonFilePreferences::JsonFilePreferences(std::string path)
    : path_(std::move(path)), values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    Load();
}

JsonFilePreferences::~JsonFilePreferences() = default;

void JsonFilePreferences::Load() {
    std::error_code ec;
    // A write cut short by a kill leaves its temp file behind; the file itself is whole either way.
    const fs::path target(path_);
    const std::string tempPrefix = target.filename().string() + ".tmp-";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(tempPrefix, 0) == 0) fs::remove(it->path(), ec);
    ec.clear();

    const fs::file_status status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return; // a fresh install
    if (ec) {
        MoveAside("cannot be inspected (" + ec.message() + ")");
        return;
    }
    if (!fs::is_regular_file(status)) {
        MoveAside("is not a regular file");
        return;
    }
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (ec || size > PrefsDocument::kMaxSize) {
        MoveAside(ec ? "cannot be sized (" + ec.message() + ")"
                     : "is too large (" + std::to_string(size) + " bytes)");
        return;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path_, std::ios::binary);
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        MoveAside("cannot be read");
        return;
    }
    std::string why;
    std::optional<nlohmann::json> parsed = PrefsDocument::Parse(text, why);
    if (!parsed) {
        MoveAside(why);
        return;
    }
    *values_ = std::move(*parsed);
}

void JsonFilePreferences::MoveAside(const std::string& why) {
    const std::string aside = path_ + ".corrupt";
    std::error_code ec;
    fs::remove_all(aside, ec);
    fs::rename(path_, aside, ec);
    Log::Error("preferences file " + path_ + " " + why + "; " +
               (ec ? "could not move it aside (" + ec.message() + ")" : "moved it to " + aside) +
               "; starting from defaults");
}

int JsonFilePreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_->find(key);
    if (it == values_->end()) return defaultValue;
    return PrefsDocument::AsInt(*it).value_or(defaultValue);
}

std::string JsonFilePreferences::GetString(std::string_view key, const std::string& defaultValue) const {
    const auto it = values_->find(key);
    if (it == values_->end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void JsonFilePreferences::SetInt(const std::string& key, int value) {
    (*values_)[key] = value;
    Save();
}

void JsonFilePreferences::SetString(const std::string& key, const std::string& value) {
    (*values_)[key] = value;
    Save();
}

bool JsonFilePreferences::HasKey(std::string_view key) const {
    return values_->contains(key);
}

void JsonFilePreferences::Flush() {
    // Every write is already on disk; only a write that failed is tried again.
    if (unsaved_) Save();
}

std::map<std::string, PreferencesStore::Value> JsonFilePreferences::All() const {
    std::map<std::string, Value> all;
    for (const auto& [key, v] : values_->items()) {
        if (const std::optional<int> i = PrefsDocument::AsInt(v))
            all.emplace(key, *i);
        else if (v.is_string())
            all.emplace(key, v.get<std::string>());
    }
    return all;
}

void JsonFilePreferences::Save() {
    unsaved_ = true;
    std::string why;
    const std::optional<std::string> text = PrefsDocument::Dump(*values_, why);
    if (!text) {
        // The old file stays: the next start would refuse the new one.
        Log::Error("preferences file " + path_ + " not saved: the document " + why +
                   "; values kept in memory");
        return;
    }
    const std::string& bytes = *text;

    const fs::path target(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("preferences file " + path_ + " not saved: cannot create " + folder.string() + " (" +
                   ec.message() + ")");
        return;
    }

    std::string temp = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("preferences file " + path_ + " not saved: cannot create a temp file (" + ErrnoText() +
                   ")");
        return;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string failure = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        failure = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("preferences file " + path_ + " not saved (" + failure + "); values kept in memory");
        return;
    }
    // The rename itself lasts only once the folder is on disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    unsaved_ = false;
}

} // namespace platform
