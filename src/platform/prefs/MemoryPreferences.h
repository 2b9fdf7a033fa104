/*
 * Keeps integers and strings in one ordered map, so a key has a single value and setting it with
 * the other type replaces it. Nothing reaches a disk: the keeping state is only reported, and
 * reads and writes go on the same after it changes.
 */
#pragma once
#include "platform/prefs/PreferencesStore.h"

namespace platform {

// Preferences kept in memory only: tests, and the fallback when there is no place for a file (it
// then says that progress is not kept).
class MemoryPreferences : public PreferencesStore {
  public:
    explicit MemoryPreferences(Keeping keeping = Keeping::Kept) : keeping_(keeping) {}

    int GetInt(std::string_view key, int defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        // Null when the key holds a string, so a type mismatch gives the default instead of
        // throwing.
        const int* v = std::get_if<int>(&it->second);
        return v ? *v : defaultValue;
    }
    std::string GetString(std::string_view key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const std::string* v = std::get_if<std::string>(&it->second);
        return v ? *v : defaultValue;
    }
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void Flush() override { ++flushes; }
    // Copied as a range because the two maps have different comparators.
    std::map<std::string, Value> All() const override { return {values_.begin(), values_.end()}; }

    Keeping ProgressKeeping() const override { return keeping_; }
    void Relinquish() override { keeping_ = Keeping::InUseElsewhere; }

    int flushes = 0;

  private:
    Keeping keeping_;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace platform
