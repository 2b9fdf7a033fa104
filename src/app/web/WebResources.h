#pragma once
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "platform/resources/FileResources.h"
#include "platform/resources/ResourceStore.h"

// The site's resources as the game in the page sees them: texts from the in-memory folder that the
// page fills before main() (the quiz file), binary assets (sprites, clips, fonts) as the site's
// URLs. Whether such a file is on the host is known only once the browser fetches it, so each is
// taken to be there here; the page's loaders say which did not come (js/audio.js for the clips).
//
// The quiz file of the game's page stays in the page (js/quizfile.js keeps the download as it comes):
// a range of it is asked for when the reader wants it and taken in when the page hands it over, and
// only the last few ranges are kept here.
class WebResources : public platform::ResourceStore {
  public:
    WebResources(std::string textDir, std::string assetBase);
    // The text resource `name` is the page's download rather than a file.
    void StreamText(std::string name) { streamed_ = std::move(name); }
    // Its bytes from `offset` on, as the page read them for a request.
    void TakeRange(std::uint64_t offset, std::string bytes) const;
    bool TextRangeReady(const std::string& name, std::uint64_t offset, std::uint64_t length) const override;

    std::optional<std::string> LoadText(const std::string& name) const override;
    std::string PathOf(const std::string& name, const std::string& extension) const override;
    bool ScanText(const std::string& name, const std::function<void(std::string_view)>& piece) const override;
    std::optional<std::string> LoadTextRange(const std::string& name, std::uint64_t offset,
                                             std::uint64_t length) const override;

  private:
    struct Range {
        std::uint64_t offset = 0;
        std::uint64_t asked = 0; // the length asked for (more than the file holds at its end)
        std::string bytes;
    };
    const Range* Find(std::uint64_t offset, std::uint64_t length) const;

    static constexpr std::size_t kRangesKept = 4;
    platform::FileResources texts_;
    std::string assetBase_;
    std::string streamed_;
    mutable std::deque<Range> ranges_;
    mutable std::set<std::pair<std::uint64_t, std::uint64_t>> asked_; // offset, length on their way
};
