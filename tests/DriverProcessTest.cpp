#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DriverProcess.h"

using nlohmann::json;

namespace {

TEST(DriverProcess, SpeaksJsonLinesUntilQuit) {
    const std::string prefs = ::testing::TempDir() + "driver-process-prefs.json";
    std::remove(prefs.c_str());
    DriverProcess p({"--prefs", prefs});
    ASSERT_TRUE(p.Started());

    const json tree = p.Ask(R"({"cmd":"tree"})");
    ASSERT_EQ(tree["ok"], true) << tree;
    bool foundMain = false;
    for (const auto& n : tree["nodes"])
        foundMain = foundMain || n["path"] == "/Main Canvas";
    EXPECT_TRUE(foundMain);

    EXPECT_EQ(p.Ask(R"({"cmd":"step","seconds":0.5})")["frames"], 30);
    EXPECT_EQ(p.Ask("not json"), json::parse(R"({"ok":false,"error":"not valid JSON"})"));
    EXPECT_TRUE(p.Ask(R"({"cmd":"prefs"})")["prefs"].is_object());
    EXPECT_EQ(p.Ask(R"({"cmd":"log"})")["ok"], true);
    EXPECT_EQ(p.Ask(R"({"cmd":"quit"})"), json::parse(R"({"ok":true,"quit":true})"));
    // Nothing else on stdout, and a clean exit.
    EXPECT_EQ(p.ReadLine(), std::nullopt);
    EXPECT_EQ(p.Wait(), 0);
    std::remove(prefs.c_str());
}

TEST(DriverProcess, BackKeyEndsTheGame) {
    DriverProcess p;
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(p.Ask(R"({"cmd":"key","key":"back"})"), json::parse(R"({"ok":true,"quit":true})"));
    EXPECT_EQ(p.ReadLine(), std::nullopt);
    EXPECT_EQ(p.Wait(), 0);
}

} // namespace
