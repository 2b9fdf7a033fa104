#pragma once
#include <string_view>
#include <vector>

// Splits one line of the quiz file into its fields. A comma separates two fields only when the
// rest of the line after it holds an even number of double quotes, so commas inside a quoted
// field stay in it. This is exactly where the pattern
//     ,(?=(?:[^"]*"[^"]*")*(?![^"]*"))
// matches, found in one pass instead of a look-ahead per comma. Like a regular-expression split,
// n separators always give n + 1 fields: empty fields are kept, a trailing comma gives a final empty
// field and an empty line gives one empty field. The fields are views into `line`.
class QuizFieldSplitter {
  public:
    static std::vector<std::string_view> Split(std::string_view line);

    QuizFieldSplitter() = delete;
};
