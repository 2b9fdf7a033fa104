// Costs of the quiz file reader: loading a large file, reading one stage of a small and of a large
// file (the same cost), and the field splitter against the regular expression it stands for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "data/CSVReader.h"
#include "data/QuizFieldSplitter.h"
#include "data/QuizLineSplitter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

std::string QuizLine(int i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
    case 0:
        return "Question " + n + "?,\"Because, in short\\nof " + n + "\",2,3,one,\"two, too\",three";
    case 1:
        return "문제 " + n + " 맞나요?,설명 " + n + ",1,2,,,";
    default:
        return "\"He said \"\"yes\"\" to " + n + "\",plain,2,1,a,b,c";
    }
}

// Quiz files of a given number of quiz lines, each written once to a folder of its own; all are
// removed at exit.
class QuizFiles {
  public:
    static QuizFiles& Get() {
        static QuizFiles files;
        return files;
    }
    // The resource folder holding a quiz file of `quizLines` lines.
    std::string DirWith(int quizLines) {
        const fs::path dir = root_ / std::to_string(quizLines);
        if (!fs::exists(dir / "Data" / "quizzes.csv")) {
            fs::create_directories(dir / "Data");
            std::ofstream out(dir / "Data" / "quizzes.csv", std::ios::binary);
            out << "question,description,type,answer,e01,e02,e03\r\n";
            for (int i = 0; i < quizLines; ++i)
                out << QuizLine(i) << "\r\n";
        }
        return dir.string();
    }
    ~QuizFiles() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

  private:
    QuizFiles() : root_(fs::temp_directory_path() / ("quiz-bench-" + std::to_string(::getpid()))) {}
    fs::path root_;
};

// Includes loading the text from disk.
void BM_Construct(benchmark::State& state) {
    const int quizLines = static_cast<int>(state.range(0));
    platform::HeadlessPlatform hp(nullptr, QuizFiles::Get().DirWith(quizLines));
    for (auto _ : state) {
        CSVReader reader("Data/quizzes");
        benchmark::DoNotOptimize(reader.TotalStage());
    }
    state.SetItemsProcessed(state.iterations() * quizLines);
}

void BM_ReadStage(benchmark::State& state) {
    const int quizLines = static_cast<int>(state.range(0));
    platform::HeadlessPlatform hp(nullptr, QuizFiles::Get().DirWith(quizLines));
    const CSVReader reader("Data/quizzes");
    const int stage = reader.TotalStage() / 2;
    for (auto _ : state) {
        std::vector<Quiz> quizzes = reader.Read(stage);
        benchmark::DoNotOptimize(quizzes.data());
    }
}

// The line splitting part of construction, without the disk.
void BM_SplitLines(benchmark::State& state) {
    std::string text = "question,description,type,answer,e01,e02,e03\r\n";
    for (int i = 0; i < state.range(0); ++i)
        text += QuizLine(i) + "\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(QuizLineSplitter::Split(text).size());
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

std::vector<std::string> SampleLines(std::size_t extraLength) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back(QuizLine(i) + std::string(extraLength, 'x'));
    return lines;
}

void BM_SplitLinear(benchmark::State& state) {
    const std::vector<std::string> lines = SampleLines(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (const auto& l : lines)
        bytes += l.size();
    for (auto _ : state)
        for (const auto& l : lines)
            benchmark::DoNotOptimize(QuizFieldSplitter::Split(l).size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes));
}

void BM_SplitRegex(benchmark::State& state) {
    const std::vector<std::string> lines = SampleLines(static_cast<std::size_t>(state.range(0)));
    const std::regex re{std::string(CSVReader::SPLIT_RE)};
    std::size_t bytes = 0;
    for (const auto& l : lines)
        bytes += l.size();
    for (auto _ : state)
        for (const auto& l : lines) {
            std::size_t n = 0;
            for (std::sregex_token_iterator it(l.begin(), l.end(), re, -1), end; it != end; ++it)
                ++n;
            benchmark::DoNotOptimize(n);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes));
}

} // namespace

BENCHMARK(BM_Construct)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStage)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitLinear)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitRegex)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The one bench main of quiz_bench (its target links benchmark without benchmark_main).
BENCHMARK_MAIN();
