#pragma once
#include <string>
#include <vector>

class CSVReader;

// Lists what is wrong with a quiz file, for content authors. It reads every line exactly as the
// game does and reports each problem with its line and column (1-based; the header is line 1).
// A problem is blocking when the stage it sits in cannot be played through.
class QuizFileChecker {
  public:
    struct Problem {
        int line = 0;
        int column = 0; // 0 when the problem is about a whole line or stage
        int stage = -1; // 0-based stage, -1 for the header or the whole file
        bool blocking = false;
        std::string text;
    };
    struct Report {
        int stages = 0;
        int quizzes = 0;
        std::vector<int> unplayableStages; // 0-based
        std::vector<Problem> problems;
    };

    static Report Check(const CSVReader& reader);
    // "file:line:column: error|warning: text" lines, then a summary line.
    static std::string Describe(const Report& report, const std::string& fileName);

    QuizFileChecker() = delete;
};
