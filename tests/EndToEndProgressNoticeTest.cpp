#include "EndToEnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "platform/prefs/JsonFilePreferences.h"
#include "scene/MainScreen.h"
#include "scene/Texts.h"

using namespace e2e;
namespace fs = std::filesystem;

// The title says, in one short line, when the player's progress is not being kept, and when a
// damaged save was set aside; it says nothing when all is well.
namespace {

const std::string kNotice = kMain + "/storageNoticeText";
const std::string kFx = kMain + "/settingsPopupController/card/body/fxRow/fxSwitch";

class EndToEndProgressNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        static int next = 0;
        dir = fs::path(QUIZ_BINARY_DIR) / "test-tmp" /
              ("notice-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void WriteFile(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    InProcess Game() {
        InProcess::Options options;
        options.store = std::make_unique<platform::JsonFilePreferences>(path);
        return InProcess(std::move(options));
    }

    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(EndToEndProgressNotice, TheTitleSaysWhatBecameOfTheProgress) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said; // nothing when all is well
    } cases[] = {
        {"a file of ours", [](const std::string& p) { WriteFile(p, R"({"CURRENT_STAGE_INDEX": 1})"); },
         nullptr},
        {"a fresh install", [](const std::string&) {}, nullptr},
        {"a folder in its place", [](const std::string& p) { fs::create_directories(p); },
         Texts::English().notSavedNotice},
        {"a damaged file", [](const std::string& p) { WriteFile(p, "{\"CURRENT_STAGE_INDEX\": 4"); },
         Texts::English().startedAfreshNotice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        InProcess game = Game();
        game.Step(2.5 - 1.0 / 60);
        EXPECT_EQ(game.Text(kNotice), "<hidden>") << "nothing before the opening shows the title";
        game.PassOpening();
        EXPECT_EQ(game.Text(kNotice), c.said ? c.said : "<hidden>");
    }
}

// A full disk or a folder gone read-only while the title is up: the next save fails and the title
// says so; once a save goes through again the notice leaves.
TEST_F(EndToEndProgressNotice, ASaveThatFailsIsSaidAndTheNoticeLeavesWhenSavingWorksAgain) {
    path = (dir / "data" / "prefs.json").string();
    InProcess game = Game();
    game.PassOpening();
    EXPECT_EQ(game.Text(kNotice), "<hidden>");
    ASSERT_TRUE(game.Click(kMain + "/settingsButton"));
    game.Step(1.0);

    // A plain file where the folder was: no temp file can be made beside the preferences.
    fs::rename(dir / "data", dir / "away");
    WriteFile(dir / "data", "");
    ASSERT_TRUE(game.Click(kFx));
    game.Step(1.0 / 60);
    EXPECT_EQ(game.Text(kNotice), Texts::English().notSavedNotice);
    EXPECT_EQ(game.Pref("PLAY_SFX", -1), 0) << "kept in memory";

    fs::remove(dir / "data");
    fs::rename(dir / "away", dir / "data");
    ASSERT_TRUE(game.Click(kFx));
    game.Step(0.5 + 1.0 / 60);
    EXPECT_EQ(game.Text(kNotice), "<hidden>");
    EXPECT_NE(ReadFile(path).find("\"PLAY_SFX\":1"), std::string::npos) << ReadFile(path);
}

// Two copies of the game on one progress file, as two desktop starts: the second plays from
// memory, says so on the title and in its log, and never writes the file; a later start owns it.
TEST_F(EndToEndProgressNotice, ASecondStartPlaysFromMemoryAndSaysSo) {
    const std::string secondLog = (dir / "second.log").string();
    ChildProcess first({"--prefs", path});
    ASSERT_TRUE(first.Started());
    first.PassOpening();
    ASSERT_TRUE(first.Click(kMain + "/settingsButton"));
    first.Step(1.0);
    ASSERT_TRUE(first.Click(kFx));
    first.Step(0.2);
    const std::string saved = ReadFile(path);
    ASSERT_NE(saved.find("\"PLAY_SFX\":0"), std::string::npos) << saved;
    {
        ChildProcess second({"--prefs", path}, secondLog);
        ASSERT_TRUE(second.Started());
        second.PassOpening();
        EXPECT_EQ(second.Text(kNotice), Texts::English().inUseNotice);
        EXPECT_EQ(second.Pref("PLAY_SFX", -1), 0) << "the first copy's progress, read";
        ASSERT_TRUE(second.Click(kMain + "/settingsButton"));
        second.Step(1.0);
        ASSERT_TRUE(second.Click(kFx));
        second.Step(0.2);
        EXPECT_EQ(second.Pref("PLAY_SFX", -1), 1);
        EXPECT_TRUE(second.Quit());
    }
    EXPECT_EQ(ReadFile(path), saved) << "the second copy wrote nothing";
    EXPECT_NE(ReadFile(secondLog).find("in use by another copy of the game"), std::string::npos)
        << ReadFile(secondLog);
    EXPECT_EQ(first.Text(kNotice), "<hidden>");
    EXPECT_TRUE(first.Quit());

    ChildProcess later({"--prefs", path});
    ASSERT_TRUE(later.Started());
    later.PassOpening();
    EXPECT_EQ(later.Text(kNotice), "<hidden>");
    EXPECT_EQ(later.Pref("PLAY_SFX", -1), 0);
    EXPECT_TRUE(later.Quit());
}
