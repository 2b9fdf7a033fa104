#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/BidiConformance.h"
#include "platform/text/ApproxFontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

const char* const kFile = "/usr/share/unicode/BidiCharacterTest.txt"; // Debian's unicode-data

TEST(BidiConformance, EveryCaseOfUnicodesBidiCharacterTestPasses) {
    const std::string file = TestFiles::Read(kFile);
    if (file.empty()) GTEST_SKIP() << "unicode-data is not installed (scripts/setup.sh installs it)";
    const auto r = BidiConformance::Run(file);
    EXPECT_GT(r.cases, 90000);
    EXPECT_EQ(r.passed, r.cases) << r.report;
}

// Both backends draw a line in the direction the layout gives its paragraph: the file's cases of a
// paragraph that takes the direction of its text (rules P2 and P3).
TEST(BidiConformance, TheLayoutGivesAParagraphTheDirectionTheFileResolves) {
    const std::string file = TestFiles::Read(kFile);
    if (file.empty()) GTEST_SKIP() << "unicode-data is not installed (scripts/setup.sh installs it)";
    HeadlessPlatform hp;
    Label& label = hp.GetScene().AddRoot(ViewObject::Create("label")).AddComponent<Label>();
    label.fontSize = label.minFontSize = 10;
    ApproxFontMetrics metrics;
    int cases = 0;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        const size_t semi = line.find(';');
        if (line.empty() || line[0] == '#' || semi == std::string::npos || line.compare(semi, 3, ";2;") != 0)
            continue;
        std::string text;
        std::istringstream hex(line.substr(0, semi));
        for (unsigned cp = 0; hex >> std::hex >> cp;)
            Utf8::Append(text, static_cast<char32_t>(cp));
        label.text = text;
        const TextBlock block = TextLayout::Lay(label, {1e6f, 1e6f}, metrics);
        ASSERT_FALSE(block.lines.empty()) << line;
        EXPECT_EQ(block.lines[0].rtl, line[semi + 3] == '1') << line;
        ++cases;
    }
    EXPECT_GT(cases, 20);
}

} // namespace
