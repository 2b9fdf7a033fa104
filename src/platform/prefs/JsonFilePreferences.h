#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/prefs/PreferencesStore.h"

namespace platform {

// Preferences in one JSON file: an object whose integers are JSON integers and whose strings are
// JSON strings. Every write replaces the whole file atomically (temp file beside it, fsync, rename,
// fsync of the folder), so a kill at any instant leaves either the old or the new file and Flush
// has nothing left to do.
//
// A file that cannot be read or parsed, or whose top level is not an object, is renamed to
// "<path>.corrupt", logged, and the store starts from defaults. Entries of other JSON types are
// kept in the file untouched but read as the default. When a write fails the failure is logged,
// the values stay in memory and the next write (or Flush) tries again. Temp files left by a write
// that was cut short are removed on load.
class JsonFilePreferences : public PreferencesStore {
  public:
    explicit JsonFilePreferences(std::string path);
    ~JsonFilePreferences() override;

    int GetInt(std::string_view key, int defaultValue) const override;
    std::string GetString(std::string_view key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(std::string_view key) const override;
    void Flush() override;
    std::map<std::string, Value> All() const override;

    const std::string& Path() const { return path_; }

  private:
    void Load();
    void MoveAside(const std::string& why);
    void Save();

    std::string path_;
    std::unique_ptr<nlohmann::json> values_; // always an object
    bool unsaved_ = false;
};

} // namespace platform
