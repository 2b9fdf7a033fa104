/*
 * Holds all preferences as one JSON object in memory, filled from storage at construction and
 * written back whole on each set; getters read memory alone. Two members govern saving. Once
 * memoryOnly_ leaves Kept, nothing is written for the rest of the store's life. unsaved_ marks a
 * failed write, which the next set or Flush tries again.
 */
#include "platform/prefs/DocumentPreferences.h"

#include <optional>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsDocument.h"

namespace platform {

// name_ is built from storage_ and key_, so both must stay declared before it in the class; the
// parameters are already moved from by then. The storage must not be null.
DocumentPreferences::DocumentPreferences(std::unique_ptr<DocumentStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)), name_(storage_->Describe(key_)) {
    Load();
}

void DocumentPreferences::Load() {
    std::string heldBy;
    // The document is read whether or not the claim succeeds, since a copy without the claim still
    // starts from the stored values.
    const bool owned = storage_->Claim(key_, heldBy);
    const DocumentStorage::ReadResult read = storage_->Read(key_, PrefsDocument::kMaxSize);
    if (!owned) {
        // The progress as the other copy last saved it, to play on from here without keeping.
        PlayFromMemory(Keeping::InUseElsewhere);
        Log::Error("preferences " + name_ + " " + heldBy +
                   "; this copy plays from memory and keeps no progress");
        // Passing false keeps this copy from moving a document that another copy holds, even a
        // damaged one.
        if (read.status == DocumentStorage::Status::Found) Adopt(read, false);
        return;
    }
    switch (read.status) {
    case DocumentStorage::Status::Absent:
        return; // a first start
    case DocumentStorage::Status::Failed:
        PlayFromMemory(Keeping::Unavailable);
        Log::Error("preferences " + name_ + " " + read.error +
                   "; it is left as it is and progress is kept only until the game closes");
        return;
    case DocumentStorage::Status::Found:
        Adopt(read, true);
        return;
    }
}

// Takes the document's values, or sets a damaged one aside (when it may) and starts from defaults.
void DocumentPreferences::Adopt(const DocumentStorage::ReadResult& read, bool mayMoveAside) {
    std::string why;
    std::optional<nlohmann::json> parsed;
    // An oversized document counts as damaged on its size alone, and its text is not parsed.
    if (read.size > PrefsDocument::kMaxSize)
        why = "is too large (" + std::to_string(read.size) + " bytes)";
    else
        parsed = PrefsDocument::Parse(read.text, why);
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    if (!mayMoveAside) {
        Log::Error("preferences " + name_ + " " + why + "; starting from defaults");
        return;
    }
    std::string failure;
    // A non-empty name is what makes StartedAfresh() true. memoryOnly_ stays Kept in that case, so
    // the next set writes a new document under the same key.
    asideName_ = storage_->SetAside(key_, failure);
    if (asideName_.empty()) {
        // What cannot be moved out of the way is not written over either.
        PlayFromMemory(Keeping::Unavailable);
        Log::Error("preferences " + name_ + " " + why + "; could not move it aside (" + failure +
                   "), so it is left as it is and progress is kept only until the game closes");
        return;
    }
    Log::Error("preferences " + name_ + " " + why + "; moved it to " + asideName_ +
               "; starting from defaults");
}

// The first reason wins: a store already marked InUseElsewhere does not become Unavailable later.
void DocumentPreferences::PlayFromMemory(Keeping why) {
    if (memoryOnly_ == Keeping::Kept) memoryOnly_ = why;
}

// The values stay readable and settable in memory. A write still waiting to be retried is given
// up, because Save returns early from now on, and a second call logs nothing.
void DocumentPreferences::Relinquish() {
    if (memoryOnly_ != Keeping::Kept) return;
    memoryOnly_ = Keeping::InUseElsewhere;
    Log::Error("preferences " + name_ +
               " taken over by another copy of the game; this copy keeps no progress");
}

// A stored value that does not read as an int gives the default, so HasKey can be true for a key
// whose default is returned.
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
    // Every write is already stored; only a write that failed is tried again.
    if (unsaved_) Save();
}

// Values that are neither an int nor a string are left out here, but they stay in values_ and go
// out with the next save.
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

// The lasting reason takes precedence; a failed write shows as Unavailable only until a later one
// succeeds.
PreferencesStore::Keeping DocumentPreferences::ProgressKeeping() const {
    if (memoryOnly_ != Keeping::Kept) return memoryOnly_;
    return unsaved_ ? Keeping::Unavailable : Keeping::Kept;
}

void DocumentPreferences::Save() {
    if (memoryOnly_ != Keeping::Kept) return;
    std::string failure;
    // Both steps report through `failure`, and only an empty string counts as saved.
    const std::optional<std::string> text = PrefsDocument::Dump(values_, failure);
    // The old document stays when the new one would not be read back.
    if (text) failure = storage_->Write(key_, *text);
    // The old state must be read before it is overwritten, as only a change is logged: two failed
    // writes and then a good one give one error line and one info line.
    const bool wasUnsaved = unsaved_;
    unsaved_ = !failure.empty();
    // Said once when saving starts to fail, and once when it works again.
    if (unsaved_ && !wasUnsaved)
        Log::Error("preferences " + name_ + " not saved (" + failure +
                   "); progress is kept in memory and may not outlast the game");
    else if (!unsaved_ && wasUnsaved)
        Log::Info("preferences " + name_ + " saved again");
}

} // namespace platform
