#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/BidiConformance.h"

using platform::BidiConformance;

namespace {

TEST(BidiConformance, EveryCaseOfUnicodesBidiCharacterTestPasses) {
    std::ifstream in("/usr/share/unicode/BidiCharacterTest.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) GTEST_SKIP() << "unicode-data is not installed (scripts/setup.sh installs it)";
    const auto r = BidiConformance::Run(s.str());
    EXPECT_GT(r.cases, 90000);
    EXPECT_EQ(r.passed, r.cases) << r.report;
}

} // namespace
