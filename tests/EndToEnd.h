#pragma once
#include "DriverProcess.h"
// The whole composed game as players meet it, through the test driver's JSON lines: in process over a
// DriverSession, or through a `quizgame --driver` child process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/DriverSession.h"
#include "data/CSVReader.h"
#include "platform/prefs/MemoryPreferences.h"

namespace e2e {

using nlohmann::json;

inline const std::string kMain = "/Main Canvas";
inline const std::string kGame = "/Game Canvas";
inline const std::string kPanel = "/Game Canvas/gamePanel";
inline const std::string kCard = "/Game Canvas/gamePanel/Quiz Card";
inline const std::string kReview = "/Game Canvas/gamePanel/Description Card";
inline const std::string kQuizPanel = kCard + "/quizPanelController";
inline const std::string kCorrect = kCard + "/nextPanelController/correctArea";
inline const std::string kIncorrect = kCard + "/nextPanelController/incorrectArea";
inline const std::string kLevelBox = kPanel + "/Level Box";

// Requests and look-ups shared by both ways of reaching the game. Look-ups read a fresh tree each
// time and see only what is shown: both cards of a stage share their paths, but only the front card
// shows its faces.
class Driver {
  public:
    virtual ~Driver() = default;

    json Ask(const json& request) {
        const std::string reply = Exchange(request.dump());
        json out = json::parse(reply, nullptr, false);
        EXPECT_TRUE(out.is_object() && out.value("ok", false)) << request << " -> " << reply;
        return out;
    }

    json Nodes() { return Ask({{"cmd", "tree"}})["nodes"]; }
    // The shown object at `path`, one that can be seen (not fully faded) first: a card that has just
    // left still shows its face at opacity 0 while the next one takes its place.
    std::optional<json> Shown(const std::string& path) {
        std::optional<json> found;
        for (auto& n : Nodes()) {
            if (n["path"] != path || !n["shown"]) continue;
            if (n["alpha"] > 0) return n;
            if (!found) found = n;
        }
        return found;
    }
    bool IsShown(const std::string& path) { return Shown(path).has_value(); }
    // Text of the shown label at `path`; "<hidden>" when nothing is shown there.
    std::string Text(const std::string& path) {
        const auto n = Shown(path);
        return n ? n->value("text", "") : "<hidden>";
    }
    bool Interactable(const std::string& path) {
        const auto n = Shown(path);
        return n && n->value("interactable", false);
    }

    // A press and release on the shown object at `path`; true when a button took it.
    bool Click(const std::string& path) {
        const auto n = Shown(path);
        if (!n) {
            ADD_FAILURE() << "nothing shown at " << path;
            return false;
        }
        return ClickId((*n)["id"]);
    }
    bool ClickId(std::int64_t id) { return Ask({{"cmd", "click"}, {"id", id}})["clicked"] == true; }

    // The shown level-list tile `part` ("normalButton", "clearButton", "lockButton") of stage `number`
    // (1-based); every tile of the list shares one path.
    std::optional<std::int64_t> LevelTile(int number, const std::string& part) {
        const json nodes = Nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string path = nodes[i]["path"];
            if (!nodes[i]["shown"] || path.size() < part.size() + 1 ||
                path.compare(path.size() - part.size() - 1, std::string::npos, "/" + part) != 0)
                continue;
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                const std::string inner = nodes[j]["path"];
                if (inner.rfind(path + "/", 0) != 0) break;
                if (inner == path + "/levelIndexText" && nodes[j]["text"] == std::to_string(number))
                    return nodes[i]["id"].get<std::int64_t>();
            }
        }
        return std::nullopt;
    }

    bool Key(const std::string& key) { return Ask({{"cmd", "key"}, {"key", key}}).value("quit", false); }
    // Runs whole frames for `seconds` and returns the virtual time reached.
    double Step(double seconds) {
        const json reply = Ask({{"cmd", "step"}, {"seconds", seconds}});
        if (reply.contains("time")) time_ = reply["time"];
        return time_;
    }
    // Runs frames until `mark` + `seconds` (a moment counted from an earlier mark).
    void StepTo(double mark, double seconds) {
        const double left = mark + seconds - time_;
        if (left > 0) Step(left);
    }
    double Time() const { return time_; }
    json Prefs() { return Ask({{"cmd", "prefs"}})["prefs"]; }
    int Pref(const std::string& key, int fallback) {
        const json p = Prefs();
        return p.contains(key) && p[key].is_number_integer() ? p[key].get<int>() : fallback;
    }
    // Log lines since the last call, as "info: text" / "error: text".
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        const json lines = Ask({{"cmd", "log"}})["lines"];
        for (const auto& l : lines)
            out.push_back(l["level"].get<std::string>() + ": " + l["text"].get<std::string>());
        return out;
    }
    json Sounds() { return Ask({{"cmd", "sounds"}})["events"]; }

    // The title screen after its 3.0 s opening, counted from the first frame's start step.
    void PassOpening() { Step(3.0 + 1.0 / 60); }

  protected:
    virtual std::string Exchange(const std::string& line) = 0;

  private:
    double time_ = 0;
};

// The composed game in this process. The quiz reader is per process, so each game starts its own.
class InProcess : public Driver {
  public:
    struct Options {
        json prefs = json::object();                       // starting values of memory preferences ...
        std::unique_ptr<platform::PreferencesStore> store; // ... or a store of one's own
        std::string resourcesDir = QUIZ_BINARY_DIR "/assets";
        std::string language = "en";
        bool reducedMotion = false;
    };

    InProcess() : InProcess(Options{}) {}
    explicit InProcess(Options options) {
        CSVReader::ResetInstance();
        DriverSession::Setup setup;
        if (options.store) {
            setup.prefs = std::move(options.store);
        } else {
            auto memory = std::make_unique<platform::MemoryPreferences>();
            for (const auto& [key, value] : options.prefs.items())
                if (value.is_number_integer())
                    memory->SetInt(key, value.get<int>());
                else
                    memory->SetString(key, value.get<std::string>());
            setup.prefs = std::move(memory);
        }
        setup.resourcesDir = options.resourcesDir;
        setup.language = options.language;
        setup.reducedMotion = options.reducedMotion;
        session_ = std::make_unique<DriverSession>(std::move(setup));
    }
    ~InProcess() override {
        session_.reset();
        CSVReader::ResetInstance();
    }

    DriverSession& Session() { return *session_; }

  protected:
    std::string Exchange(const std::string& line) override { return session_->Handle(line); }

  private:
    std::unique_ptr<DriverSession> session_;
};

// `quizgame --driver` as a child process over its stdin and stdout; its stderr goes to a file.
class ChildProcess : public Driver {
  public:
    explicit ChildProcess(std::vector<std::string> extraArgs, std::string stderrFile = "/dev/null")
        : process_(std::move(extraArgs), stderrFile) {}

    bool Started() const { return process_.Started(); }
    // Asks the driver to quit and waits for the clean exit; true when it exited with 0.
    bool Quit() {
        Ask({{"cmd", "quit"}});
        return process_.Wait() == 0;
    }

  protected:
    std::string Exchange(const std::string& line) override {
        if (!process_.Send(line)) return "";
        return process_.ReadLine().value_or("");
    }

  private:
    DriverProcess process_;
};

inline const std::string kHeart = kMain + "/heart/heartText";

// The answer button of the front card's quiz face for a quiz, right or wrong.
inline std::string AnswerButton(const Quiz& quiz, bool right) {
    const int pick = right ? quiz.answer : quiz.answer % (quiz.type == 1 ? 2 : 3) + 1;
    if (quiz.type == 1) return kQuizPanel + "/oxButtonArea/" + (pick == 1 ? "oButton" : "xButton");
    return kQuizPanel + "/exampleButtonArea/exampleButton" + std::to_string(pick);
}

// Presses Play after the opening and runs to the first quiz of the stage; returns the moment the
// quiz face came up and its countdown runs.
inline double PlayToFirstQuiz(Driver& game) {
    game.PassOpening();
    EXPECT_TRUE(game.Click(kMain + "/playButtonObject"));
    const double press = game.Time();
    game.StepTo(press, 2.3 + 2.7 + 0.2);
    EXPECT_TRUE(game.IsShown(kQuizPanel));
    return game.Time();
}

// A private copy of the shipped assets whose quiz file a test may replace or remove.
class TempResources {
  public:
    // The folder is the process's own: tests of one name may run side by side (ctest -j).
    explicit TempResources(const std::string& name)
        : dir_(std::filesystem::path(::testing::TempDir()) /
               ("e2e-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(QUIZ_BINARY_DIR "/assets", dir_, std::filesystem::copy_options::recursive);
    }
    ~TempResources() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void WriteQuizzes(const std::string& text) { std::ofstream(QuizFile(), std::ios::binary) << text; }
    void RemoveQuizzes() { std::filesystem::remove(QuizFile()); }
    std::string Dir() const { return dir_.string(); }

  private:
    std::filesystem::path QuizFile() const { return dir_ / "Data" / "quizzes.csv"; }
    std::filesystem::path dir_;
};

} // namespace e2e
