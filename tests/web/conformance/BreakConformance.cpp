// Unicode's segmentation conformance files (GraphemeBreakTest.txt, LineBreakTest.txt) through the
// text layout's segmentation (TextBreaks) on the page's ICU, by the runner the desktop tests use. Built by
// the web build for tests/web/breaks.test.mjs; never part of the site.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <unicode/ubrk.h>

#include "platform/text/BreakConformance.h"
#include "platform/text/TextBreaks.h"
#include "platform/web/IcuData.h"

// The page reads a reply from window.breakConformanceResult.
EM_JS(void, conformance_reply, (const char* json),
      { window.breakConformanceResult = JSON.parse(UTF8ToString(json)); });

namespace {

// The segmentation under test: the text layout's own (TextBreaks, on the page's ICU), the start
// and each boundary after it as the layout asks for them.
std::vector<int32_t> Boundaries(UBreakIteratorType type, std::string_view text) {
    platform::TextBreaks breaks(text);
    std::vector<int32_t> out{0};
    for (size_t at = 0; at < text.size();) {
        at = type == UBRK_CHARACTER ? breaks.NextCluster(at) : breaks.NextLineBreak(at).at;
        out.push_back(static_cast<int32_t>(at));
    }
    return out;
}

// Line `number` (from 1) of a conformance file as its code points: "÷ 0020 × 0308 ÷ # …" -> "0020 0308".
std::string CaseOf(std::string_view file, int number) {
    std::size_t start = 0;
    for (int n = 1; n < number && start != std::string_view::npos; ++n) {
        start = file.find('\n', start);
        if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos) return {};
    std::string_view line = file.substr(start, file.find('\n', start) - start);
    line = line.substr(0, line.find('#'));
    std::string hex;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
        const std::string_view token = line.substr(i, end - i);
        if (!token.empty() && token != "\xC3\xB7" && token != "\xC3\x97")
            hex += (hex.empty() ? "" : " ") + std::string(token);
        i = end + 1;
    }
    return hex;
}

} // namespace

extern "C" {

// Runs a conformance file ("grapheme" or "line") and hands the page its result as JSON
// (window.breakConformanceResult): {cases, failures: [{line, case, expected, got}]}.
EMSCRIPTEN_KEEPALIVE void conformance_run(const char* kind, const char* file) {
    const std::string_view k = kind ? kind : "";
    const std::string_view text = file ? file : "";
    const auto run =
        platform::BreakConformance::Run(text, k == "grapheme" ? platform::BreakConformance::Kind::Grapheme
                                                              : platform::BreakConformance::Kind::Line);
    nlohmann::json failures = nlohmann::json::array();
    for (const int line : run.failedLines)
        failures.push_back({{"line", line}, {"case", CaseOf(text, line)}});
    const std::string result = nlohmann::json{{"cases", run.cases}, {"failures", failures}}.dump();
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
