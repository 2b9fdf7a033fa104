#pragma once
// `quizgame --driver` as a child process, for the tests that speak to the real executable.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// `quizgame --driver` as a child process spoken to through its stdin and stdout.
class DriverProcess {
  public:
    explicit DriverProcess(std::vector<std::string> extraArgs = {}, const std::string& stderrFile = "") {
        std::signal(SIGPIPE, SIG_IGN); // a child that died early must fail the test, not end it
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::vector<std::string> args = {QUIZ_BINARY_DIR "/quizgame", "--driver"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (!stderrFile.empty()) {
                const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (err >= 0) dup2(err, STDERR_FILENO);
            }
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~DriverProcess() {
        if (toChild_ >= 0) close(toChild_);
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Send(const std::string& line) {
        const std::string l = line + "\n";
        return write(toChild_, l.data(), l.size()) == static_cast<ssize_t>(l.size());
    }
    // The next stdout line, or nothing at end of output (or when the child hangs).
    std::optional<std::string> ReadLine() {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, 30'000) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    nlohmann::json Ask(const std::string& line) {
        if (!Send(line)) return {};
        const auto reply = ReadLine();
        return reply ? nlohmann::json::parse(*reply, nullptr, false) : nlohmann::json();
    }
    // Exit status once the child has ended, -1 when it did not end by itself.
    int Wait() {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Started() const { return pid_ > 0 && toChild_ >= 0; }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};
