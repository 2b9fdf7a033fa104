#pragma once
#include <iosfwd>
#include <string>

#include "app/AppOptions.h"

// `quizgame --check-quizzes FILE`: lists every problem of a quiz file with its line and column,
// then a summary. Exit status 1 when the file is missing or any stage cannot be played. Without a
// file: the game's own quiz file and each language's own beside it, each with its report.
class QuizCheckTool {
  public:
    static int Run(const AppOptions& options, std::ostream& out);

  private:
    static int CheckFile(const std::string& name, const AppOptions& options, std::ostream& out);
};
