#include "data/QuizFileChecker.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "data/CSVReader.h"
#include "data/Constants.h"
#include "data/QuizFieldSplitter.h"

namespace {

constexpr int kColumns = 7;

// 1-based column of a byte offset, counted in Unicode code points.
int ColumnOf(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

int StageOfLine(std::size_t index) {
    return static_cast<int>((index - 1) / Constants::quizCountInStage);
}

} // namespace

QuizFileChecker::Report QuizFileChecker::Check(const CSVReader& reader) {
    Report report;
    report.stages = reader.TotalStage();
    const std::size_t lineCount = reader.LineCount();
    std::vector<int> quizzesInStage(static_cast<std::size_t>(std::max(0, report.stages)), 0);
    std::set<int> blocked;
    auto add = [&](int line, int column, int stage, bool blocking, std::string text) {
        report.problems.push_back({line, column, stage, blocking, std::move(text)});
        if (blocking && stage >= 0) blocked.insert(stage);
    };

    if (report.stages == 0) add(1, 0, -1, true, "the file holds no quizzes");
    const std::size_t headerWidth = QuizFieldSplitter::Split(reader.Line(0)).size();
    if (lineCount > 0 && headerWidth < kColumns)
        add(1, 0, -1, false,
            "the header has " + std::to_string(headerWidth) + " fields: only the first " +
                std::to_string(headerWidth) + " columns of each quiz are read (7 expected)");

    for (std::size_t i = 1; i < lineCount; ++i) {
        const int line = static_cast<int>(i + 1);
        const int stage = StageOfLine(i);
        const std::string_view text = reader.Line(i);

        const std::size_t quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
        if (quotes % 2 == 1)
            add(line, ColumnOf(text, text.rfind('"')), stage, false,
                "unbalanced double quotes: the commas before this quote do not separate fields");

        std::optional<Quiz> quiz;
        try {
            quiz = reader.ReadLine(i);
        } catch (const QuizFileError& e) {
            add(e.Line(), e.Column(), stage, true,
                "\"" + e.Cell() + "\" is not an integer (" +
                    std::string(e.Column() == 3 ? "type" : "answer") + ")");
            ++quizzesInStage[static_cast<std::size_t>(stage)];
            continue;
        }
        if (!quiz) {
            const bool last = i + 1 == lineCount;
            if (last && text.empty()) {
                if ((i - 1) % Constants::quizCountInStage == 0)
                    add(line, 0, stage, true,
                        "the line break at the end of the file makes an empty last stage " +
                            std::to_string(stage + 1) + ": remove it");
            } else {
                add(line, 1, stage, false,
                    text.empty() ? "blank line: it takes a quiz's place in its stage"
                                 : "the first field is empty, so the line is skipped");
            }
            continue;
        }
        ++quizzesInStage[static_cast<std::size_t>(stage)];
        if (quiz->type != 1 && quiz->type != 2) {
            add(line, 3, stage, true,
                "type " + std::to_string(quiz->type) + " is neither 1 (O/X) nor 2 (three choices)");
            continue;
        }
        const int choices = quiz->type == 1 ? 2 : 3;
        if (quiz->answer < 1 || quiz->answer > choices)
            add(line, 4, stage, true,
                "answer " + std::to_string(quiz->answer) + " is out of range for " +
                    (quiz->type == 1 ? "an O/X quiz (1 or 2)" : "a three-choice quiz (1 to 3)"));
        if (quiz->type == 2) {
            const std::string* e[] = {&quiz->e01, &quiz->e02, &quiz->e03};
            for (int k = 0; k < 3; ++k)
                if (e[k]->empty())
                    add(line, 5 + k, stage, false, "choice " + std::to_string(k + 1) + " is empty");
        }
        if (quiz->question.empty()) add(line, 1, stage, false, "the question is empty");
    }

    for (int s = 0; s < report.stages; ++s) {
        const int n = quizzesInStage[static_cast<std::size_t>(s)];
        report.quizzes += n;
        if (n >= Constants::quizCountInStage || (n == 0 && blocked.count(s))) continue;
        const int firstLine = s * Constants::quizCountInStage + 2;
        if (n == 0)
            add(firstLine, 0, s, true, "stage " + std::to_string(s + 1) + " has no quizzes");
        else
            add(firstLine, 0, s, false,
                "stage " + std::to_string(s + 1) + " has " + std::to_string(n) + " quizzes instead of " +
                    std::to_string(Constants::quizCountInStage));
    }
    report.unplayableStages.assign(blocked.begin(), blocked.end());
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return report;
}

std::string QuizFileChecker::Describe(const Report& report, const std::string& fileName) {
    std::ostringstream out;
    int errors = 0;
    for (const Problem& p : report.problems) {
        errors += p.blocking ? 1 : 0;
        out << fileName << ':' << p.line;
        if (p.column > 0) out << ':' << p.column;
        out << ": " << (p.blocking ? "error" : "warning") << ": " << p.text << '\n';
    }
    out << fileName << ": " << report.stages << " stages, " << report.quizzes << " quizzes, " << errors
        << " errors, " << report.problems.size() - static_cast<std::size_t>(errors) << " warnings";
    if (report.unplayableStages.empty()) {
        out << "; every stage can be played\n";
    } else {
        out << "; stages that cannot be played:";
        for (int s : report.unplayableStages)
            out << ' ' << s + 1;
        out << '\n';
    }
    return out.str();
}
