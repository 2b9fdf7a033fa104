/*
 * Exercises the JSON preferences store against real files: reading, replacing, setting damaged
 * files aside, locking and clearing leftovers. Each test gets a folder of its own, builds one or
 * more stores on a path in it, and then inspects the folder, the raw bytes and the log lines. A
 * store takes ownership of its file for as long as it lives, so inner scopes and temporaries
 * decide which store may write. Stores report to the log of the fixture's platform, which is why
 * many cases clear that log before they act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/JsonFilePreferences.h"
#include "platform/prefs/PrefsDocument.h"

namespace fs = std::filesystem;
using platform::JsonFilePreferences;

namespace {

// The moment set-aside files are named after: 2026-12-25 10:00:00 UTC.
std::chrono::system_clock::time_point kChristmas() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1798192800));
}

// The platform is a member, so it exists before any store made in a test body and outlives those
// stores, which are locals there.
class JsonFilePreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test programs running at once, the counter separates tests
        // within one: process 4711 uses prefs-4711-0, then prefs-4711-1.
        static int next = 0;
        dir = fs::path(QUIZ_BINARY_DIR) / "test-tmp" /
              ("prefs-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string, not an error.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const fs::path& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // store opens the file. Earlier content is truncated.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Names directly inside the folder, without descending. Directory order is unspecified, so
    // they are sorted to compare with fixed lists.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Tells a replaced file from an untouched one: a rename over the path brings another inode.
    // Gives 0 when stat fails, and follows links.
    static ino_t Inode(const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    platform::HeadlessPlatform hp; // receives the log of the stores made in a case
    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(JsonFilePreferencesTest, ValuesSurviveANewInstance) {
    {
        // The scope ends this store before the next one opens the path, so the second is a sole
        // owner and the log stays empty.
        JsonFilePreferences prefs(path);
        prefs.SetInt("CURRENT_STAGE_INDEX", 4);
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetString("LastChargeTime", "2026-03-14 09:00:00");
        prefs.SetString("empty", "");
        prefs.SetString("hangul", "시간초과 \"quoted\"\n");
        // Set a second time: the later value wins, and seven writes leave six keys.
        prefs.SetInt("CURRENT_STAGE_INDEX", 5);
    }
    JsonFilePreferences prefs(path);
    EXPECT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 5);
    EXPECT_EQ(prefs.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(prefs.GetString("LastChargeTime", "x"), "2026-03-14 09:00:00");
    // An empty string is a stored value, unlike an absent key, so the fallback "x" must not come
    // back.
    EXPECT_EQ(prefs.GetString("empty", "x"), "");
    EXPECT_EQ(prefs.GetString("hangul", ""), "시간초과 \"quoted\"\n");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent", 3), 3);
    EXPECT_EQ(prefs.All().size(), 6u);
    EXPECT_TRUE(hp.Logs().lines.empty());

    const nlohmann::json onDisk = nlohmann::json::parse(ReadFile(path));
    EXPECT_TRUE(onDisk.at("CURRENT_STAGE_INDEX").is_number_integer());
    EXPECT_TRUE(onDisk.at("LastChargeTime").is_string());
}

TEST_F(JsonFilePreferencesTest, AValueOfTheWrongTypeReadsAsTheDefault) {
    // The three large numbers are integers that do not fit an int: 5000000000 is above 2147483647,
    // -5000000000 is below the minimum, and 18446744073709551615 fits only an unsigned 64-bit
    // type. They must read as the default, not as a truncated value.
    WriteFile(path, R"({"text": "5", "int": 5, "float": 1.5, "bool": true, "null": null, "list": [1],
                        "object": {"a": 1}, "big": 5000000000, "small": -5000000000, "huge": 18446744073709551615})");
    JsonFilePreferences prefs(path);
    for (const char* key : {"text", "float", "bool", "null", "list", "object", "big", "small", "huge"}) {
        SCOPED_TRACE(key);
        // No entry holds -7, so getting it proves the fallback was used. The text "5" is not
        // converted to a number either.
        EXPECT_EQ(prefs.GetInt(key, -7), -7);
    }
    for (const char* key : {"int", "float", "bool", "null", "list", "object", "big"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(prefs.GetString(key, "default"), "default");
    }
    EXPECT_EQ(prefs.GetInt("int", 0), 5);
    EXPECT_EQ(prefs.GetString("text", ""), "5");
    const auto all = prefs.All();
    // Of the ten entries, "int" and "text" remain; the integers out of int range are left out as
    // well.
    EXPECT_EQ(all.size(), 2u) << "only integers and strings are listed";

    // Writing keeps what it does not understand.
    prefs.SetInt("int", 6);
    // Setting one key rewrites the whole document, so entries the getters refuse must be carried
    // along or a save would delete them.
    const nlohmann::json onDisk = nlohmann::json::parse(ReadFile(path));
    EXPECT_EQ(onDisk.at("float"), 1.5);
    EXPECT_EQ(onDisk.at("list"), nlohmann::json::array({1}));
    EXPECT_EQ(onDisk.at("int"), 6);
    EXPECT_TRUE(hp.Logs().lines.empty());
}

TEST_F(JsonFilePreferencesTest, AnUnusableFileIsMovedAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string content;
        const char* why;
    };
    // The reason depends on what is found first. A bare run of 100000 brackets is reported as an
    // array at the top level, while the same run under "a" passes that check and is reported for
    // its depth. The last case is one byte over the limit of 16777216, hence 16777217 in the
    // message.
    const Case cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"CURRENT_STAGE_INDEX": 4)", "not valid JSON"},
        {"garbage", "\xff\xfe\x00garbage", "not valid JSON"},
        {"trailing text", R"({"a": 1} {"b": 2})", "not valid JSON"},
        {"bad UTF-8 in a string", "{\"a\": \"\xc3\x28\"}", "not valid JSON"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "top level is array"},
        {"deeply nested value", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nests deeper than 64 levels"},
        {"array", "[1, 2]", "top level is array"},
        {"number", "42", "top level is number"},
        {"string", "\"prefs\"", "top level is string"},
        {"null", "null", "top level is null"},
        {"too large", std::string(platform::PrefsDocument::kMaxSize + 1, ' '),
         "is too large (16777217 bytes)"},
    };
    // The store appends the UTC time given by its clock, with hyphens in place of the colons. The
    // clock is passed in as kChristmas so that the name can be predicted.
    const std::string aside = path + ".corrupt-2026-12-25T10-00-00Z";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the same clock, and a taken name is never reused. Without this removal
        // the second case would be moved to a name ending in "-2".
        fs::remove(aside);
        hp.Logs().lines.clear();
        WriteFile(path, c.content);

        JsonFilePreferences prefs(path, kChristmas);
        EXPECT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 0);
        EXPECT_TRUE(prefs.All().empty());
        // The move happens while the store is being constructed, and no new file appears until the
        // first value is set.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(ReadFile(aside), c.content) << "kept byte for byte";
        EXPECT_EQ(prefs.AsideName(), aside);
        EXPECT_TRUE(prefs.StartedAfresh());
        // Starting afresh and being able to save are separate answers: the old progress is lost,
        // yet new progress will be kept.
        EXPECT_TRUE(prefs.CanKeepProgress());
        ASSERT_EQ(hp.Logs().lines.size(), 1u);
        const auto& line = hp.Logs().lines[0];
        EXPECT_EQ(line.level, platform::LogSink::Level::Error);
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;

        prefs.SetInt("CURRENT_STAGE_INDEX", 1);
        // A second store reads the path while prefs still owns it, so the value must already be on
        // disk without a Flush. Any log line it adds is cleared at the top of the next case.
        EXPECT_EQ(JsonFilePreferences(path).GetInt("CURRENT_STAGE_INDEX", 0), 1)
            << "a fresh file replaces it";
        fs::remove(path);
    }
}

// Damaged files set aside earlier, and anything else by those names, stay as they are.
TEST_F(JsonFilePreferencesTest, ASetAsideFileNeverOverwritesAnEarlierOne) {
    const std::string aside = path + ".corrupt-2026-12-25T10-00-00Z";
    WriteFile(aside, "first");
    // A folder occupies the "-2" name, so the search for a free name has to count anything that
    // exists, not just files. The plain name and "-2" are taken, which sends the next file to "-3"
    // and the one after it to "-4".
    fs::create_directories(aside + "-2/inner");
    WriteFile(path, "second");
    {
        JsonFilePreferences prefs(path, kChristmas);
        EXPECT_EQ(prefs.AsideName(), aside + "-3");
    }
    WriteFile(path, "third");
    // The store is a temporary: it moves the file as it is built and gives up ownership at the end
    // of the statement.
    EXPECT_EQ(JsonFilePreferences(path, kChristmas).AsideName(), aside + "-4");
    EXPECT_EQ(ReadFile(aside), "first");
    EXPECT_TRUE(fs::is_directory(aside + "-2/inner"));
    EXPECT_EQ(ReadFile(aside + "-3"), "second");
    EXPECT_EQ(ReadFile(aside + "-4"), "third");
}

// What is not a file is not ours: it is named in the log, left exactly as it is, and the game
// plays from memory. A pipe is never waited on.
TEST_F(JsonFilePreferencesTest, WhatIsNotAFileIsLeftAloneAndTheGamePlaysFromMemory) {
    const struct {
        const char* name;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(fs::path(path) / "inner"); }, "is a folder"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a named pipe (FIFO)"},
        {"a device", [&] { fs::create_symlink("/dev/null", path); }, "is a device"},
        {"a loop of links",
         [&] {
             // Relative targets resolve from the link's own folder, so prefs.json leads to
             // prefs.json.other and straight back.
             fs::create_symlink("prefs.json", path + ".other");
             fs::create_symlink("prefs.json.other", path);
         },
         "cannot be inspected (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder goes, because the previous case left something at the path that the
        // next one could not be created over.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        // Taken after the obstacle is made and before the store opens, so even a lock file left
        // beside it would fail the comparison.
        const auto before = Listing();
        hp.Logs().lines.clear();
        {
            JsonFilePreferences prefs(path);
            prefs.SetInt("CURRENT_STAGE_INDEX", 2);
            EXPECT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 2) << "played from memory";
            // Nothing can be saved, but nothing was discarded either, so StartedAfresh stays false
            // below.
            EXPECT_EQ(prefs.ProgressKeeping(), platform::PreferencesStore::Keeping::Unavailable);
            EXPECT_FALSE(prefs.StartedAfresh());
            // An explicit Flush has to leave the obstacle alone too, and adds no second log line.
            prefs.Flush();
        }
        EXPECT_EQ(Listing(), before) << "nothing renamed, removed or made beside it";
        // One line covers the whole run: opening, setting and flushing must not repeat the
        // complaint.
        ASSERT_EQ(hp.Logs().lines.size(), 1u);
        EXPECT_NE(hp.Logs().lines[0].text.find(path + " " + c.said), std::string::npos)
            << hp.Logs().lines[0].text;
    }
}

TEST_F(JsonFilePreferencesTest, AFolderInPlaceOfTheFileKeepsWhatItHolds) {
    fs::create_directories(path);
    WriteFile(fs::path(path) / "photo.jpg", "keep me");
    // Opens, sets and closes in one statement, so the listing below also covers whatever closing
    // does.
    JsonFilePreferences(path).SetInt("k", 1);
    EXPECT_EQ(ReadFile(fs::path(path) / "photo.jpg"), "keep me");
    EXPECT_EQ(Listing(), std::vector<std::string>{"prefs.json"});
}

// A link to the file, in another folder: the file it leads to is read and replaced, the link stays.
TEST_F(JsonFilePreferencesTest, ALinkedFileIsWrittenThroughAndTheLinkStays) {
    // The link sits in the test folder and the real file one level down, which lets the checks
    // tell work done beside the link from work done beside its target.
    const fs::path elsewhere = dir / "synced" / "real.json";
    fs::create_directories(elsewhere.parent_path());
    WriteFile(elsewhere, R"({"CURRENT_STAGE_INDEX": 3})");
    fs::create_symlink("synced/real.json", path);
    {
        JsonFilePreferences prefs(path);
        EXPECT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 3);
        prefs.SetInt("CURRENT_STAGE_INDEX", 4);
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(elsewhere)).at("CURRENT_STAGE_INDEX"), 4);
    // No lock, temp or set-aside file shows up next to the link. A rename onto the link itself
    // would have replaced it with a plain file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.json", "synced"}));

    // Set aside beside its target, the link kept; the next write goes through it again.
    WriteFile(elsewhere, "damaged");
    {
        JsonFilePreferences prefs(path, kChristmas);
        // The name is built from the target's path, not the link's.
        EXPECT_EQ(prefs.AsideName(), elsewhere.string() + ".corrupt-2026-12-25T10-00-00Z");
        prefs.SetInt("CURRENT_STAGE_INDEX", 1);
    }
    EXPECT_TRUE(fs::is_symlink(path));
    // Read through the link: its target was moved away, so this succeeds only if the write created
    // the target again.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(path)).at("CURRENT_STAGE_INDEX"), 1);
    EXPECT_TRUE(hp.Logs().Contains("moved it to"));
}

TEST_F(JsonFilePreferencesTest, AMissingFolderIsCreated) {
    const std::string nested = (dir / "a" / "b" / "prefs.json").string();
    {
        JsonFilePreferences prefs(nested);
        // Opening a store on a missing path has no effect on disk; the two missing folders are
        // made by the first write. A missing file is a normal first start, so nothing is logged.
        EXPECT_FALSE(fs::exists(nested)) << "nothing is written before the first value";
        prefs.SetString("StoreReview", "x");
    }
    EXPECT_EQ(JsonFilePreferences(nested).GetString("StoreReview", ""), "x");
    EXPECT_TRUE(hp.Logs().lines.empty());
}

TEST_F(JsonFilePreferencesTest, EveryWriteReplacesTheFileWhole) {
    JsonFilePreferences prefs(path);
    prefs.SetInt("CURRENT_HEART_AMOUNT", 3);
    // A second name for the old file: a replace by rename leaves it as it was, an in-place rewrite would not.
    const fs::path old = dir / "old-link";
    fs::create_hard_link(path, old);
    const std::string before = ReadFile(old);
    for (int i = 0; i < 50; ++i)
        prefs.SetInt("CURRENT_HEART_AMOUNT", i);
    EXPECT_EQ(ReadFile(old), before);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(path)).at("CURRENT_HEART_AMOUNT"), 49);
    // The lock file stays listed while prefs lives; it is not a leftover of the fifty writes.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"old-link", "prefs.json", "prefs.json.lock"}))
        << "no temp files left";

    // The last SetInt already reached the disk, so a Flush that wrote anyway would show as a
    // changed inode.
    const ino_t inode = Inode(path);
    prefs.Flush();
    EXPECT_EQ(Inode(path), inode) << "Flush has nothing to write";
}

// One copy owns the file for its run: a second one reads the progress, plays from memory, says so
// and writes nothing, and cannot clear the first one's temp files.
TEST_F(JsonFilePreferencesTest, ASecondCopyPlaysFromMemoryAndWritesNothing) {
    WriteFile(path, R"({"CURRENT_STAGE_INDEX": 3})");
    JsonFilePreferences first(path);
    // Named like a temp file of this running process, and made after the first store opened, so
    // that store's own clearing at startup cannot have removed it.
    const std::string inFlight = path + ".tmp-" + std::to_string(::getpid()) + "-Ab12Cd";
    WriteFile(inFlight, "{");
    first.SetInt("CURRENT_HEART_AMOUNT", 4);
    // Taken after the first store's latest write, so from here until the check below a change
    // could come only from the second store.
    const ino_t inode = Inode(path);
    hp.Logs().lines.clear();
    {
        JsonFilePreferences second(path);
        EXPECT_EQ(second.GetInt("CURRENT_STAGE_INDEX", 0), 3);
        // The second store reads the file as it stands when it opens, including the value the
        // first one saved a moment ago.
        EXPECT_EQ(second.GetInt("CURRENT_HEART_AMOUNT", 0), 4);
        EXPECT_EQ(second.ProgressKeeping(), platform::PreferencesStore::Keeping::InUseElsewhere);
        second.SetInt("CURRENT_STAGE_INDEX", 9);
        second.Flush();
        EXPECT_EQ(second.GetInt("CURRENT_STAGE_INDEX", 0), 9);
        ASSERT_EQ(hp.Logs().lines.size(), 1u);
        EXPECT_TRUE(hp.Logs().Contains("in use by another copy of the game")) << hp.Logs().lines[0].text;
    }
    EXPECT_EQ(Inode(path), inode) << "not written";
    EXPECT_TRUE(fs::exists(inFlight));
    // The second store is gone by now. Its closing must not have released the first one's hold on
    // the file, so this write still lands.
    first.SetInt("CURRENT_STAGE_INDEX", 4);
    EXPECT_TRUE(first.CanKeepProgress());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(path)).at("CURRENT_STAGE_INDEX"), 4);
}

// Only the owner clears, and only temp files of a process that is gone or that are old: never
// one that a running copy may still be writing.
TEST_F(JsonFilePreferencesTest, OnlyStaleTempFilesAreCleared) {
    // A child that exits at once supplies a process id that existed and no longer runs. It leaves
    // by _exit so that it does not run the test program's exit handlers, and the parent waits for
    // it because an unreaped child still counts as an existing process.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The process that started this test is still running and is not this one, so its id stands
    // for another live writer.
    const std::string alive = std::to_string(::getppid());
    const std::string tmp = path + ".tmp-";
    WriteFile(path, R"({"k": 1})");
    const struct {
        std::string name;
        bool old;
        bool kept;
    } files[] = {
        {tmp + std::to_string(gone) + "-Ab12Cd", false, false}, // its writer is gone
        {tmp + alive + "-Ab12Cd", false, true},                 // a running process may be writing it
        {tmp + alive + "-Xy34Zw", true, false},                 // ... but not for ten minutes
        {tmp + "Ab12Cd", false, true},                          // no process named: only when old
        {tmp + "Xy34Zw", true, false},
        {(dir / "other.tmp-1-Ab12Cd").string(), true, true}, // not ours
    };
    // The store creates the lock file when it opens, so it belongs to the expected names although
    // no value is set.
    std::vector<std::string> expected{"prefs.json", "prefs.json.lock"};
    for (const auto& f : files) {
        WriteFile(f.name, "{");
        // Eleven minutes is just past the ten-minute limit, after which a temp file counts as
        // abandoned even if the process it names is running.
        if (f.old) fs::last_write_time(f.name, fs::file_time_type::clock::now() - std::chrono::minutes(11));
        if (f.kept) expected.push_back(fs::path(f.name).filename().string());
    }
    std::sort(expected.begin(), expected.end());
    // Clearing happens as the store opens; there is no call that asks for it.
    const JsonFilePreferences prefs(path);
    EXPECT_EQ(prefs.GetInt("k", 0), 1);
    EXPECT_EQ(Listing(), expected);
}

TEST_F(JsonFilePreferencesTest, AFailedWriteIsLoggedAndKeptInMemory) {
    // A plain file where the folder should be makes every write fail.
    WriteFile(dir / "blocker", "");
    const std::string blocked = (dir / "blocker" / "prefs.json").string();
    JsonFilePreferences prefs(blocked);
    prefs.SetInt("CURRENT_STAGE_INDEX", 2);
    EXPECT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 2);
    ASSERT_FALSE(hp.Logs().lines.empty());
    EXPECT_EQ(hp.Logs().lines[0].level, platform::LogSink::Level::Error);
    EXPECT_NE(hp.Logs().lines[0].text.find(blocked), std::string::npos) << hp.Logs().lines[0].text;

    // With the plain file gone, the missing folder can be created and the pending value written.
    // The failed SetInt must therefore have left the store marked as unsaved, or this Flush would
    // do nothing.
    fs::remove(dir / "blocker");
    prefs.Flush(); // the unsaved value goes out once it can
    EXPECT_EQ(JsonFilePreferences(blocked).GetInt("CURRENT_STAGE_INDEX", 0), 2);
}

TEST_F(JsonFilePreferencesTest, TextThatIsNotUtf8IsStillWritten) {
    JsonFilePreferences prefs(path);
    // The byte 0xFF can never occur in UTF-8, and the JSON library's default dump throws on such
    // text. One bad string must not stop the other keys from being saved.
    prefs.SetString("bad", "a\xff");
    prefs.SetInt("good", 1);
    EXPECT_TRUE(hp.Logs().lines.empty());
    const JsonFilePreferences again(path);
    EXPECT_EQ(again.GetInt("good", 0), 1);
    // Only the key's presence is checked; the text that comes back is not promised to equal what
    // was set.
    EXPECT_TRUE(again.HasKey("bad"));
}

// What is written is what the next start reads: compact, and never beyond the reader's limit.
TEST_F(JsonFilePreferencesTest, WritesAreCompactAndNeverBeyondWhatTheReaderTakes) {
    {
        JsonFilePreferences prefs(path);
        prefs.SetInt("CURRENT_STAGE_INDEX", 4);
        prefs.SetString("LastChargeTime", "2026-03-14T09:00:00Z");
    }
    EXPECT_EQ(ReadFile(path), R"({"CURRENT_STAGE_INDEX":4,"LastChargeTime":"2026-03-14T09:00:00Z"})"
                              "\n");

    // Short floats come back longer (",1e9" is written ",1000000000.0"): read at a third of the
    // limit, the document would be written back over it.
    std::string floats = R"({"CURRENT_STAGE_INDEX": 4, "list": [1e9)";
    // Each ",1e9" takes 4 bytes and comes back as 13, a growth of 3.25 times. A third of the limit
    // therefore becomes about 1.08 times the limit when written.
    while (floats.size() < platform::PrefsDocument::kMaxSize / 3)
        floats += ",1e9";
    floats += "]}";
    // The value alone is as long as the limit, so its key and quotes push the document over.
    const std::string big(platform::PrefsDocument::kMaxSize, 'x');
    const struct {
        const char* name;
        std::string before;
        std::string value;
    } cases[] = {
        {"a value too large to store", R"({"CURRENT_STAGE_INDEX": 4})", big},
        {"a document that grows when written", floats, "small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hp.Logs().lines.clear();
        WriteFile(path, c.before);
        JsonFilePreferences prefs(path);
        ASSERT_EQ(prefs.GetInt("CURRENT_STAGE_INDEX", 0), 4) << "read at under the limit";
        prefs.SetString("text", c.value);
        EXPECT_EQ(prefs.GetString("text", ""), c.value) << "kept in memory";
        EXPECT_EQ(ReadFile(path), c.before) << "the old file stays";
        EXPECT_TRUE(hp.Logs().Contains("too large")) << "a failed save, said";
        // A fresh store reads the previous progress from disk: refusing the write keeps a readable
        // file, where an oversized one would be set aside at the next start.
        EXPECT_EQ(JsonFilePreferences(path).GetInt("CURRENT_STAGE_INDEX", 0), 4);
    }
}
