#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Runs one of Unicode's break test files (auxiliary/GraphemeBreakTest.txt, LineBreakTest.txt: a case
// a line, hex code points with "÷" where a boundary is and "×" where none is) through TextBreaks,
// the segmentation every backend lays text out with, and says which cases it gives otherwise.
// Pure computation on the file's text, so the web build runs the same check in a browser.
class BreakConformance {
  public:
    enum class Kind { Grapheme, Line };
    struct Result {
        int cases = 0;
        int passed = 0;
        std::vector<int> failedLines; // the file's line numbers (from 1) of the cases that differ
        std::string report;           // the first few differences, one a line, for a person to read
    };
    static Result Run(std::string_view file, Kind kind);

    BreakConformance() = delete;
};

} // namespace platform
