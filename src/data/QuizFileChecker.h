#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader;

// Lists what is wrong with a quiz file, for content authors. It reads every line exactly as the
// game does and reports each problem with its line and column, both from 1 (the header is line 1;
// a column counts characters, Unicode code points, and an ill-formed UTF-8 piece counts as one, as
// the game draws it as one U+FFFD).
// A problem is blocking when the stage it sits in cannot be played through, or when the game would
// show something else than the author wrote (ill-formed UTF-8). One pass over the file.
class QuizFileChecker {
  public:
    struct Problem {
        int line = 0;
        int column = 0; // character of the line; 0 when the problem is about a whole line or stage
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

    // Where a text, as the game shows it, is cut on the cards (empty: it fits); `field` is its
    // column from 0 (0 the question, 1 the description, 4 to 6 a three-choice quiz's choices).
    using CutIn = std::function<std::string(std::size_t field, std::string_view text)>;

    // Without `cutIn`, texts longer than a phone screen shows whole are warned about by their
    // number of characters.
    static Report Check(const CSVReader& reader, const CutIn& cutIn = nullptr);
    // True when the file has stages and no blocking problem anywhere (the tool's exit status 0).
    static bool Passes(const Report& report);
    // "file:line:column: error|warning: text" lines, then a summary line.
    static std::string Describe(const Report& report, const std::string& fileName);

    QuizFileChecker() = delete;
};
