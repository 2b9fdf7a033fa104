#pragma once
#include <string>

#include "platform/ResourceStore.h"

namespace platform {

// Resources in a folder: "Data/quizzes" is "<dir>/Data/quizzes.csv" (or .txt).
class FileResources : public ResourceStore {
  public:
    explicit FileResources(std::string dir) : dir_(std::move(dir)) {}
    std::optional<std::string> LoadText(const std::string& name) const override;
    std::string PathOf(const std::string& name, const std::string& extension) const override;
    const std::string& Dir() const { return dir_; }

  private:
    std::string dir_;
};

} // namespace platform
