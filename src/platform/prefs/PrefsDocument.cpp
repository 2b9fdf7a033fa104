/*
 * Turns stored text into a JSON object and back under one size limit for both directions, so text
 * that was written is not refused for its size when read again. Entries are narrowed to int one by
 * one, and a refused document can be given a dated name to move to.
 */
#include "platform/prefs/PrefsDocument.h"

#include <climits>
#include <cstdint>
#include <ctime>

namespace platform {

std::optional<nlohmann::json> PrefsDocument::Parse(std::string_view text, std::string& why) {
    if (text.size() > kMaxSize) {
        why = "is too large (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    nlohmann::json parsed;
    bool tooDeep = false;
    try {
        // What lies too deep is skipped while parsing, so it is never built in memory.
        parsed = nlohmann::json::parse(
            text, [&tooDeep](int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
                const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                                   event == nlohmann::json::parse_event_t::array_start;
                // The outermost container opens at depth 0, so depths 0 to 63 pass and the 65th
                // level is dropped.
                if (!opens || depth < kMaxDepth) return true;
                tooDeep = true;
                return false;
            });
    } catch (const nlohmann::json::exception& e) {
        why = std::string("is not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        why = std::string("does not hold a JSON object (top level is ") + parsed.type_name() + ")";
        return std::nullopt;
    }
    // The skipped parts are missing from the result, so accepting it would lose them at the next
    // write.
    if (tooDeep) {
        why = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    return parsed;
}

std::optional<int> PrefsDocument::AsInt(const nlohmann::json& v) {
    // Tested first because is_number_integer also holds for unsigned values: 18446744073709551615
    // read as int64 would become -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<std::string> PrefsDocument::Dump(const nlohmann::json& values, std::string& why) {
    // Only what Parse accepted, plus flat integers and strings, is ever held: the depth is within
    // bounds by construction, the size is not.
    std::string text = values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kMaxSize) {
        why = "would be too large (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    return text;
}

std::string PrefsDocument::AsideName(const std::string& name, std::chrono::system_clock::time_point t,
                                     int n) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // Stays as it is when the time cannot be converted; `n` still tells such names apart.
    char stamp[32] = "unknown-time";
    if (gmtime_r(&seconds, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return name + ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
}

} // namespace platform
