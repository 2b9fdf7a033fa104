#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Runs Unicode's BidiCharacterTest.txt (a case a line: code points; paragraph direction 0 LTR,
// 1 RTL, 2 auto; resolved paragraph level; each code point's level, "x" for one removed by X9; the
// visual order of the others, from the left) through BidiOrder, the desktop's bidi, and says which
// cases it resolves otherwise.
class BidiConformance {
  public:
    struct Result {
        int cases = 0;
        int passed = 0;
        std::vector<int> failedLines; // the file's line numbers (from 1) of the cases that differ
        std::string report;           // the first few differences, one a line, for a person to read
    };
    static Result Run(std::string_view file);

    BidiConformance() = delete;
};

} // namespace platform
