#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Quiz.h"
#include "data/QuizFileError.h"
#include "platform/resources/ResourceStore.h"

// The single reader of the quiz file. A stage is `Constants::quizCountInStage` lines taken by
// position after the header. Building it reads the file once, a piece at a time, to count its lines
// and note where each stage starts; reading a stage then reads and splits only that stage's bytes,
// so neither its memory nor the cost of a stage grows with the size of the file.
class CSVReader {
  public:
    // The field separator: a comma followed by an even number of double quotes up to the line's end.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    static constexpr std::array<char, 1> TRIM_CHARS = {'"'};

    // The reader over "Data/quizzes", built on first use. When building fails (QuizFileError) nothing
    // is kept, so the next call tries again. A streamed reader that failed throws its error.
    static CSVReader& Instance();
    // Test only: forgets the reader so that the next Instance() loads the file of the current engine.
    static void ResetInstance();
    // Makes `reader` (over "Data/quizzes", built ahead, e.g. on another thread while the app starts)
    // the instance, unless there is one already; an empty reader changes nothing.
    static void Adopt(std::unique_ptr<CSVReader> reader);
    static constexpr const char* QuizFile = "Data/quizzes";
    // The most of a text a quiz keeps, in bytes: no card shows more than a few thousand characters
    // even at its smallest size, and the rest would only be copied from label to label.
    static constexpr std::size_t kLongestText = 64 * 1024;

    // Loads the text resource `fileName` of the current engine; throws QuizFileError when it is absent
    // or its first line is markup (a host's page in its place). So do the constructors below.
    explicit CSVReader(const std::string& fileName);
    // Counts the file in `resources` instead (which may be used on another thread); stages are
    // still read through the current engine's resources, which must find the same file.
    CSVReader(const platform::ResourceStore& resources, const std::string& fileName);
    // Reads `text` as the quiz file `fileName` (a file the caller has read itself).
    CSVReader(std::string fileName, std::string text);
    // What counting the file finds: enough to read any stage of it without counting again.
    struct Counts {
        std::size_t lineCount = 0;
        std::size_t headerWidth = 0;            // the header's number of fields
        std::vector<std::uint64_t> stageStarts; // byte offset of each stage's first line
    };
    // A reader over counts found before (kept from an earlier run of the same, unchanged file);
    // only the last stage is read from `resources`, to tell whether it holds a quiz.
    CSVReader(const platform::ResourceStore& resources, const std::string& fileName, Counts counts);
    Counts GetCounts() const { return {lineCount, headerWidth, stageStarts}; }

    // A reader over a file that is still coming (a page's download): its pieces are counted as
    // they arrive (AddPiece), the stages grow with them, and a stage can be read once its bytes
    // have all been counted and the resources hand them over (StageReady).
    static std::unique_ptr<CSVReader> Streamed(std::string fileName);
    // The next bytes of a streamed file; ignored once it is whole or failed.
    void AddPiece(std::string_view piece);
    // The streamed file has come whole.
    void Finish();
    // The streamed file will not come whole (not found, broken off): the reader fails with `error`.
    void Fail(const QuizFileError& error);
    // True while a streamed file is still coming: TotalStage is the stages counted so far.
    bool Counting() const { return scan_ != nullptr; }
    // Why a streamed file cannot be used, or null.
    const QuizFileError* Failure() const { return failure_.get(); }
    // Whether Read(stageNum) can read its stage now: its bytes are all counted and the resources
    // have them at hand (when they do not, they are asked for, and a later call finds them).
    bool StageReady(int stageNum) const;
    CSVReader(const CSVReader&) = delete;
    CSVReader& operator=(const CSVReader&) = delete;

    int TotalStage() const { return totalStage; }
    // The quizzes of stage `stageNum` (0-based) in file order; empty for a stage beyond the file.
    // Throws QuizFileError when a `type` or `answer` cell of the stage is not an integer.
    std::vector<Quiz> Read(int stageNum) const;

    // Lines of the file, the header (index 0) and a final empty line included.
    std::size_t LineCount() const { return lineCount; }
    // Line `index` of the file. The first call reads the whole file and keeps it (for the checker;
    // the game never calls it); throws QuizFileError when the file has gone.
    std::string_view Line(std::size_t index) const;
    // Reads line `index` (1 or more) exactly as Read does: nothing for a skipped line (blank, or an
    // empty first field); throws QuizFileError for a `type` or `answer` cell that is not an integer.
    // Reads the whole file, as Line does.
    std::optional<Quiz> ReadLine(std::size_t index) const;
    // The same, from the line's fields as QuizFieldSplitter gives them.
    std::optional<Quiz> ReadLine(std::size_t index, const std::vector<std::string_view>& fields) const;
    const std::string& FileName() const { return fileName; }
    // True when the first line of a file is markup (it starts with "<" after a byte order mark and
    // white space): a web page a host sent in place of the quiz file, which no quiz header is.
    static bool IsMarkup(std::string_view header);

  private:
    static std::unique_ptr<CSVReader> instance;

    void CountStages();
    std::optional<Quiz> ParseLine(std::string_view line, std::size_t index) const;
    std::optional<Quiz> ParseFields(const std::vector<std::string_view>& fields, std::size_t index) const;
    struct LineScan;
    struct LineScanDeleter {
        void operator()(LineScan* scan) const;
    };
    CSVReader() = default;
    void Count(LineScan& scan);
    // The lines of stage `stage` (the kept lines when the whole file is held, else its bytes read).
    std::vector<std::string_view> StageLines(std::size_t stage, const platform::ResourceStore* resources,
                                             std::string& holder) const;
    void DropEmptyLastStages(const platform::ResourceStore* resources);
    void LoadLines() const;

    std::string fileName;
    std::string header;          // line 0, without a byte order mark
    std::size_t headerWidth = 0; // its number of fields
    std::size_t lineCount = 0;
    std::vector<std::uint64_t> stageStarts; // byte offset of each stage's first line
    int totalStage = 0;
    // The whole file and its lines, read on the first Line or ReadLine.
    mutable std::string data;
    mutable std::vector<std::string_view> lines;
    // While a streamed file comes: its scan so far; afterwards null.
    std::unique_ptr<LineScan, LineScanDeleter> scan_;
    std::unique_ptr<QuizFileError> failure_;
};
