#include "app/web/WebResources.h"

#include <utility>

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
    return texts_.LoadTextRange(name, offset, length);
}
