/*
 * Splits the path into a folder and a file name, the storage's folder and key; a bare "prefs.json"
 * gives an empty folder, which FileStorage resolves against the working directory.
 */
#include "platform/prefs/JsonFilePreferences.h"

#include <filesystem>
#include <memory>

#include "platform/prefs/FileStorage.h"

namespace platform {

namespace {
std::filesystem::path File(const std::string& path) {
    return std::filesystem::path(path);
}
} // namespace

JsonFilePreferences::JsonFilePreferences(const std::string& path, FileStorage::Now now)
    : DocumentPreferences(std::make_unique<FileStorage>(File(path).parent_path().string(), std::move(now)),
                          File(path).filename().string()),
      path_(path) {}

} // namespace platform
