#include "app/web/WebResources.h"

#include <algorithm>

#include <utility>

#include <emscripten.h>

namespace {

// The page reads bytes [offset, offset + length) of its download and hands them to quiz_file_range.
EM_JS(void, quiz_file_request, (double offset, double length), { Module.quizFile.read(offset, length); });

} // namespace

WebResources::WebResources(std::string textDir, std::string assetBase)
    : texts_(std::move(textDir)), assetBase_(std::move(assetBase)) {}

std::optional<std::string> WebResources::LoadText(const std::string& name) const {
    return texts_.LoadText(name);
}

std::string WebResources::PathOf(const std::string& name, const std::string& extension) const {
    // A name reaching outside the site's assets is none of its files.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return {};
    return assetBase_ + name + extension;
}

bool WebResources::ScanText(const std::string& name,
                            const std::function<void(std::string_view)>& piece) const {
    return texts_.ScanText(name, piece);
}

std::optional<std::string> WebResources::LoadTextRange(const std::string& name, std::uint64_t offset,
                                                       std::uint64_t length) const {
    if (streamed_.empty() || name != streamed_) return texts_.LoadTextRange(name, offset, length);
    const Range* range = Find(offset, length);
    if (!range) return std::nullopt;
    return range->bytes;
}

const WebResources::Range* WebResources::Find(std::uint64_t offset, std::uint64_t length) const {
    for (const Range& r : ranges_)
        if (r.offset == offset && r.asked == length) return &r;
    return nullptr;
}

bool WebResources::TextRangeReady(const std::string& name, std::uint64_t offset, std::uint64_t length) const {
    if (streamed_.empty() || name != streamed_) return true;
    if (Find(offset, length)) return true;
    if (asked_.insert({offset, length}).second)
        quiz_file_request(static_cast<double>(offset), static_cast<double>(length));
    return false;
}

void WebResources::TakeRange(std::uint64_t offset, std::string bytes) const {
    // The request it answers: the one at that offset (a stage starts at one offset only).
    const auto it =
        std::find_if(asked_.begin(), asked_.end(), [offset](const auto& a) { return a.first == offset; });
    if (it == asked_.end()) return;
    ranges_.push_back({offset, it->second, std::move(bytes)});
    asked_.erase(it);
    if (ranges_.size() > kRangesKept) ranges_.pop_front();
}
