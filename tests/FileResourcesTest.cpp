/*
 * Loads resources by name from a folder on disk and checks what comes back. The fixture writes a
 * small tree of files for each test and removes it afterwards. Lookups then go through text
 * loading, where a miss is nullopt, and path lookup, where it is an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/resources/FileResources.h"

using platform::FileResources;

namespace {

class FileResourcesTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    FileResourcesTest()
        : dir(std::filesystem::temp_directory_path() / ("quiz-res-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "Data");
        std::ofstream(dir / "Data" / "quizzes.csv") << "question,description\n";
        std::ofstream(dir / "notes.txt") << "hello";
        std::filesystem::create_directories(dir / "sounds");
        std::ofstream(dir / "sounds" / "tick.wav") << "RIFF";
    }
    ~FileResourcesTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(FileResourcesTest, FindsTextResourcesByNameWithoutTheirExtension) {
    // Joining with "" ends the folder in a separator; the other test passes one without it.
    const FileResources res((dir / "").string());
    EXPECT_EQ(res.LoadText("Data/quizzes"), "question,description\n");
    EXPECT_EQ(res.LoadText("notes"), "hello");
    EXPECT_EQ(res.LoadText("Data/missing"), std::nullopt);
    EXPECT_EQ(res.LoadText("Data"), std::nullopt) << "a folder is no resource";
    EXPECT_EQ(res.PathOf("sounds/tick", ".wav"), (dir / "sounds" / "tick.wav").string());
    EXPECT_EQ(res.PathOf("sounds/tock", ".wav"), "");
}

TEST_F(FileResourcesTest, NamesNeverReachOutsideTheFolder) {
    const FileResources res((dir / "Data").string());
    // "../notes" points at the notes.txt the fixture wrote one level up, so an empty result means
    // the name was refused, not that the file was absent.
    for (const char* name : {"../notes", "/etc/hostname", "", "Data/../../notes", ".."}) {
        EXPECT_EQ(res.LoadText(name), std::nullopt) << name;
        EXPECT_EQ(res.PathOf(name, ".txt"), "") << name;
    }
}

} // namespace
