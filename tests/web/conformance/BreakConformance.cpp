// Unicode's segmentation conformance files (GraphemeBreakTest.txt, LineBreakTest.txt) through ICU's
// break iterators in the page, set up as the game's text layout sets them up. Built by the web build
// for tests/web/breaks.test.mjs; never part of the site.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/web/IcuData.h"

// The page reads a reply from window.breakConformanceResult.
EM_JS(void, conformance_reply, (const char* json),
      { window.breakConformanceResult = JSON.parse(UTF8ToString(json)); });

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// The boundaries (byte offsets, the start and the end included) of `text` by ICU's iterator of
// `type`, opened as the game opens it: the root locale's rules over the UTF-8 text itself.
std::vector<int32_t> IcuBoundaries(UBreakIteratorType type, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(ubrk_open(type, "", nullptr, 0, &status));
    if (U_FAILURE(status)) return {};
    ubrk_setUText(it.get(), utext.get(), &status);
    if (U_FAILURE(status)) return {};
    std::vector<int32_t> out;
    for (int32_t at = ubrk_first(it.get()); at != UBRK_DONE; at = ubrk_next(it.get()))
        out.push_back(at);
    return out;
}

// The segmentation under test: the one line to point at the text layout's own runner.
constexpr auto Boundaries = IcuBoundaries;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One case of a conformance file: "÷ 0020 × 0308 ÷ # comment" -> the text and where it breaks.
struct Case {
    std::string text;
    std::vector<int32_t> expected;
    std::string hex; // the code points as the file writes them
};

bool ParseCase(std::string_view line, Case& out) {
    const std::string_view kBreak = "\xC3\xB7";   // ÷
    const std::string_view kNoBreak = "\xC3\x97"; // ×
    line = line.substr(0, line.find('#'));
    out = {};
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line.substr(i, kBreak.size()) == kBreak) {
            out.expected.push_back(static_cast<int32_t>(out.text.size()));
            i += kBreak.size();
        } else if (line.substr(i, kNoBreak.size()) == kNoBreak) {
            i += kNoBreak.size();
        } else {
            const std::size_t end = line.find_first_of(" \t", i);
            const std::string hex(line.substr(i, end == std::string_view::npos ? line.npos : end - i));
            char* stop = nullptr;
            const unsigned long c = std::strtoul(hex.c_str(), &stop, 16);
            if (hex.empty() || *stop != '\0' || c > 0x10FFFF) return false;
            AppendUtf8(out.text, static_cast<char32_t>(c));
            out.hex += (out.hex.empty() ? "" : " ") + hex;
            i += hex.size();
        }
    }
    return !out.text.empty();
}

nlohmann::json RunFile(UBreakIteratorType type, std::string_view file) {
    int cases = 0;
    int lineNumber = 0;
    nlohmann::json failures = nlohmann::json::array();
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        Case c;
        if (!ParseCase(line, c)) continue;
        ++cases;
        // The start of the text is left out: the grapheme file writes it as a break, the line file as
        // none (no line starts empty), and an iterator always reports it.
        std::erase(c.expected, 0);
        std::vector<int32_t> got = Boundaries(type, c.text);
        std::erase(got, 0);
        if (got != c.expected)
            failures.push_back(
                {{"line", lineNumber}, {"case", c.hex}, {"expected", c.expected}, {"got", got}});
    }
    return {{"cases", cases}, {"failures", failures}};
}

} // namespace

extern "C" {

// Runs a conformance file ("grapheme" or "line") and hands the page its result as JSON
// (window.breakConformanceResult): {cases, failures: [{line, case, expected, got}]}.
EMSCRIPTEN_KEEPALIVE void conformance_run(const char* kind, const char* file) {
    const std::string_view k = kind ? kind : "";
    const UBreakIteratorType type = k == "grapheme" ? UBRK_CHARACTER : UBRK_LINE;
    const std::string result = RunFile(type, file ? file : "").dump();
    conformance_reply(result.c_str());
}

// The boundaries of one UTF-8 text, for cases of our own (the dictionary scripts).
EMSCRIPTEN_KEEPALIVE void conformance_boundaries(const char* kind, const char* text) {
    const std::string_view k = kind ? kind : "";
    const UBreakIteratorType type = k == "grapheme" ? UBRK_CHARACTER : UBRK_LINE;
    const std::string result = nlohmann::json(Boundaries(type, text ? text : "")).dump();
    conformance_reply(result.c_str());
}

// A data package the page fetched (a dictionary), added as the game adds it; 1 when ICU took it.
// The bytes stay the program's for good: ICU reads them in place.
EMSCRIPTEN_KEEPALIVE int conformance_add_data(const void* bytes, int size) {
    return platform::IcuData::AddPackage(bytes, static_cast<std::size_t>(size)) ? 1 : 0;
}
}
