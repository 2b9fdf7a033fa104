#include "data/CSVReader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "data/Constants.h"
#include "data/QuizFieldSplitter.h"
#include "data/QuizLineSplitter.h"
#include "platform/Engine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::unique_ptr<CSVReader> CSVReader::instance;

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Decimal digits with an optional sign and surrounding white space, within 32 bits; nothing else.
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// Every leading and trailing double quote goes; quotes inside the field stay as they are.
std::string_view Trim(std::string_view field) {
    const auto isTrim = [](char c) {
        return std::find(CSVReader::TRIM_CHARS.begin(), CSVReader::TRIM_CHARS.end(), c) !=
               CSVReader::TRIM_CHARS.end();
    };
    while (!field.empty() && isTrim(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isTrim(field.back()))
        field.remove_suffix(1);
    return field;
}

// A field cannot hold a real line break; backslash-n stands for one. NUL bytes are dropped.
std::string Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (field[i] == '\0') {
            // A NUL ends a string in some renderers and not in others: it is never shown.
        } else {
            out += field[i];
        }
    }
    return out;
}

// The index of the first CR or LF in p[i, n), or n. Sixteen bytes at a time where the processor
// has SSE2, eight at a time otherwise: a quiz file's lines are long and their breaks few.
std::size_t NextBreak(const char* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        // The lowest byte flagged is exact (only bytes above a match can be flagged falsely).
        const auto equal = [](std::uint64_t word, unsigned char byte) {
            const std::uint64_t x = word ^ (kOnes * byte);
            return (x - kOnes) & ~x & kHighs;
        };
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            const std::uint64_t hits = equal(word, '\n') | equal(word, '\r');
            if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits) / 8);
        }
    }
    for (; i < n; ++i)
        if (p[i] == '\n' || p[i] == '\r') return i;
    return n;
}

} // namespace

bool CSVReader::IsMarkup(std::string_view header) {
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
    while (!header.empty() && IsWhite(header.front()))
        header.remove_prefix(1);
    return !header.empty() && header.front() == '<';
}

// Counts lines as QuizLineSplitter splits them (CR LF and LF CR are one break each, a lone CR or
// LF one), over pieces of the text given in order, and notes the byte offset of each stage's first
// line and the last line that holds a quiz (its first field is not empty). Only the header's text
// is kept.
struct CSVReader::LineScan {
    std::string header;
    std::vector<std::uint64_t> stageStarts;
    std::size_t lines = 0; // breaks so far; the lines are one more
    std::uint64_t offset = 0;
    std::uint64_t lineStart = 0;
    std::size_t lastQuizLine = 0; // 0: none yet
    char open = 0;                // the break just seen, which the next byte may pair with
    // The line being read: its length so far, whether it starts with a comma and, if so, whether
    // an odd number of double quotes follows it (then that comma does not end a field).
    std::uint64_t lineLength = 0;
    bool leadComma = false;
    bool oddQuotes = false;

    void Add(std::string_view piece) {
        const char* p = piece.data();
        const std::size_t n = piece.size();
        std::size_t i = 0;
        while (i < n) {
            if (open != 0) {
                const char c = p[i];
                const bool pair = (c == '\r' || c == '\n') && c != open;
                open = 0;
                if (pair) {
                    lineStart = offset + i + 1;
                    ++i;
                    continue;
                }
            }
            const std::size_t at = NextBreak(p, i, n);
            if (lines == 0) header.append(p + i, at - i);
            Note(std::string_view(p + i, at - i));
            if (at == n) break;
            EndLine(offset + at + 1);
            open = p[at];
            i = at + 1;
        }
        offset += n;
    }

    void Finish() { EndLine(offset); }

  private:
    void Note(std::string_view part) {
        if (part.empty()) return;
        if (lineLength == 0) leadComma = part.front() == ',';
        lineLength += part.size();
        if (leadComma && std::count(part.begin(), part.end(), '"') % 2 != 0) oddQuotes = !oddQuotes;
    }

    void EndLine(std::uint64_t nextStart) {
        // The first field is empty for an empty line and for one whose leading comma ends a field.
        const bool quiz = lineLength > 0 && !(leadComma && !oddQuotes);
        if (lines > 0 && quiz) lastQuizLine = lines;
        if (lines % Constants::quizCountInStage == 1) stageStarts.push_back(lineStart);
        ++lines;
        lineStart = nextStart;
        lineLength = 0;
        leadComma = oddQuotes = false;
    }
};

void CSVReader::LineScanDeleter::operator()(LineScan* scan) const {
    delete scan;
}

CSVReader& CSVReader::Instance() {
    if (!instance) instance = std::make_unique<CSVReader>(QuizFile);
    if (const QuizFileError* failure = instance->Failure()) throw *failure;
    return *instance;
}

void CSVReader::ResetInstance() {
    instance.reset();
}

void CSVReader::Adopt(std::unique_ptr<CSVReader> reader) {
    if (!instance) instance = std::move(reader);
}

CSVReader::CSVReader(const std::string& file) : CSVReader(platform::Engine::Current().Resources(), file) {}

CSVReader::CSVReader(const platform::ResourceStore& resources, const std::string& file) : fileName(file) {
    // One pass over the file, a piece at a time: it counts the lines and notes where each stage's
    // first line starts; only the header is kept.
    LineScan scan;
    if (!resources.ScanText(fileName, [&scan](std::string_view piece) { scan.Add(piece); }))
        throw QuizFileError::Missing(fileName);
    Count(scan);
    DropEmptyLastStages(&resources);
}

CSVReader::CSVReader(std::string file, std::string text) : fileName(std::move(file)), data(std::move(text)) {
    LineScan scan;
    scan.Add(data);
    Count(scan);
    std::string_view body = data;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    lines = QuizLineSplitter::Split(body);
    DropEmptyLastStages(nullptr);
}

std::unique_ptr<CSVReader> CSVReader::Streamed(std::string file) {
    std::unique_ptr<CSVReader> reader(new CSVReader());
    reader->fileName = std::move(file);
    reader->scan_.reset(new LineScan());
    return reader;
}

void CSVReader::AddPiece(std::string_view piece) {
    if (!scan_) return;
    const bool headerDone = scan_->lines > 0;
    scan_->Add(piece);
    // Markup in place of the file is known from its first line: nothing more of it is counted.
    if (!headerDone && scan_->lines > 0) {
        if (IsMarkup(scan_->header)) {
            Fail(QuizFileError::NotQuizzes(fileName));
            return;
        }
        std::string_view line = scan_->header;
        if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        headerWidth = QuizFieldSplitter::Split(line).size();
    }
    lineCount = scan_->lines;
    stageStarts = scan_->stageStarts;
    // A stage is counted once the next one's first line has ended: its bytes end where that one starts.
    totalStage =
        static_cast<int>(std::min<std::size_t>(stageStarts.empty() ? 0 : stageStarts.size() - 1, INT_MAX));
}

void CSVReader::Finish() {
    if (!scan_) return;
    const std::unique_ptr<LineScan, LineScanDeleter> scan = std::move(scan_);
    try {
        Count(*scan);
    } catch (const QuizFileError& e) {
        Fail(e);
        return;
    }
    // Stages at the end without a quiz are no stages (as DropEmptyLastStages finds by reading them).
    const std::size_t last = scan->lastQuizLine;
    totalStage =
        last == 0
            ? 0
            : static_cast<int>(std::min<std::size_t>((last - 1) / Constants::quizCountInStage + 1, INT_MAX));
}

void CSVReader::Fail(const QuizFileError& error) {
    if (!scan_) return;
    scan_.reset();
    failure_ = std::make_unique<QuizFileError>(error);
    totalStage = 0;
}

bool CSVReader::StageReady(int stageNum) const {
    if (failure_ || stageNum < 0) return false;
    const auto stage = static_cast<std::size_t>(stageNum);
    if (Counting() && stage + 1 >= stageStarts.size()) return false;
    if (stage >= stageStarts.size()) return true; // nothing to read: Read gives no quizzes
    const std::uint64_t from = stageStarts[stage];
    const std::uint64_t to = stage + 1 < stageStarts.size() ? stageStarts[stage + 1] : UINT64_MAX;
    return platform::Engine::Current().Resources().TextRangeReady(fileName, from, to - from);
}

void CSVReader::Count(LineScan& scan) {
    scan.Finish();
    header = std::move(scan.header);
    // Editors often save CSV with a byte order mark; it is not part of the header.
    if (std::string_view(header).substr(0, 3) == "\xEF\xBB\xBF") header.erase(0, 3);
    if (IsMarkup(header)) throw QuizFileError::NotQuizzes(fileName);
    headerWidth = QuizFieldSplitter::Split(header).size();
    lineCount = scan.lines;
    stageStarts = std::move(scan.stageStarts);
    CountStages();
}

CSVReader::CSVReader(const platform::ResourceStore& resources, const std::string& file, Counts counts)
    : fileName(file), headerWidth(counts.headerWidth), lineCount(counts.lineCount),
      stageStarts(std::move(counts.stageStarts)) {
    CountStages();
    DropEmptyLastStages(&resources);
}

void CSVReader::CountStages() {
    // The ceiling of (lines - 1) / quizCountInStage: the header is not a quiz, a final empty line is.
    const long long quizLines = static_cast<long long>(lineCount) - 1;
    const long long stages = (quizLines + Constants::quizCountInStage - 1) / Constants::quizCountInStage;
    totalStage = static_cast<int>(std::min<long long>(stages, INT_MAX));
}

void CSVReader::DropEmptyLastStages(const platform::ResourceStore* resources) {
    // A stage at the end without a single quiz (a final line break after a whole stage, blank lines)
    // is no stage: the player who cleared the one before has cleared them all. Only the last
    // stage's bytes are looked at.
    while (totalStage > 0) {
        std::string holder;
        const auto stage = static_cast<std::size_t>(totalStage - 1);
        const std::vector<std::string_view> stageLines = StageLines(stage, resources, holder);
        const bool any = std::any_of(stageLines.begin(), stageLines.end(), [](std::string_view line) {
            const std::vector<std::string_view> fields = QuizFieldSplitter::Split(line);
            return !fields.empty() && !fields[0].empty();
        });
        if (any) break;
        --totalStage;
    }
}

std::vector<std::string_view> CSVReader::StageLines(std::size_t stage,
                                                    const platform::ResourceStore* resources,
                                                    std::string& holder) const {
    const std::size_t first = Constants::quizCountInStage * stage + 1;
    const std::size_t end = std::min(first + Constants::quizCountInStage, lineCount);
    std::vector<std::string_view> out;
    if (first >= end) return out;
    if (!lines.empty()) {
        for (std::size_t i = first; i < end && i < lines.size(); ++i)
            out.push_back(lines[i]);
        return out;
    }
    if (stage >= stageStarts.size() || !resources) return out;
    // Only this stage's bytes are read: from its first line to the next stage's.
    const std::uint64_t from = stageStarts[stage];
    const std::uint64_t to = stage + 1 < stageStarts.size() ? stageStarts[stage + 1] : UINT64_MAX;
    std::optional<std::string> text = resources->LoadTextRange(fileName, from, to - from);
    if (!text) throw QuizFileError::Missing(fileName);
    holder = std::move(*text);
    out = QuizLineSplitter::Split(holder);
    if (out.size() > end - first) out.resize(end - first);
    return out;
}

std::vector<Quiz> CSVReader::Read(int stageNum) const {
    std::vector<Quiz> list;
    if (lineCount <= 1 || stageNum < 0 || static_cast<std::size_t>(stageNum) >= stageStarts.size())
        return list;
    const auto stage = static_cast<std::size_t>(stageNum);
    std::string holder;
    const std::vector<std::string_view> stageLines =
        StageLines(stage, &platform::Engine::Current().Resources(), holder);
    const std::size_t first = Constants::quizCountInStage * stage + 1;
    for (std::size_t i = 0; i < stageLines.size(); ++i)
        if (std::optional<Quiz> quiz = ParseLine(stageLines[i], first + i)) list.push_back(std::move(*quiz));
    return list;
}

void CSVReader::LoadLines() const {
    if (!lines.empty()) return;
    std::optional<std::string> text = platform::Engine::Current().Resources().LoadText(fileName);
    if (!text) throw QuizFileError::Missing(fileName);
    data = std::move(*text);
    std::string_view body = data;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    lines = QuizLineSplitter::Split(body);
}

std::string_view CSVReader::Line(std::size_t index) const {
    LoadLines();
    // A file changed on disk since it was counted may have fewer lines now.
    if (index >= lines.size() && index < lineCount) return {};
    return lines.at(index);
}

std::optional<Quiz> CSVReader::ReadLine(std::size_t index) const {
    if (index == 0 || index >= lineCount) return std::nullopt;
    LoadLines();
    if (index >= lines.size()) return std::nullopt;
    return ParseLine(lines[index], index);
}

std::optional<Quiz> CSVReader::ReadLine(std::size_t index,
                                        const std::vector<std::string_view>& fields) const {
    if (index == 0 || index >= lineCount) return std::nullopt;
    return ParseFields(fields, index);
}

std::optional<Quiz> CSVReader::ParseLine(std::string_view line, std::size_t index) const {
    return ParseFields(QuizFieldSplitter::Split(line), index);
}

std::optional<Quiz> CSVReader::ParseFields(const std::vector<std::string_view>& fields,
                                           std::size_t index) const {
    // Only the header's number of fields matters: each quiz line is read up to that many.
    if (fields.empty() || fields[0].empty()) return std::nullopt;

    Quiz quiz;
    const std::size_t width = std::min(headerWidth, fields.size());
    for (std::size_t j = 0; j < width; ++j) {
        std::string value = Unescape(Trim(fields[j]));
        if (value.size() > kLongestText) {
            // Cut before a character, not inside one.
            std::size_t end = kLongestText;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
                --end;
            value.resize(end);
        }
        const auto integer = [&](const char* field) {
            const std::optional<int> parsed = ParseInt(value);
            if (!parsed)
                throw QuizFileError::Format(fileName, static_cast<int>(index + 1), static_cast<int>(j + 1),
                                            field, std::string(fields[j]));
            return *parsed;
        };
        switch (j) {
        case 0:
            quiz.question = std::move(value);
            break;
        case 1:
            quiz.description = std::move(value);
            break;
        case 2:
            quiz.type = integer("type");
            break;
        case 3:
            quiz.answer = integer("answer");
            break;
        case 4:
            quiz.e01 = std::move(value);
            break;
        case 5:
            quiz.e02 = std::move(value);
            break;
        case 6:
            quiz.e03 = std::move(value);
            break;
        default:
            break;
        }
    }
    return quiz;
}
