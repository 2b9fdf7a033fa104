#pragma once
#include <stdexcept>
#include <string>

// Why the quiz file could not be used. Thrown by CSVReader and caught where the game starts a stage
// or counts stages.
//   MISSING: the packaged resource is absent or could not be read whole (File() names it; Line()
//            and Column() are 0).
//   NOT_QUIZZES: the file's first line is no quiz header but markup (a host that answers a missing
//            file with its index page); the player is told as for a missing file.
//   FORMAT:  a cell that must hold an integer does not; Line() and Column() are 1-based positions
//            in the file (the header is line 1) and Cell() is the cell as written.
class QuizFileError : public std::runtime_error {
  public:
    enum class Kind { MISSING, NOT_QUIZZES, FORMAT };

    static QuizFileError Missing(const std::string& file) {
        return QuizFileError(Kind::MISSING, file, 0, 0, {}, "quiz file \"" + file + "\" is missing");
    }
    // The file could not be read whole (a download that failed or broke off), `why` says how.
    static QuizFileError Unreadable(const std::string& file, const std::string& why) {
        return QuizFileError(Kind::MISSING, file, 0, 0, {},
                             "quiz file \"" + file + "\" could not be read: " + why);
    }
    static QuizFileError NotQuizzes(const std::string& file) {
        return QuizFileError(Kind::NOT_QUIZZES, file, 1, 1, {},
                             "quiz file \"" + file +
                                 "\" is not a quiz file: its first line is markup, not a quiz header");
    }
    static QuizFileError Format(const std::string& file, int line, int column, const std::string& field,
                                const std::string& cell) {
        return QuizFileError(Kind::FORMAT, file, line, column, cell,
                             "quiz file \"" + file + "\", line " + std::to_string(line) + ", column " +
                                 std::to_string(column) + " (" + field + "): \"" + cell +
                                 "\" is not an integer");
    }

    Kind GetKind() const { return kind_; }
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Cell() const { return cell_; }

  private:
    QuizFileError(Kind kind, std::string file, int line, int column, std::string cell,
                  const std::string& what)
        : std::runtime_error(what), kind_(kind), file_(std::move(file)), line_(line), column_(column),
          cell_(std::move(cell)) {}

    Kind kind_;
    std::string file_;
    int line_;
    int column_;
    std::string cell_;
};
