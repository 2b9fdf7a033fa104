#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The preferences document as stored, a file on the desktop or a storage entry on the web: one JSON
// object whose integers are JSON integers and whose strings are JSON strings. Entries of other types
// are kept but read as the default.
class PrefsDocument {
  public:
    // Far more than the game ever stores; anything larger is not a document of ours.
    static constexpr std::size_t kMaxSize = 16u << 20;
    // The game stores a flat object; writing nested values back recurses once per level.
    static constexpr int kMaxDepth = 64;

    // The document's object, or nothing with the reason in `why` ("is not valid JSON (...)").
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& why);
    // An entry as an int: a JSON integer in range, else nothing.
    static std::optional<int> AsInt(const nlohmann::json& v);
    // The text written back, compact (bytes that are not UTF-8 become replacement characters), or
    // nothing with the reason in `why` when Parse would refuse it: what is written is always read.
    static std::optional<std::string> Dump(const nlohmann::json& values, std::string& why);

    // The name an unreadable document is set aside under, attempt `n` (from 1) at time `t`:
    // "<name>.corrupt-2026-12-25T10-00-00Z", then "...Z-2", "...Z-3". Universal time, no colons
    // (some file systems refuse them).
    static std::string AsideName(const std::string& name, std::chrono::system_clock::time_point t, int n);

    PrefsDocument() = delete;
};

} // namespace platform
