#pragma once
#include <filesystem>
#include <string>

#include "platform/resources/ResourceStore.h"

namespace platform {

// Resources in a folder: "Data/quizzes" is "<dir>/Data/quizzes.csv" (or .txt). Texts are read
// from disk on each call: a scan holds one piece at a time, a range read only its bytes.
class FileResources : public ResourceStore {
  public:
    explicit FileResources(std::string dir) : dir_(std::move(dir)) {}
    std::optional<std::string> LoadText(const std::string& name) const override;
    std::string PathOf(const std::string& name, const std::string& extension) const override;
    bool ScanText(const std::string& name, const std::function<void(std::string_view)>& piece) const override;
    std::optional<std::string> LoadTextRange(const std::string& name, std::uint64_t offset,
                                             std::uint64_t length) const override;
    const std::string& Dir() const { return dir_; }

  private:
    // The file of text resource `name`, or empty when there is none.
    std::filesystem::path TextFile(const std::string& name) const;

    std::string dir_;
};

} // namespace platform
