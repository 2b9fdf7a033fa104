#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>
#include <vector>

#include "platform/text/BreakConformance.h"

using platform::BreakConformance;

namespace {

// Debian's unicode-data, the version ICU's data follows (15.0).
TEST(BreakConformance, EveryGraphemeClusterCaseOfUnicodesTestFilePasses) {
    const std::string file = TestFiles::Read("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
    if (file.empty()) GTEST_SKIP() << "unicode-data is not installed (scripts/setup.sh installs it)";
    const auto r = BreakConformance::Run(file, BreakConformance::Kind::Grapheme);
    EXPECT_GT(r.cases, 600);
    EXPECT_EQ(r.passed, r.cases) << r.report;
}

TEST(BreakConformance, EveryLineBreakCaseOfUnicodesTestFilePassesButICUsKnownTailorings) {
    const std::string file = TestFiles::Read("/usr/share/unicode/auxiliary/LineBreakTest.txt");
    if (file.empty()) GTEST_SKIP() << "unicode-data is not installed (scripts/setup.sh installs it)";
    const auto r = BreakConformance::Run(file, BreakConformance::Kind::Line);
    EXPECT_GT(r.cases, 7000);
    // ICU's default line rules differ from the file's (UAX #14 with Example 7's number rule) in two
    // tailorings of their own:
    const std::vector<int> known = {
        // a hyphen-minus that starts the text is kept with what follows, read as a minus sign
        // ("-#", "-§", "-񐀅", "-ก", each also with a mark after the hyphen);
        2265, 2267, 2421, 2423, 2425, 2427, 2429, 2431,
        // a number may begin with "." or "," before its digit (",0", "equals .35 cents", "a.2 ",
        // "A.1 못"): ICU breaks before the "." or not at all, the file after it.
        2873, 2875, 7477, 7576, 7577, 7578, 7579, 7580, 7581, 7583, 7584, 7585, 7586, 7587};
    EXPECT_EQ(r.failedLines, known) << r.report;
    EXPECT_EQ(r.passed, r.cases - static_cast<int>(known.size()));
}

} // namespace
