#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/JsonFilePreferences.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// What tools/prefs_writer.cpp stores under "text" with counter n.
std::string Text(int n) {
    return "round " + std::to_string(n) + " " + std::string(static_cast<std::size_t>(200 + n % 50), 'x');
}

// The writer, started with its standard output on a pipe.
class Writer {
  public:
    explicit Writer(const std::string& prefsPath) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string exe = QUIZ_BINARY_DIR "/prefs_writer";
        std::string arg = prefsPath;
        char* argv[] = {exe.data(), arg.data(), nullptr};
        const int rc = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (rc != 0) {
            ::close(out_);
            throw std::runtime_error("cannot start " + exe);
        }
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        ::close(out_);
    }
    // Blocks until the writer has loaded the file and entered its write loop.
    bool WaitReady() {
        char line[6] = {};
        std::size_t got = 0;
        while (got < sizeof line) {
            const ssize_t n = ::read(out_, line + got, sizeof line - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return std::string(line, sizeof line) == "ready\n";
    }
    // SIGKILL, then reaps it; true when the kill is what ended it.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace

// A writer killed at a random instant of its save loop, 1,000 times over the same file: each time
// the file reads back whole with the last or the one before last value, never older, never damaged.
TEST(PreferencesKillTest, AKillNeverDamagesTheFileNorLosesAWrite) {
    const fs::path dir =
        fs::path(QUIZ_BINARY_DIR) / "test-tmp" / ("prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.json").string();
    platform::HeadlessPlatform hp; // takes the log of the stores read here

    std::mt19937 random(20260314);
    // Kills within 3 ms of the loop's start; on a disk slow enough that no save lands in that
    // time (a busy machine's fsync), the range doubles until one does, so that kills fall between
    // saves as well as inside them.
    constexpr int kShortestUs = 3000, kLongestUs = 200000;
    int mostUs = kShortestUs;
    int last = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            Writer writer(path);
            ASSERT_TRUE(writer.WaitReady());
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, mostUs)(random)));
            ASSERT_TRUE(writer.Kill());
        }
        const platform::JsonFilePreferences prefs(path);
        const int counter = prefs.GetInt("counter", 0);
        ASSERT_GE(counter, last) << "a saved value was lost";
        // Each round saves its text, then its counter: a kill between the two leaves the new text
        // beside the old counter.
        const std::string text = prefs.GetString("text", "");
        ASSERT_TRUE(text == Text(counter + 1) || (counter == 0 ? text.empty() : text == Text(counter)))
            << text;
        // The temp file of a save cut short is cleared by the load (its writer is gone); nothing
        // was ever set aside.
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_TRUE(e.path().filename() == "prefs.json" || e.path().filename() == "prefs.json.lock")
                << e.path();
        mostUs = counter > last ? kShortestUs : std::min(2 * mostUs, kLongestUs);
        last = counter;
    }
    EXPECT_GT(last, 0);
    EXPECT_TRUE(hp.Logs().lines.empty());
    fs::remove_all(dir);
}
