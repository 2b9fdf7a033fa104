#include "platform/prefs/DocumentPreferences.h"

#include <optional>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsDocument.h"

namespace platform {

DocumentPreferences::DocumentPreferences(std::unique_ptr<DocumentStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {
    Load();
}

void DocumentPreferences::Load() {
    const DocumentStorage::ReadResult read = storage_->Read(key_);
    if (read.status == DocumentStorage::Status::Absent) return; // a first visit
    if (read.status == DocumentStorage::Status::Failed) {
        memoryOnly_ = true;
        Log::Error("preferences storage cannot be read (" + read.error +
                   "); progress is kept only until the page is closed");
        return;
    }
    std::string why;
    std::optional<nlohmann::json> parsed = PrefsDocument::Parse(read.text, why);
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    std::string kept = storage_->Write(AsideKey(), read.text);
    if (kept.empty()) kept = storage_->Remove(key_);
    Log::Error("preferences " + key_ + " " + why + "; " +
               (kept.empty() ? "moved it to " + AsideKey() : "could not move it aside (" + kept + ")") +
               "; starting from defaults");
}

int DocumentPreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    return PrefsDocument::AsInt(*it).value_or(defaultValue);
}

std::string DocumentPreferences::GetString(std::string_view key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void DocumentPreferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

void DocumentPreferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

bool DocumentPreferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void DocumentPreferences::Flush() {
    if (unsaved_) Save();
}

std::map<std::string, PreferencesStore::Value> DocumentPreferences::All() const {
    std::map<std::string, Value> all;
    for (const auto& [key, v] : values_.items()) {
        if (const std::optional<int> i = PrefsDocument::AsInt(v))
            all.emplace(key, *i);
        else if (v.is_string())
            all.emplace(key, v.get<std::string>());
    }
    return all;
}

void DocumentPreferences::Save() {
    if (memoryOnly_) return;
    std::string failure;
    const std::optional<std::string> text = PrefsDocument::Dump(values_, failure);
    // The old document stays when the new one would not be read back.
    if (text) failure = storage_->Write(key_, *text);
    unsaved_ = !failure.empty();
    if (unsaved_ && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        Log::Error("preferences " + key_ + " not saved (" + failure +
                   "); progress is kept in memory and may not outlast the page");
    }
}

} // namespace platform
