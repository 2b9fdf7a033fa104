/*
 * Checks BidiOrder against a conformance file held in memory. Run walks the text line by line,
 * Parse turns a case line into a Case, and BidiOrder resolves that case's code points in the
 * direction it asks for. Paragraph level, levels and visual order must all equal the file's for a
 * case to pass; otherwise its line number is kept.
 */
#include "platform/sdl/BidiConformance.h"

#include <charconv>

#include "platform/sdl/BidiOrder.h"

namespace platform {

namespace {

constexpr int kReported = 20;

// The space-separated fields of `s`, each through `take`; false when one does not read.
template <class Take> bool Each(std::string_view s, Take take) {
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(s.find(' ', i), s.size());
        if (!take(s.substr(i, end - i))) return false;
        i = end;
    }
    return true;
}

// The whole field must be one number: `05D0` in base 16 gives 0x5D0, while an empty field or
// trailing characters fail.
bool Number(std::string_view s, int base, long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size();
}

struct Case {
    std::u32string text;
    BidiOrder::Direction direction = BidiOrder::Direction::Auto;
    int paragraphLevel = 0;
    std::vector<int> levels; // -1: removed
    std::vector<int> visual;
};

// One case line, or false when the line holds none (a comment, a blank line).
bool Parse(std::string_view line, Case& out) {
    std::string_view field[5];
    for (int f = 0; f < 5; ++f) {
        // The first four fields end at a semicolon and the fifth takes the rest of the line, so
        // the step past it is clamped to the line's end.
        const size_t semi = f < 4 ? line.find(';') : line.size();
        if (semi == std::string_view::npos) return false;
        field[f] = line.substr(0, semi);
        line.remove_prefix(std::min(semi + 1, line.size()));
    }
    out = {};
    long v = 0;
    if (!Each(field[0], [&](std::string_view t) {
            return Number(t, 16, v) && (out.text.push_back(static_cast<char32_t>(v)), true);
        }))
        return false;
    if (!Number(field[1], 10, v) || v < 0 || v > 2) return false;
    out.direction = v == 0   ? BidiOrder::Direction::Ltr
                    : v == 1 ? BidiOrder::Direction::Rtl
                             : BidiOrder::Direction::Auto;
    if (!Number(field[2], 10, v)) return false;
    out.paragraphLevel = static_cast<int>(v);
    const auto number = [&](std::vector<int>& into) {
        return [&into, &v](std::string_view t) {
            // `x` becomes -1, which no resolved level equals, so removed code points compare in
            // place with the -1 marks Run makes.
            if (t == "x") return into.push_back(-1), true;
            return Number(t, 10, v) && (into.push_back(static_cast<int>(v)), true);
        };
    };
    return Each(field[3], number(out.levels)) && Each(field[4], number(out.visual)) && !out.text.empty();
}

std::string Join(const std::vector<int>& v) {
    std::string out;
    for (const int x : v)
        out += (out.empty() ? "" : " ") + (x < 0 ? std::string("x") : std::to_string(x));
    return out;
}

} // namespace

BidiConformance::Result BidiConformance::Run(std::string_view file) {
    Result result;
    BidiOrder bidi;
    Case c;
    std::vector<int> levels, visual;
    int number = 0;
    for (size_t start = 0; start < file.size();) {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(start, end - start);
        // After a last line without a newline this lies one past the size, which ends the loop.
        start = end + 1;
        // Counted before the skips, so comments and blank lines keep the numbers equal to the
        // file's own.
        ++number;
        if (line.empty() || line[0] == '#' || !Parse(line, c)) continue;
        ++result.cases;
        bidi.Resolve(c.text, c.direction);
        levels.clear();
        visual.clear();
        for (size_t i = 0; i < c.text.size(); ++i)
            levels.push_back(bidi.Removed(i) ? -1 : bidi.Levels()[i]);
        // The resolver's order still holds the removed code points, while the file's leaves them
        // out.
        for (const int32_t i : bidi.Visual())
            if (!bidi.Removed(static_cast<size_t>(i))) visual.push_back(i);
        if (bidi.ParagraphLevel() == c.paragraphLevel && levels == c.levels && visual == c.visual) {
            ++result.passed;
            continue;
        }
        result.failedLines.push_back(number);
        // Every failing line is listed by number, but only the first 20 are described.
        if (static_cast<int>(result.failedLines.size()) <= kReported)
            result.report += "line " + std::to_string(number) + ": level " +
                             std::to_string(bidi.ParagraphLevel()) + ", levels " + Join(levels) + ", order " +
                             Join(visual) + "; the file: " + std::string(line) + "\n";
    }
    return result;
}

} // namespace platform
