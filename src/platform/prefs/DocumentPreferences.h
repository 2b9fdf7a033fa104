#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/DocumentStorage.h"
#include "platform/prefs/PreferencesStore.h"

namespace platform {

// Preferences as one document (PrefsDocument) under one key of a DocumentStorage, written whole on
// every change: the desktop's file and the page's localStorage entry alike.
//
// Opening claims the document for this copy of the game. When another copy holds it, the store
// reads it and plays from memory. What cannot be read as a document at all (a folder, a pipe, a
// device, storage that refuses access) is left untouched and the store plays from memory: it never
// writes over what it could not see. A document that was read but is damaged is set aside by the
// storage under a new name and the store starts from defaults; when it cannot be set aside it is
// left as it is and the store plays from memory. When a write fails the values stay in memory and
// the next write (or Flush) tries again. Each of these is logged once and shows in
// ProgressKeeping() and StartedAfresh().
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
    Keeping ProgressKeeping() const override;
    bool StartedAfresh() const override { return !asideName_.empty(); }
    void Relinquish() override;

    const std::string& Key() const { return key_; }
    // Where the damaged document went, as the storage names it; empty when none was set aside.
    const std::string& AsideName() const { return asideName_; }

  private:
    void Load();
    void Adopt(const DocumentStorage::ReadResult& read, bool mayMoveAside);
    void PlayFromMemory(Keeping why);
    void Save();

    std::unique_ptr<DocumentStorage> storage_;
    std::string key_;
    std::string name_; // the document in messages
    nlohmann::json values_ = nlohmann::json::object();
    Keeping memoryOnly_ = Keeping::Kept; // anything else: never written, and why
    std::string asideName_;
    bool unsaved_ = false;
};

} // namespace platform
