#include "platform/text/BreakConformance.h"

#include <cstdlib>

#include "platform/text/TextBreaks.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kBreak = "\xC3\xB7";   // ÷
constexpr std::string_view kNoBreak = "\xC3\x97"; // ×
constexpr int kReported = 20;

struct Case {
    std::string text;
    std::vector<size_t> expected; // byte offsets of the boundaries after the start
};

// One case line, or false when the line holds none (a comment, a blank line).
bool Parse(std::string_view line, Case& out) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    out = {};
    bool any = false;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line.substr(i, 2) == kBreak) {
            if (!out.text.empty()) out.expected.push_back(out.text.size());
            i += 2;
        } else if (line.substr(i, 2) == kNoBreak) {
            i += 2;
        } else {
            const std::string hex(line.substr(i, line.find_first_of(" \t", i) - i));
            char* end = nullptr;
            const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
            if (hex.empty() || *end != '\0') return false;
            Utf8::Append(out.text, static_cast<char32_t>(cp));
            any = true;
            i += hex.size();
        }
    }
    return any;
}

std::vector<size_t> Boundaries(const std::string& text, BreakConformance::Kind kind) {
    TextBreaks breaks(text);
    std::vector<size_t> out;
    for (size_t at = 0; at < text.size();) {
        at = kind == BreakConformance::Kind::Grapheme ? breaks.NextCluster(at) : breaks.NextLineBreak(at).at;
        out.push_back(at);
    }
    return out;
}

std::string Describe(const std::string& text, const std::vector<size_t>& boundaries) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size();) {
        while (next < boundaries.size() && boundaries[next] < i)
            ++next;
        out += next < boundaries.size() && boundaries[next] == i ? "\xC3\xB7 " : "\xC3\x97 ";
        const char32_t c = Utf8::Decode(text, i);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(c));
        out += hex;
    }
    return out + "\xC3\xB7";
}

} // namespace

BreakConformance::Result BreakConformance::Run(std::string_view file, Kind kind) {
    Result result;
    int number = 0;
    for (size_t start = 0; start < file.size();) {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(start, end - start);
        start = end + 1;
        ++number;
        Case c;
        if (!Parse(line, c)) continue;
        ++result.cases;
        const std::vector<size_t> got = Boundaries(c.text, kind);
        if (got == c.expected) {
            ++result.passed;
            continue;
        }
        result.failedLines.push_back(number);
        if (static_cast<int>(result.failedLines.size()) <= kReported)
            result.report += "line " + std::to_string(number) + ": expected " + Describe(c.text, c.expected) +
                             ", got " + Describe(c.text, got) + "\n";
    }
    return result;
}

} // namespace platform
