#include "data/QuizFieldSplitter.h"

#include <algorithm>

std::vector<std::string_view> QuizFieldSplitter::Split(std::string_view line) {
    std::vector<std::string_view> fields;
    // Quotes still ahead of the current position; a comma splits when this count is even.
    auto quotesAhead = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            --quotesAhead;
        } else if (c == ',' && quotesAhead % 2 == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}
