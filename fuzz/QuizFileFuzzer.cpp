// The quiz file reader over any text: loading, counting stages and reading every stage either
// works or throws QuizFileError; nothing else may escape, and no read may touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/CSVReader.h"
#include "platform/Engine.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingLog.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

// Serves the fuzzer's bytes as the one text resource.
class OneTextResource : public platform::ResourceStore {
  public:
    explicit OneTextResource(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> LoadText(const std::string& name) const override {
        if (name != "Data/quizzes") return std::nullopt;
        return text_;
    }
    std::string PathOf(const std::string&, const std::string&) const override { return {}; }

  private:
    std::string text_;
};

platform::Engine::Services Services() {
    platform::Engine::Services s;
    s.prefs = std::make_unique<platform::MemoryPreferences>();
    s.resources = std::make_unique<OneTextResource>("");
    s.audio = std::make_unique<platform::RecordingAudio>();
    s.log = std::make_unique<platform::RecordingLog>();
    s.links = std::make_unique<platform::RecordingLinks>();
    s.clock = std::make_unique<platform::ManualClock>(platform::LocalTime{});
    return s;
}

// One engine for the whole run; each input becomes its only text resource.
platform::Engine& TheEngine() {
    static platform::Engine engine(Services(), 1);
    return engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheEngine().GetServices().resources =
        std::make_unique<OneTextResource>(std::string(reinterpret_cast<const char*>(data), size));
    CSVReader::ResetInstance();
    try {
        const CSVReader& reader = CSVReader::Instance();
        const int total = reader.TotalStage();
        if (total < 0) __builtin_trap();
        // One stage past the end and one before the start read as empty.
        for (int stage = -1; stage <= total; ++stage) {
            try {
                const auto quizzes = reader.Read(stage);
                if ((stage < 0 || stage == total) && !quizzes.empty()) __builtin_trap();
            } catch (const QuizFileError&) {
            }
        }
    } catch (const QuizFileError&) {
    }
    CSVReader::ResetInstance();
    return 0;
}
