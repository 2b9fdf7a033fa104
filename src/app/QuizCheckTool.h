#pragma once
#include <iosfwd>

#include "app/AppOptions.h"

// `quizgame --check-quizzes FILE`: lists every problem of a quiz file with its line and column,
// then a summary. Exit status 1 when the file is missing or any stage cannot be played.
class QuizCheckTool {
  public:
    static int Run(const AppOptions& options, std::ostream& out);
};
