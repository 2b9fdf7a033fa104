#include "platform/scene/TypeNames.h"

#include <cctype>
#include <string_view>

namespace platform {

std::string QualifiedTypeName(const std::type_info& type) {
    const std::string_view raw = type.name();
    std::string_view rest = raw;
    // Itanium ABI: a class at namespace scope is <length><name>; a nested one N<length><name>...E.
    const bool nested = !rest.empty() && rest.front() == 'N';
    if (nested) rest.remove_prefix(1);
    std::string out;
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
        std::size_t length = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
            length = length * 10 + static_cast<std::size_t>(rest.front() - '0');
            if (length > raw.size()) return std::string(raw);
            rest.remove_prefix(1);
        }
        if (length == 0 || length > rest.size()) return std::string(raw);
        const std::string_view part = rest.substr(0, length);
        rest.remove_prefix(length);
        if (!out.empty()) out += "::";
        out += part.starts_with("_GLOBAL__N") ? "(anonymous namespace)" : std::string(part);
        if (!nested) break;
    }
    if (out.empty() || (nested ? rest != "E" : !rest.empty())) return std::string(raw);
    return out;
}

} // namespace platform
