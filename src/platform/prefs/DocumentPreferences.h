#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/DocumentStorage.h"
#include "platform/prefs/PreferencesStore.h"

namespace platform {

// Preferences as one JSON document under one key of a DocumentStorage, written whole on every
// change; the same document and rules as the desktop's file (PrefsDocument).
//
// An unreadable document is kept aside under "<key>.unreadable", logged, and the store starts from
// defaults. When the storage cannot be read at all the store plays from memory and never writes (it
// could overwrite a document it did not see); when a write fails the values stay in memory and the
// next write tries again. Either is logged once: progress will not outlast the page.
class DocumentPreferences : public PreferencesStore {
  public:
    DocumentPreferences(std::unique_ptr<DocumentStorage> storage, std::string key);

    int GetInt(std::string_view key, int defaultValue) const override;
    std::string GetString(std::string_view key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(std::string_view key) const override;
    void Flush() override;
    std::map<std::string, Value> All() const override;

    const std::string& Key() const { return key_; }
    std::string AsideKey() const { return key_ + ".unreadable"; }
    // False once progress is kept in memory only (the storage could not be read, or a write failed).
    bool Lasting() const { return !memoryOnly_ && !unsaved_; }

  private:
    void Load();
    void Save();

    std::unique_ptr<DocumentStorage> storage_;
    std::string key_;
    nlohmann::json values_ = nlohmann::json::object();
    bool memoryOnly_ = false;
    bool unsaved_ = false;
    bool writeFailureLogged_ = false;
};

} // namespace platform
