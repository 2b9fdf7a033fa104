#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Packaged resources, found by name ("Data/quizzes").
class ResourceStore {
  public:
    virtual ~ResourceStore() = default;
    // The text of a text resource, or nothing when there is none.
    virtual std::optional<std::string> LoadText(const std::string& name) const = 0;
    // A file-system path for a binary asset (sprites, clips, fonts), or empty when missing.
    virtual std::string PathOf(const std::string& name, const std::string& extension) const = 0;

    // Hands the text of a text resource to `piece` in order, a piece at a time, so that a large
    // resource is never held whole; false when there is none. (A store that keeps its texts in
    // memory hands each over as one piece.)
    virtual bool ScanText(const std::string& name, const std::function<void(std::string_view)>& piece) const {
        const std::optional<std::string> text = LoadText(name);
        if (!text) return false;
        piece(*text);
        return true;
    }
    // `length` bytes of a text resource from byte `offset` on (fewer at its end, none past it), or
    // nothing when there is no such resource.
    virtual std::optional<std::string> LoadTextRange(const std::string& name, std::uint64_t offset,
                                                     std::uint64_t length) const {
        std::optional<std::string> text = LoadText(name);
        if (!text) return std::nullopt;
        if (offset >= text->size()) return std::string();
        return text->substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    // Whether LoadTextRange has those bytes at hand now. A store that fetches them from elsewhere
    // (a page's copy of a download) starts fetching them and says false until they have come.
    virtual bool TextRangeReady(const std::string& /*name*/, std::uint64_t /*offset*/,
                                std::uint64_t /*length*/) const {
        return true;
    }
};

} // namespace platform
