#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Persistent key-value store of integers and strings.
class PreferencesStore {
  public:
    using Value = std::variant<int, std::string>;

    // Whether what is written now outlasts the run.
    enum class Keeping {
        Kept,          // stored on the device
        Unavailable,   // storage missing, not a file, unreadable, failing or full: held in memory only
        InUseElsewhere // another copy of the game owns the progress: held in memory only
    };

    virtual ~PreferencesStore() = default;
    // A key that is absent, or holds the other type, reads as the default. (Keys are looked up
    // without a copy: the game reads some every frame.)
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void Flush() = 0;
    virtual std::map<std::string, Value> All() const = 0;

    // As of the last write (or the opening, before any): a write that failed counts until one
    // goes through.
    virtual Keeping ProgressKeeping() const { return Keeping::Kept; }
    bool CanKeepProgress() const { return ProgressKeeping() == Keeping::Kept; }
    // A damaged document was set aside when the store opened, and the game started afresh.
    virtual bool StartedAfresh() const { return false; }
    // Another copy of the game has taken the progress over (a second tab that took over): nothing
    // more is written from here, and this copy plays on from memory.
    virtual void Relinquish() {}
};

} // namespace platform
