#pragma once
#include <string>

#include "platform/resources/FileResources.h"
#include "platform/resources/ResourceStore.h"

// The site's resources as the game in the page sees them: texts from the in-memory folder that the
// page fills before main() (the quiz file), binary assets (sprites, clips, fonts) as the site's
// URLs. Whether such a file is on the host is known only once the browser fetches it, so each is
// taken to be there here; the page's loaders say which did not come (js/audio.js for the clips).
class WebResources : public platform::ResourceStore {
  public:
    WebResources(std::string textDir, std::string assetBase);

    std::optional<std::string> LoadText(const std::string& name) const override;
    std::string PathOf(const std::string& name, const std::string& extension) const override;
    bool ScanText(const std::string& name, const std::function<void(std::string_view)>& piece) const override;
    std::optional<std::string> LoadTextRange(const std::string& name, std::uint64_t offset,
                                             std::uint64_t length) const override;

  private:
    platform::FileResources texts_;
    std::string assetBase_;
};
