#pragma once
#include <string_view>
#include <vector>

// Splits the text of the quiz file into lines. A line ends at CR LF, LF CR, a lone LF or a lone CR,
// tried in that order at each break, exactly as the pattern \r\n|\n\r|\n|\r splits; the file may
// mix them. Empty lines are kept: two breaks in a row give an empty line between them, a text
// ending with a break gives a final empty line and an empty text gives one empty line. The lines
// are views into `text`.
class QuizLineSplitter {
  public:
    static std::vector<std::string_view> Split(std::string_view text);

    QuizLineSplitter() = delete;
};
