#include "data/QuizFileChecker.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "data/CSVReader.h"
#include "data/Constants.h"
#include "data/QuizFieldSplitter.h"
#include "platform/text/Utf8.h"

#include <unicode/uchar.h>

namespace {

constexpr int kColumns = 7;
// The most characters of each text that a phone screen shows whole.
constexpr int kLongestQuestion = 300;
constexpr int kLongestDescription = 600;
constexpr int kLongestChoice = 120;
constexpr int kShownInMessage = 60; // characters of a text quoted in a message

// Length of the valid UTF-8 sequence at `i`, 0 when the byte there does not start one.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    return platform::Utf8::WellFormedLength(s, i);
}

// Columns count characters (Unicode code points) from 1; each ill-formed piece counts as one (one U+FFFD on
// the card).
int ColumnOf(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++column)
        platform::Utf8::Decode(line, i);
    return column;
}

int Characters(std::string_view text) {
    return ColumnOf(text, text.size()) - 1;
}

std::string Cut(const std::string& text) {
    std::size_t i = 0;
    int n = 0;
    while (i < text.size() && n < kShownInMessage) {
        platform::Utf8::Decode(text, i);
        ++n;
    }
    return i < text.size() ? text.substr(0, i) + "..." : text;
}

// Embeddings, overrides and isolates: each reorders what follows it, unseen.
bool IsBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Draws nothing: white space, controls and default-ignorable characters (joiners, zero-width
// spaces, fillers, variation selectors).
bool IsInvisible(char32_t c) {
    if (c < 0x80) return c <= 0x20 || c == 0x7F;
    const auto u = static_cast<UChar32>(c);
    return u_isUWhiteSpace(u) || u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_charType(u) == U_CONTROL_CHAR;
}

std::string CodePointName(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    return U_SUCCESS(status) && n > 0 ? std::string(hex) + " " + name : std::string(hex);
}

// Where the first bidi control of `text` starts (npos: none), and which it is.
std::size_t FirstBidiControl(std::string_view text, char32_t& which) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const char32_t c = platform::Utf8::Decode(text, i);
        i = std::max(i, at + 1);
        if (IsBidiControl(c)) {
            which = c;
            return at;
        }
    }
    return std::string_view::npos;
}

// A text that is not empty and draws nothing: every character invisible.
bool OnlyInvisible(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i++])
                                                                      : platform::Utf8::Decode(text, i);
        i = std::max(i, at + 1);
        if (!IsInvisible(c)) return false;
    }
    return true;
}

// The text as the game draws it: each ill-formed piece one U+FFFD.
std::string Drawn(const std::string& text) {
    return platform::Utf8::ToWellFormed(text);
}

// The text as the game shows it: every leading and trailing quote dropped, \n a line break.
std::string Shown(std::string_view field) {
    while (!field.empty() && field.front() == '"')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += "\\n";
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

// "1 quiz", "2 quizzes".
std::string Count(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int StageOfLine(std::size_t index) {
    return static_cast<int>((index - 1) / Constants::quizCountInStage);
}

const char* FieldName(std::size_t j) {
    static constexpr const char* kNames[] = {"question", "description", "type",    "answer",
                                             "choice 1", "choice 2",    "choice 3"};
    return j < std::size(kNames) ? kNames[j] : "field";
}

} // namespace

bool QuizFileChecker::Passes(const Report& report) {
    return report.stages > 0 && std::none_of(report.problems.begin(), report.problems.end(),
                                             [](const Problem& p) { return p.blocking; });
}

QuizFileChecker::Report QuizFileChecker::Check(const CSVReader& reader, const CutIn& cutIn) {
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
    if (lineCount > 0 && !reader.Line(0).empty() && headerWidth < kColumns)
        add(1, 0, -1, false,
            "the header has " + Count(static_cast<long long>(headerWidth), "field", "fields") +
                ": only the first " +
                (headerWidth == 1 ? std::string("column of each quiz is")
                                  : std::to_string(headerWidth) + " columns of each quiz are") +
                " read (7 expected)");

    for (std::size_t i = 0; i < lineCount; ++i) {
        const int line = static_cast<int>(i + 1);
        const std::string_view text = reader.Line(i);
        const int stage = i == 0 ? -1 : StageOfLine(i);
        const bool afterLastStage = stage >= report.stages;
        const int stageOrNone = afterLastStage ? -1 : stage;
        // A final line break ends the last line; it starts none.
        if (i > 0 && i + 1 == lineCount && text.empty()) continue;

        // Bytes the text cannot be drawn from: the first of each kind on a line, with a count.
        std::size_t badAt = std::string_view::npos, nulAt = std::string_view::npos;
        int bad = 0, nuls = 0;
        for (std::size_t k = 0; k < text.size();) {
            if (static_cast<unsigned char>(text[k]) - 1u < 0x7Fu) { // plain ASCII, not NUL
                ++k;
                continue;
            }
            if (text[k] == '\0') {
                if (nuls++ == 0) nulAt = k;
                ++k;
                continue;
            }
            const std::size_t n = SequenceAt(text, k);
            if (n == 0 && bad++ == 0) badAt = k;
            platform::Utf8::Decode(text, k);
        }
        const auto more = [](int count) {
            return count > 1 ? " (and " + std::to_string(count - 1) + " more on this line)" : std::string();
        };
        // The game shows each ill-formed piece as U+FFFD: never what the author wrote.
        if (bad > 0)
            add(line, ColumnOf(text, badAt), stageOrNone, true,
                "ill-formed UTF-8, shown as \"\xEF\xBF\xBD\": save the file as UTF-8" + more(bad));
        if (nuls > 0) add(line, ColumnOf(text, nulAt), stageOrNone, false, "a NUL byte" + more(nuls));
        if (i == 0) continue;

        if (afterLastStage) {
            // Blank lines after the last quiz end no stage.
            add(line, text.empty() ? 0 : 1, -1, false, "a line after the last quiz without a quiz: ignored");
            continue;
        }

        const std::size_t quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
        if (quotes % 2 == 1)
            add(line, ColumnOf(text, text.rfind('"')), stage, false,
                "unbalanced double quotes: the commas before this quote do not separate fields");

        const std::vector<std::string_view> fields = QuizFieldSplitter::Split(text);
        const auto columnOfField = [&](std::size_t j) {
            return j < fields.size()
                       ? ColumnOf(text, static_cast<std::size_t>(fields[j].data() - text.data()))
                       : 0;
        };
        const bool pushed = fields.size() > std::max<std::size_t>(headerWidth, kColumns);

        std::optional<Quiz> quiz;
        try {
            quiz = reader.ReadLine(i, fields);
        } catch (const QuizFileError& e) {
            const std::size_t j = static_cast<std::size_t>(e.Column() - 1);
            std::string why =
                "the " + std::string(FieldName(j)) + " \"" + Cut(e.Cell()) + "\" is not an integer";
            if (pushed || j == 2)
                why += j == 2 ? " - is there a comma in the question or the description?"
                              : " - is there a comma in a text before it?";
            add(e.Line(), columnOfField(j), stage, true, why);
            ++quizzesInStage[static_cast<std::size_t>(stage)];
            continue;
        }
        if (!quiz) {
            add(line, 1, stage, false,
                text.empty() ? "blank line: it takes a quiz's place in its stage"
                             : "the first field is empty, so the line is skipped");
            continue;
        }
        ++quizzesInStage[static_cast<std::size_t>(stage)];

        if (pushed)
            add(line, columnOfField(kColumns), stage, false,
                "the line has " + std::to_string(fields.size()) + " fields where " +
                    std::to_string(kColumns) +
                    " are read: is there a comma outside double quotes in a text? What follows it is not "
                    "shown");
        const std::size_t read = std::min<std::size_t>({fields.size(), headerWidth, kColumns});
        for (std::size_t j = 0; j < read; ++j) {
            const std::string_view f = fields[j];
            if (j == 2 || j == 3) continue;
            // A spreadsheet writes a quote inside a text as "" and quotes the whole field; the game
            // keeps both marks and drops the quotes at either end.
            if (f.find("\"\"") != std::string_view::npos && f != "\"\"")
                add(line, columnOfField(j), stage, false,
                    "doubled quotes (\"\") in the " + std::string(FieldName(j)) +
                        ": the game shows both marks and drops any at the ends; it shows: " + Cut(Shown(f)));
            if (j >= 4 && quiz->type != 2) continue; // O/X answers show their marks
            const std::string* shown[] = {&quiz->question, &quiz->description, nullptr,   nullptr,
                                          &quiz->e01,      &quiz->e02,         &quiz->e03};
            char32_t control = 0;
            if (const std::size_t at = FirstBidiControl(f, control); at != std::string_view::npos)
                add(line, ColumnOf(text, static_cast<std::size_t>(f.data() - text.data()) + at), stage, false,
                    "a bidi control (" + CodePointName(control) + ") in the " + std::string(FieldName(j)) +
                        ": it reorders the text after it, unseen; the game lays out directions itself");
            if (OnlyInvisible(*shown[j]))
                add(line, columnOfField(j), stage, false,
                    "the " + std::string(FieldName(j)) +
                        " shows nothing: it holds only invisible characters (white space, zero-width "
                        "characters or controls)");
            if (cutIn) {
                if (const std::string where = cutIn(j, bad > 0 ? Drawn(*shown[j]) : *shown[j]);
                    !where.empty())
                    add(line, columnOfField(j), stage, false,
                        "the " + std::string(FieldName(j)) +
                            " is cut: it does not fit its box even at the smallest size (" + where + ")");
                continue;
            }
            const int longest = j == 0 ? kLongestQuestion : j == 1 ? kLongestDescription : kLongestChoice;
            if (f.size() <= static_cast<std::size_t>(longest)) continue; // never more characters than bytes
            const int length = Characters(Shown(f));
            if (length > longest)
                add(line, columnOfField(j), stage, false,
                    "the " + std::string(FieldName(j)) + " has " + std::to_string(length) +
                        " characters: more than " + std::to_string(longest) + " may not be shown whole");
        }

        if (quiz->type != 1 && quiz->type != 2) {
            add(line, columnOfField(2), stage, true,
                "type " + std::to_string(quiz->type) + " is neither 1 (O/X) nor 2 (three choices)");
            continue;
        }
        const int choices = quiz->type == 1 ? 2 : 3;
        if (quiz->answer < 1 || quiz->answer > choices)
            add(line, columnOfField(3), stage, true,
                "answer " + std::to_string(quiz->answer) + " is out of range for " +
                    (quiz->type == 1 ? "an O/X quiz (1 or 2)" : "a three-choice quiz (1 to 3)"));
        if (quiz->type == 2) {
            const std::string* e[] = {&quiz->e01, &quiz->e02, &quiz->e03};
            for (std::size_t k = 0; k < 3; ++k)
                if (e[k]->empty())
                    add(line, std::max(1, columnOfField(4 + k)), stage, false,
                        "choice " + std::to_string(k + 1) + " is empty");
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
                "stage " + std::to_string(s + 1) + " has " + Count(n, "quiz", "quizzes") + " instead of " +
                    std::to_string(Constants::quizCountInStage));
    }
    report.unplayableStages.assign(blocked.begin(), blocked.end());
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return report;
}

std::string QuizFileChecker::Describe(const Report& report, const std::string& fileName) {
    // Built as a plain string: an ostringstream would bring the locale machinery into the page.
    std::string out;
    int errors = 0;
    for (const Problem& p : report.problems) {
        errors += p.blocking ? 1 : 0;
        out += fileName + ':' + std::to_string(p.line);
        if (p.column > 0) out += ':' + std::to_string(p.column);
        out += std::string(": ") + (p.blocking ? "error" : "warning") + ": " + p.text + '\n';
    }
    const auto warnings = static_cast<long long>(report.problems.size()) - errors;
    out += fileName + ": " + Count(report.stages, "stage", "stages") + ", " +
           Count(report.quizzes, "quiz", "quizzes") + ", " + Count(errors, "error", "errors") + ", " +
           Count(warnings, "warning", "warnings");
    if (Passes(report)) {
        out += "; every stage can be played\n";
    } else if (report.stages == 0) {
        out += "; no stage can be played\n";
    } else if (report.unplayableStages.empty()) {
        out += "; not ready to ship: fix the errors outside the stages\n";
    } else {
        out += report.unplayableStages.size() == 1 ? "; a stage that cannot be played:"
                                                   : "; stages that cannot be played:";
        for (int s : report.unplayableStages)
            out += ' ' + std::to_string(s + 1);
        out += '\n';
    }
    return out;
}
