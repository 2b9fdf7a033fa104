#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "data/CSVReader.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

// Each case gets its own resource folder with the quiz file at Data/quizzes.csv.
class CSVReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int next = 0;
        dir = fs::path(QUIZ_BINARY_DIR) / "test-tmp" /
              ("csv-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        fs::create_directories(dir / "Data");
        hp = std::make_unique<platform::HeadlessPlatform>(nullptr, dir.string());
        CSVReader::ResetInstance();
    }
    void TearDown() override {
        CSVReader::ResetInstance();
        hp.reset();
        fs::remove_all(dir);
    }

    void WriteQuizFile(const std::string& text) {
        std::ofstream(dir / "Data" / "quizzes.csv", std::ios::binary) << text;
    }
    CSVReader Load(const std::string& text) {
        WriteQuizFile(text);
        return CSVReader("Data/quizzes");
    }
    static std::vector<std::string> Questions(const std::vector<Quiz>& quizzes) {
        std::vector<std::string> out;
        for (const Quiz& q : quizzes)
            out.push_back(q.question);
        return out;
    }

    fs::path dir;
    std::unique_ptr<platform::HeadlessPlatform> hp;
};

constexpr const char* kHeader = "question,description,type,answer,e01,e02,e03";

// Quiz lines "qFROM".."qTO", each after `sep`.
std::string QuizLines(int from, int to, const std::string& sep = "\n") {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += sep + "q" + std::to_string(i) + ",d,1,1";
    return text;
}

// A header and `count` quiz lines, plus a final break when asked.
std::string File(int count, bool finalBreak, const std::string& sep = "\n") {
    const std::string text = kHeader + QuizLines(1, count, sep);
    return finalBreak ? text + sep : text;
}

} // namespace

TEST_F(CSVReaderTest, StagesAreCountedFromTheLines) {
    struct Case {
        const char* name;
        std::string text;
        int totalStage;
        int lastStageSize; // quizzes in stage totalStage - 1 (or in stage 0 when there is none)
    };
    const Case cases[] = {
        {"empty file", "", 0, 0},
        {"header only", kHeader, 0, 0},
        {"header and a break", std::string(kHeader) + "\n", 0, 0},
        {"one quiz", File(1, false), 1, 1},
        {"five quizzes", File(5, false), 1, 5},
        {"six quizzes", File(6, false), 2, 1},
        {"ten quizzes", File(10, false), 2, 5},
        // An empty stage at the end is no stage.
        {"ten quizzes and a final break", File(10, true), 2, 5},
        {"eleven quizzes and a final break", File(11, true), 3, 1},
        {"ten quizzes, CR LF", File(10, true, "\r\n"), 2, 5},
        {"ten quizzes and blank lines", File(10, true) + "\n\n,skipped\n\n\n\n\n", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSVReader reader = Load(c.text);
        EXPECT_EQ(reader.TotalStage(), c.totalStage);
        EXPECT_EQ(reader.Read(std::max(c.totalStage - 1, 0)).size(),
                  static_cast<std::size_t>(c.lastStageSize));
        EXPECT_TRUE(reader.Read(c.totalStage).empty());
    }
}

TEST_F(CSVReaderTest, StagesAreFiveLinesTakenByPosition) {
    const CSVReader reader = Load(File(12, false));
    using V = std::vector<std::string>;
    EXPECT_EQ(Questions(reader.Read(0)), (V{"q1", "q2", "q3", "q4", "q5"}));
    EXPECT_EQ(Questions(reader.Read(1)), (V{"q6", "q7", "q8", "q9", "q10"}));
    EXPECT_EQ(Questions(reader.Read(2)), (V{"q11", "q12"}));
    for (int beyond : {3, -1, 1 << 30, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(beyond);
        EXPECT_TRUE(reader.Read(beyond).empty());
    }
}

TEST_F(CSVReaderTest, LineBreaksOfEveryKindEndOneLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> stage0;
        int totalStage;
    };
    const Case cases[] = {
        {"CR LF", "h\r\nq1,d,1,1\r\nq2,d,1,1", {"q1", "q2"}, 1},
        {"LF CR", "h\n\rq1,d,1,1\n\rq2,d,1,1", {"q1", "q2"}, 1},
        {"lone CR", "h\rq1,d,1,1\rq2,d,1,1", {"q1", "q2"}, 1},
        {"mixed", "h\nq1,d,1,1\r\nq2,d,1,1\rq3,d,1,1\n\rq4,d,1,1", {"q1", "q2", "q3", "q4"}, 1},
        // Two CRs are two breaks; CR LF CR is a pair and a lone CR: an empty line either way.
        {"CR CR", "h\rq1,d,1,1\r\rq2,d,1,1\r\rq3,d,1,1\r\rq4,d,1,1", {"q1", "q2", "q3"}, 2},
        {"CR LF CR", "h\r\n\rq1,d,1,1", {"q1"}, 1},
        {"LF LF", "h\n\nq1,d,1,1", {"q1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSVReader reader = Load(c.text);
        EXPECT_EQ(Questions(reader.Read(0)), c.stage0);
        EXPECT_EQ(reader.TotalStage(), c.totalStage);
    }
}

TEST_F(CSVReaderTest, ABlankLineKeepsItsPlaceButYieldsNoQuiz) {
    const CSVReader reader =
        Load(std::string(kHeader) + "\nq1,d,1,1\n\nq3,d,1,1\nq4,d,1,1\nq5,d,1,1\nq6,d,1,1");
    using V = std::vector<std::string>;
    EXPECT_EQ(Questions(reader.Read(0)), (V{"q1", "q3", "q4", "q5"}));
    EXPECT_EQ(Questions(reader.Read(1)), (V{"q6"})) << "stage 1 starts at the seventh line";
}

TEST_F(CSVReaderTest, AHugeTextIsKeptOnlyAsFarAsACardCouldShowItCutBeforeACharacter) {
    // "가" is three bytes: the bound falls inside one of them.
    std::string word;
    for (int i = 0; i < 100000; ++i)
        word += "\xEA\xB0\x80";
    const CSVReader reader = Load(std::string(kHeader) + "\n" + word + ",d,1,1\nshort,d,1,1");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 2u);
    const std::string& kept = quizzes[0].question;
    EXPECT_LE(kept.size(), CSVReader::kLongestText);
    EXPECT_GT(kept.size(), CSVReader::kLongestText - 3);
    EXPECT_EQ(kept.size() % 3, 0u) << "cut between characters";
    EXPECT_EQ(kept, word.substr(0, kept.size()));
    EXPECT_EQ(quizzes[1].question, "short");
}

TEST_F(CSVReaderTest, ALineWithAnEmptyFirstFieldIsSkipped) {
    const CSVReader reader = Load(std::string(kHeader) + "\n,d,1,1\n\"\",d2,1,1\n   ,d3,1,1");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 2u);
    EXPECT_EQ(quizzes[0].question, "") << "two quotes are a field, trimmed to nothing";
    EXPECT_EQ(quizzes[0].description, "d2");
    EXPECT_EQ(quizzes[1].question, "   ");
}

TEST_F(CSVReaderTest, EveryColumnLandsInItsField) {
    const CSVReader reader =
        Load("a,b,c,d,e,f,g,h,i\nWhat?,Because\\nof this,2,3,one,\"two, too\",three,ignored,ignored");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 1u);
    const Quiz& q = quizzes[0];
    EXPECT_EQ(q.question, "What?");
    EXPECT_EQ(q.description, "Because\nof this");
    EXPECT_EQ(q.type, 2);
    EXPECT_EQ(q.answer, 3);
    EXPECT_EQ(q.e01, "one");
    EXPECT_EQ(q.e02, "two, too");
    EXPECT_EQ(q.e03, "three");
}

TEST_F(CSVReaderTest, QuotesAndEscapesInAField) {
    struct Case {
        std::string written;
        std::string value;
    };
    const Case cases[] = {
        {R"("a, b")", "a, b"},
        {R"(Line one\nLine two)", "Line one\nLine two"},
        {R"("say ""hi""")", R"(say ""hi)"},
        {R"("""x""")", "x"},
        {R"(a"b)", R"(a"b)"},
        {R"(\n\n)", "\n\n"},
        {R"(\\n)", "\\\n"},
        {R"(\)", "\\"},
        {"\"문제, 하나\"", "문제, 하나"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const CSVReader reader = Load(std::string(kHeader) + "\n" + c.written + ",d,1,1");
        const std::vector<Quiz> quizzes = reader.Read(0);
        ASSERT_EQ(quizzes.size(), 1u);
        EXPECT_EQ(quizzes[0].question, c.value);
        EXPECT_EQ(quizzes[0].description, "d");
    }
}

TEST_F(CSVReaderTest, AnUnbalancedQuoteJoinsTheFieldsBeforeIt) {
    // A comma splits only when an even number of quotes follows it on the line.
    const CSVReader reader = Load(std::string(kHeader) + "\nq,d,1,1,a\"b");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 1u);
    EXPECT_EQ(quizzes[0].question, "q,d,1,1,a\"b");
    EXPECT_EQ(quizzes[0].type, 0);
}

TEST_F(CSVReaderTest, TheHeaderWidthLimitsTheColumnsRead) {
    struct Case {
        const char* name;
        std::string header;
        std::string line;
        Quiz expected;
    };
    const Case cases[] = {
        {"four fields", "a,b,c,d", "q,d,2,3,x,y,z", {2, "d", "q", 3, "", "", ""}},
        {"empty header", "", "q,d,two,,x", {0, "", "q", 0, "", "", ""}},
        {"trailing comma counts", "a,b,c,", "q,d,2,3,x", {2, "d", "q", 3, "", "", ""}},
        {"short line keeps defaults", kHeader, "q,d,2", {2, "d", "q", 0, "", "", ""}},
        {"quoted comma in the header", "\"a,b\",c", "q,d,2", {0, "d", "q", 0, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSVReader reader = Load(c.header + "\n" + c.line);
        const std::vector<Quiz> quizzes = reader.Read(0);
        ASSERT_EQ(quizzes.size(), 1u);
        const Quiz& q = quizzes[0];
        EXPECT_EQ(q.question, c.expected.question);
        EXPECT_EQ(q.description, c.expected.description);
        EXPECT_EQ(q.type, c.expected.type);
        EXPECT_EQ(q.answer, c.expected.answer);
        EXPECT_EQ(q.e01, c.expected.e01);
        EXPECT_EQ(q.e02, c.expected.e02);
        EXPECT_EQ(q.e03, c.expected.e03);
    }
}

TEST_F(CSVReaderTest, IntegerCells) {
    struct Case {
        std::string cell;
        std::optional<int> value; // nothing: the stage fails
    };
    const Case cases[] = {
        {"2", 2},
        {" 2 ", 2},
        {"\t-1\t", -1},
        {"+3", 3},
        {"007", 7},
        {"\"3\"", 3},
        {"2\\n", 2}, // the escape becomes a line feed first, which is white space
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        {"two", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"2.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1", std::nullopt},
        {"2 3", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"\xD9\xA3", std::nullopt}, // an Arabic-Indic digit three
    };
    for (int column : {3, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("column " + std::to_string(column) + " [" + c.cell + "]");
            const std::string line = column == 3 ? "q,d," + c.cell + ",1" : "q,d,1," + c.cell;
            // Line 2 is fine, line 3 holds the cell, stage 1 is fine.
            const CSVReader reader = Load(kHeader + QuizLines(2, 2) + "\n" + line + QuizLines(4, 11));
            if (c.value) {
                const std::vector<Quiz> quizzes = reader.Read(0);
                ASSERT_EQ(quizzes.size(), 5u);
                EXPECT_EQ(column == 3 ? quizzes[1].type : quizzes[1].answer, *c.value);
                continue;
            }
            try {
                reader.Read(0);
                ADD_FAILURE() << "Read(0) succeeded";
            } catch (const QuizFileError& e) {
                EXPECT_EQ(e.GetKind(), QuizFileError::Kind::FORMAT);
                EXPECT_EQ(e.File(), "Data/quizzes");
                EXPECT_EQ(e.Line(), 3);
                EXPECT_EQ(e.Column(), column);
                EXPECT_EQ(e.Cell(), c.cell);
                EXPECT_NE(std::string(e.what()).find("line 3, column " + std::to_string(column)),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(reader.Read(1).size(), 5u) << "other stages still read";
        }
    }
}

TEST_F(CSVReaderTest, AByteOrderMarkIsNotPartOfTheHeader) {
    const CSVReader reader = Load("\xEF\xBB\xBF\nq,d,two");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 1u) << "the empty header reads only the question";
    EXPECT_EQ(quizzes[0].type, 0);
}

TEST_F(CSVReaderTest, AMissingFileFailsNamingIt) {
    try {
        CSVReader reader("Data/quizzes");
        FAIL() << "constructed over a missing file";
    } catch (const QuizFileError& e) {
        EXPECT_EQ(e.GetKind(), QuizFileError::Kind::MISSING);
        EXPECT_EQ(e.File(), "Data/quizzes");
        EXPECT_NE(std::string(e.what()).find("Data/quizzes"), std::string::npos);
    }
}

TEST_F(CSVReaderTest, InstanceTriesAgainUntilTheFileIsThere) {
    EXPECT_THROW(CSVReader::Instance(), QuizFileError);
    EXPECT_THROW(CSVReader::Instance(), QuizFileError);
    WriteQuizFile(File(6, false));
    CSVReader& reader = CSVReader::Instance();
    EXPECT_EQ(reader.TotalStage(), 2);
    WriteQuizFile(File(1, false));
    EXPECT_EQ(&CSVReader::Instance(), &reader) << "the file is read once";
    EXPECT_EQ(CSVReader::Instance().TotalStage(), 2);
    CSVReader::ResetInstance();
    EXPECT_EQ(CSVReader::Instance().TotalStage(), 1);
}

TEST_F(CSVReaderTest, ABreakSplitAcrossTheFilesPiecesIsStillOneBreak) {
    // The file is read in pieces of 256 KiB: a header of 256 KiB less one byte puts its break's
    // first byte at the end of the first piece and its second at the start of the next.
    constexpr std::size_t kPiece = 1 << 18;
    for (const std::string sep : {"\r\n", "\n\r", "\r", "\r\r"}) {
        SCOPED_TRACE(testing::PrintToString(sep));
        const std::string header = kHeader + std::string(kPiece - 1 - std::string(kHeader).size(), 'x');
        const CSVReader reader = Load(header + QuizLines(1, 12, sep));
        const bool doubled = sep == "\r\r"; // an empty line after each
        EXPECT_EQ(reader.LineCount(), doubled ? 25u : 13u);
        EXPECT_EQ(reader.Line(0), header);
        if (doubled) {
            EXPECT_EQ(Questions(reader.Read(0)), (std::vector<std::string>{"q1", "q2"}));
            EXPECT_EQ(Questions(reader.Read(4)), (std::vector<std::string>{"q11", "q12"}));
        } else {
            EXPECT_EQ(Questions(reader.Read(0)), (std::vector<std::string>{"q1", "q2", "q3", "q4", "q5"}));
            EXPECT_EQ(Questions(reader.Read(2)), (std::vector<std::string>{"q11", "q12"}));
            EXPECT_EQ(reader.ReadLine(6)->question, "q6");
        }
    }
}

TEST_F(CSVReaderTest, AStageIsReadFromTheFileAsItIsWhenRead) {
    // Only the counts are kept: a stage's text comes from the file when it is read, and a file
    // gone in between is said as missing.
    CSVReader reader = Load(File(10, false));
    EXPECT_EQ(Questions(reader.Read(1)), (std::vector<std::string>{"q6", "q7", "q8", "q9", "q10"}));
    fs::remove(dir / "Data" / "quizzes.csv");
    EXPECT_THROW(reader.Read(1), QuizFileError);
}

// The reader hands ill-formed bytes on untouched: the text's decoder shows each piece as U+FFFD.
TEST_F(CSVReaderTest, IllFormedBytesReachTheCardAsWritten) {
    const std::string question = std::string("Caf\xE9 \xC0\xA0 \xED\xA0\x80 \xE2\x82");
    const CSVReader reader = Load(std::string(kHeader) + "\n" + question + ",d\x80,1,1,\xF8\x88,b,c");
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 1u);
    EXPECT_EQ(quizzes[0].question, question);
    EXPECT_EQ(quizzes[0].description, "d\x80");
    EXPECT_EQ(quizzes[0].e01, "\xF8\x88");
}

// A host that answers a missing file with its index page: refused as a file that is not there.
TEST_F(CSVReaderTest, AWebPageInPlaceOfTheFileIsRefused) {
    for (const std::string& page :
         {std::string(
              "<!DOCTYPE html>\n<html><head><title>Quiz</title></head>\n<body>a,b,1,1</body></html>\n"),
          std::string("\xEF\xBB\xBF  <html lang=\"en\">\nq,d,1,1"), std::string("<?xml version=\"1.0\"?>")}) {
        WriteQuizFile(page);
        try {
            CSVReader reader("Data/quizzes");
            ADD_FAILURE() << "read a page as quizzes: " << page;
        } catch (const QuizFileError& e) {
            EXPECT_EQ(e.GetKind(), QuizFileError::Kind::NOT_QUIZZES) << page;
        }
        EXPECT_THROW(CSVReader("q.csv", page), QuizFileError) << page;
        EXPECT_THROW(CSVReader::Instance(), QuizFileError) << page;
    }
    // Any header that is not markup is a header, an empty one included.
    for (const std::string& header : {std::string(kHeader), std::string(), std::string("q <b>,d")}) {
        const CSVReader reader = Load(header + "\nq,d,1,1");
        EXPECT_EQ(reader.TotalStage(), 1) << header;
    }
}

// A NUL cuts a text in some renderers and not in others: the reader drops it everywhere.
TEST_F(CSVReaderTest, NulBytesAreDropped) {
    static constexpr char kLine[] = "a\0b,\0d\0,\0"
                                    "2,1\0,x\0,y,z";
    const CSVReader reader = Load(std::string(kHeader) + "\n" + std::string(kLine, sizeof kLine - 1));
    const std::vector<Quiz> quizzes = reader.Read(0);
    ASSERT_EQ(quizzes.size(), 1u);
    EXPECT_EQ(quizzes[0].question, "ab");
    EXPECT_EQ(quizzes[0].description, "d");
    EXPECT_EQ(quizzes[0].type, 2);
    EXPECT_EQ(quizzes[0].answer, 1);
    EXPECT_EQ(quizzes[0].e01, "x");
}

namespace {

// `text` handed to a streamed reader `piece` bytes at a time, then finished.
std::unique_ptr<CSVReader> Streamed(const std::string& text, std::size_t piece) {
    auto reader = CSVReader::Streamed("Data/quizzes");
    for (std::size_t at = 0; at < text.size(); at += piece)
        reader->AddPiece(std::string_view(text).substr(at, piece));
    reader->Finish();
    return reader;
}

} // namespace

TEST_F(CSVReaderTest, AStreamedFileCountsAsTheWholeFileDoes) {
    const std::string cases[] = {
        "",
        kHeader,
        File(11, true),
        File(10, true, "\r\n"),
        File(12, false, "\n\r"),
        File(10, true) + "\n\n,skipped\n\n\n\n\n",
        // A leading comma ends an empty first field only when an even number of quotes follows it.
        File(10, true) + ",\"a\",\"b\"\n",
        File(10, true) + ",\"a\n",
        "\xEF\xBB\xBF" + File(7, true, "\r"),
    };
    for (const std::string& text : cases) {
        WriteQuizFile(text); // stages are read through the resources, as in the page
        const CSVReader whole("Data/quizzes");
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, text.size() + 1}) {
            SCOPED_TRACE(testing::PrintToString(text) + " in pieces of " + std::to_string(piece));
            const auto streamed = Streamed(text, piece);
            ASSERT_EQ(streamed->Failure(), nullptr);
            EXPECT_FALSE(streamed->Counting());
            EXPECT_EQ(streamed->TotalStage(), whole.TotalStage());
            for (int stage = 0; stage <= whole.TotalStage(); ++stage) {
                EXPECT_TRUE(streamed->StageReady(stage));
                EXPECT_EQ(Questions(streamed->Read(stage)), Questions(whole.Read(stage))) << stage;
            }
        }
    }
}

TEST_F(CSVReaderTest, AStreamedFileGrowsAStageOnceTheNextHasBegun) {
    const std::string text = File(12, false);
    WriteQuizFile(text);
    auto reader = CSVReader::Streamed("Data/quizzes");
    const auto upTo = [&text](int lines) {
        std::size_t at = 0;
        for (int i = 0; i < lines; ++i)
            at = text.find('\n', at) + 1;
        return at;
    };
    // The header and five quizzes: stage 1 has not begun, so stage 0 may still be growing.
    reader->AddPiece(std::string_view(text).substr(0, upTo(6)));
    EXPECT_TRUE(reader->Counting());
    EXPECT_EQ(reader->TotalStage(), 0);
    EXPECT_FALSE(reader->StageReady(0));
    reader->AddPiece(std::string_view(text).substr(upTo(6), upTo(7) - upTo(6)));
    EXPECT_EQ(reader->TotalStage(), 1);
    EXPECT_TRUE(reader->StageReady(0));
    EXPECT_FALSE(reader->StageReady(1));
    EXPECT_EQ(Questions(reader->Read(0)), (std::vector<std::string>{"q1", "q2", "q3", "q4", "q5"}));
    reader->AddPiece(std::string_view(text).substr(upTo(7)));
    EXPECT_EQ(reader->TotalStage(), 2);
    EXPECT_FALSE(reader->StageReady(2));
    reader->Finish();
    EXPECT_EQ(reader->TotalStage(), 3);
    EXPECT_EQ(Questions(reader->Read(2)), (std::vector<std::string>{"q11", "q12"}));
}

TEST_F(CSVReaderTest, AStreamedFileThatFailsFailsTheInstance) {
    // Markup is refused at its first line, before the rest has come.
    auto page = CSVReader::Streamed("Data/quizzes");
    page->AddPiece("<!DOCTYPE html>\n<html>");
    ASSERT_NE(page->Failure(), nullptr);
    EXPECT_EQ(page->Failure()->GetKind(), QuizFileError::Kind::NOT_QUIZZES);
    EXPECT_FALSE(page->Counting());
    EXPECT_FALSE(page->StageReady(0));
    // A download that breaks off: what was counted goes, and the instance says why.
    auto broken = CSVReader::Streamed("Data/quizzes");
    broken->AddPiece(File(12, true));
    broken->Fail(QuizFileError::Missing("Data/quizzes"));
    broken->Finish(); // too late: nothing changes
    EXPECT_EQ(broken->TotalStage(), 0);
    CSVReader::Adopt(std::move(broken));
    EXPECT_THROW(CSVReader::Instance(), QuizFileError);
}
