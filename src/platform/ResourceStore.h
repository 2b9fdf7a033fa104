#pragma once
#include <optional>
#include <string>

namespace platform {

// Packaged resources, found by name ("Data/quizzes").
class ResourceStore {
  public:
    virtual ~ResourceStore() = default;
    // The text of a text resource, or nothing when there is none.
    virtual std::optional<std::string> LoadText(const std::string& name) const = 0;
    // A file-system path for a binary asset (sprites, clips, fonts), or empty when missing.
    virtual std::string PathOf(const std::string& name, const std::string& extension) const = 0;
};

} // namespace platform
