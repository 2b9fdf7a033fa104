#include "app/QuizCheckTool.h"
#include "app/LanguageChoice.h"
#include "app/ResourceLocator.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "data/CSVReader.h"
#include "data/QuizFileChecker.h"

#if QUIZ_HAS_SDL
#include <unistd.h>

#include "app/QuizTextFit.h"
#include "platform/resources/FileResources.h"
#endif

int QuizCheckTool::Run(const AppOptions& options, std::ostream& out) {
    if (options.quizFile.empty()) {
        // The game's own file, then each language's own beside it (quizzes.ko.csv).
        const std::string own = ResourceLocator::ForThisProcess(options.resourcesDir) + "/Data/quizzes.csv";
        int status = CheckFile(own, options, out);
        for (const std::string& file : LanguageChoice::LanguageFilesBeside(own))
            status = std::max(status, CheckFile(file, options, out));
        return status;
    }
    return CheckFile(options.quizFile, options, out);
}

int QuizCheckTool::CheckFile(const std::string& name, const AppOptions& options, std::ostream& out) {
    // Exactly the file named: never a packaged resource's look-alike with another extension.
    const std::filesystem::path file(name);
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        out << name << ": error: no such quiz file\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        out << name << ": error: the file could not be read\n";
        return 1;
    }
    std::optional<CSVReader> reader;
    try {
        reader.emplace(name, std::move(text).str());
    } catch (const QuizFileError&) {
        // A host's page in place of the file: the game refuses it as it would a missing file.
        QuizFileChecker::Report report;
        report.problems.push_back({1, 1, -1, true,
                                   "the first line is markup, not a quiz header: is this a web page sent in "
                                   "place of the quiz file? The game says the quizzes could not be loaded"});
        out << QuizFileChecker::Describe(report, name);
        return 1;
    }
    QuizFileChecker::CutIn cutIn;
#if QUIZ_HAS_SDL
    // Texts are laid out with the shipped fonts; without them, lengths are all there is to go by.
    const platform::FileResources resources(ResourceLocator::ForThisProcess(options.resourcesDir));
    const auto cache =
        std::filesystem::temp_directory_path(ec) / ("quizgame-font-cache-" + std::to_string(getuid()));
    QuizTextFit fit(resources, ec ? std::string() : cache.string());
    if (fit.Ready())
        cutIn = [&fit](std::size_t field, std::string_view shown) { return fit.CutIn(field, shown); };
#endif
    const QuizFileChecker::Report report = QuizFileChecker::Check(*reader, cutIn);
    out << QuizFileChecker::Describe(report, name);
    return QuizFileChecker::Passes(report) ? 0 : 1;
}
