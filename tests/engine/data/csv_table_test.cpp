/*
 * Checks what a CsvTable makes of a file: a test writes text or raw bytes into a temporary folder,
 * constructs the table from the path and compares types, counts and cells with those expected. The
 * first line of such a file holds names, the second a type word for each column, and data starts
 * on the third. Reading happens in the constructor, so a test that looks at the messages starts
 * capturing stderr before it makes the table.
 */
#include "csv_test_cells.hpp"
#include "engine/data/csv_table.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it stands outside
// the unnamed namespace, beside CsvCell.
void PrintTo(const CsvCell& cell, std::ostream* out) {
    if (cell.type == kCsvTypeFloat) {
        *out << "float " << cell.value;
    } else {
        *out << "string \"" << cell.text << "\" (value " << cell.value << ", type " << cell.type << ")";
    }
}

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr std::int32_t S = kCsvTypeString;
constexpr std::int32_t F = kCsvTypeFloat;
constexpr std::int32_t None = kCsvTypeNone;

// Differs from Number(0.0f) in its type alone, which is how a caller tells a bad number from a
// real 0.
const CsvCell kBlank{"", 0.0f, kCsvTypeNone};

struct ReadCase {
    const char* name;
    std::string file;
    std::vector<std::int32_t> columnTypes;
    std::int32_t rowCount;
    std::vector<CsvCell> cells;
};

void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.name;
}

// clang-format off
const ReadCase kReadCases[] = {
    {"ThreeFloatColumnsWithNewline", "X,Y,Z\nfloat,float,float\n1.5,2,-3\n", {F, F, F}, 1,
     {Number(1.5f), Number(2.0f), Number(-3.0f)}},
    {"LastLineWithoutNewlineIsReadButNotCounted", "X,Y,Z\nfloat,float,float\n1.5,2,-3", {F, F, F}, 0,
     {Number(1.5f), Number(2.0f), Number(-3.0f)}},
    {"TextAndNumberColumns", "Name,Size\nstring,float\nbird,12.5\ncat,3\n", {S, F}, 2,
     {Text("bird"), Number(12.5f), Text("cat"), Number(3.0f)}},
    {"BlanksBeforeAFieldAreDroppedAndAfterItKept", "Name,Size\nstring,float\n  bird  , \t 12.5 \n\tcat\t,3\n",
     {S, F}, 2, {Text("bird  "), Number(12.5f), Text("cat\t"), Number(3.0f)}},
    {"BlanksBeforeTypeWordsAreSkipped", "A,B\n  float,\tstring\n1,x\n", {F, S}, 1,
     {Number(1.0f), Text("x")}},
    {"CrLfLinesReadLikeLfLines", "Name,Size\r\nstring,float\r\nbird,1.5\r\ncat,2\r\n", {S, F}, 2,
     {Text("bird"), Number(1.5f), Text("cat"), Number(2.0f)}},
    {"CrLfFileWithoutFinalNewline", "Name\r\nstring\r\nbird\r\nhen\r", {S}, 1, {Text("bird"), Text("hen")}},
    {"CarriageReturnInsideALineIsABlankBeforeAField", "A,B\nstring,string\n\rx,\ry\n", {S, S}, 1,
     {Text("x"), Text("y")}},
    {"BlankLineCountsAsARow", "V\nfloat\n1\n\n2\n", {F}, 3, {Number(1.0f), Number(2.0f)}},
    {"EmptyFile", "", {}, 0, {}},
    {"OnlyTheNamesLine", "A,B,C", {}, 0, {}},
    {"OnlyTheNamesLineWithNewline", "A,B,C\n", {}, 0, {}},
    {"TypeRowWithoutNewlineIsTruncated", "A,B\nfloat,float", {}, 0, {}},
    {"TypeRowEndingInSeparatorIsTruncated", "A,B\nfloat,float,", {}, 0, {}},
    {"EmptyTypeRowMakesNoColumns", "A\n\n1,2\n", {}, 1, {}},
    {"UnknownTypeWordLeavesItsColumnBlankAndTheOthersInPlace", "A,B,C\nfloat,flaot,string\n1,2,x\n3,4,y\n",
     {F, None, S}, 2, {Number(1.0f), kBlank, Text("x"), Number(3.0f), kBlank, Text("y")}},
    {"TypeWordsAreCaseSensitive", "A,B\nFloat,float\n1,2\n", {None, F}, 1, {kBlank, Number(2.0f)}},
    {"TypeWordMustBeTheWholeField", "A,B\nfloat ,float\n1,2\n", {None, F}, 1, {kBlank, Number(2.0f)}},
    {"FieldsBeyondTheTypedColumnsAreDropped", "A\nfloat\n1,2,3\n4\n", {F}, 2, {Number(1.0f), Number(4.0f)}},
    {"EmptyFieldJoinsTheNextField", "A,B\nstring,string\nx,,y\n", {S, S}, 1, {Text("x"), Text(",y")}},
    {"TrailingSeparatorMakesNoField", "A,B\nfloat,float\n1,2,\n", {F, F}, 1, {Number(1.0f), Number(2.0f)}},
    {"FieldsWithoutANumberReadAsBlankAndNumbersStopAtTheFirstForeignCharacter",
     "A,B,C,D\nfloat,float,float,float\nabc,12abc,-,1.2.3\n", {F, F, F, F}, 1,
     {kBlank, Number(12.0f), kBlank, Number(1.2f)}},
    {"SignsExponentsAndLeadingPoints", "A,B,C,D,E\nfloat,float,float,float,float\n-2.5e3,+4,1E-2,.5,-0.25\n",
     {F, F, F, F, F}, 1, {Number(-2500.0f), Number(4.0f), Number(0.01f), Number(0.5f), Number(-0.25f)}},
    {"NumberTooLargeForAFloatReadsAsBlank", "A\nfloat\n1e50\n", {F}, 1, {kBlank}},
    {"LargestFloatIsANumber", "A\nfloat\n3.4e38\n", {F}, 1, {Number(3.4e38f)}},
    {"NulBytesStayInTextFields", std::string("A\nstring\nx\0y\n", 13), {S}, 1,
     {Text(std::string("x\0y", 3))}},
};
// clang-format on

class CsvTableReading : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvTableReading, ReadsTypesCountsAndCells) {
    const ReadCase& readCase = GetParam();
    const TempFolder folder;
    const CsvTable table(folder.Write("table.csv", readCase.file));

    EXPECT_THAT(table.columnTypes, ElementsAreArray(readCase.columnTypes));
    EXPECT_EQ(table.columnCount, static_cast<std::int32_t>(readCase.columnTypes.size()));
    EXPECT_EQ(table.rowCount, readCase.rowCount);
    EXPECT_THAT(table.cells, ElementsAreArray(readCase.cells));
}

// The last argument names each test after its case. GoogleTest takes only letters, digits and
// underscores there and wants each name once, so a new case needs a fresh name of that kind.
INSTANTIATE_TEST_SUITE_P(Files, CsvTableReading, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             return std::string(param.param.name);
                         });

void ExpectEmpty(const CsvTable& table) {
    EXPECT_THAT(table.cells, IsEmpty());
    EXPECT_THAT(table.columnTypes, IsEmpty());
    EXPECT_EQ(table.columnCount, 0);
    EXPECT_EQ(table.rowCount, 0);
}

TEST(CsvTable, MissingFileGivesAnEmptyTableSilently) {
    const TempFolder folder;
    testing::internal::CaptureStderr();
    const CsvTable table(folder.path / "absent.csv");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());
    ExpectEmpty(table);
}

// On POSIX systems a folder can often be opened for reading and only the reads fail, so a
// successful open does not prove there is a file to parse.
TEST(CsvTable, FolderInPlaceOfAFileGivesAnEmptyTable) {
    const TempFolder folder;
    ExpectEmpty(CsvTable(folder.path));
}

TEST(CsvTable, UnknownTypeWordIsReportedOnceNamingTheFile) {
    const TempFolder folder;
    const auto path = folder.Write("weapons.csv", "A,B,C\nflaot,string,Float\nx,y,z\n");
    testing::internal::CaptureStderr();
    const CsvTable table(path);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_THAT(message, testing::HasSubstr("weapons.csv"));
    EXPECT_THAT(message, testing::HasSubstr("\"flaot\""));
    EXPECT_THAT(message, testing::HasSubstr("\"Float\""));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_THAT(table.cells, ElementsAreArray({kBlank, Text("y"), kBlank}));
}

TEST(CsvTable, RecognisedTypeRowPrintsNothing) {
    const TempFolder folder;
    // The lines end in CR LF: if the CR stayed on the last type word, it would read as an unknown
    // type and be reported.
    const auto path = folder.Write("good.csv", "A,B\r\nstring,float\r\nx,1\r\n");
    testing::internal::CaptureStderr();
    const CsvTable table(path);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());
}

TEST(CsvTable, CellIsFoundByRowTimesColumnCountPlusColumn) {
    const TempFolder folder;
    const CsvTable table(folder.Write("list.csv", "Name,Size\nstring,float\nbird,1\ncat,2\nhen,3\n"));

    // With two columns, row 1 column 0 is index 1 * 2 + 0 = 2, the third cell, and row 2 column 1
    // is index 5. CellAt takes the index itself: 3 is row 1, column 1.
    EXPECT_EQ(table.Cell(1, 0), Text("cat"));
    EXPECT_EQ(table.Cell(2, 1), Number(3.0f));
    EXPECT_EQ(table.CellAt(3), Number(2.0f));
}

TEST(CsvTable, CellOutsideTheTableReadsAsBlank) {
    const TempFolder folder;
    const CsvTable table(folder.Write("list.csv", "Name,Size\nstring,float\nbird,1\n"));
    const CsvCell blank{};

    // The one row fills indexes 0 and 1. Cell(1, 0), Cell(0, 2) and CellAt(2) come to index 2,
    // just past the end; Cell(-1, 0) and Cell(0, -1) come to -2 and -1. The absent file's table
    // has no cells, so even index 0 is outside.
    EXPECT_EQ(table.Cell(1, 0), blank);
    EXPECT_EQ(table.Cell(0, 2), blank);
    EXPECT_EQ(table.Cell(-1, 0), blank);
    EXPECT_EQ(table.Cell(0, -1), blank);
    EXPECT_EQ(table.CellAt(2), blank);
    EXPECT_EQ(CsvTable(folder.path / "absent.csv").Cell(0, 0), blank);
}

TEST(CsvTable, HugeLineIsReadWhole) {
    // A single field of 1048576 characters: a reader with a line buffer of fixed size would cut it
    // or split it into two lines.
    const std::string longText(1 << 20, 'q');
    const TempFolder folder;
    const CsvTable table(folder.Write("long.csv", "Name,Size\nstring,float\n" + longText + ",7\n"));

    EXPECT_THAT(table.cells, ElementsAreArray({Text(longText), Number(7.0f)}));
}

// Whatever the bytes, the table holds only well-formed cells and agrees with itself.
void ExpectConsistent(const CsvTable& table) {
    EXPECT_EQ(table.columnCount, static_cast<std::int32_t>(table.columnTypes.size()));
    EXPECT_GE(table.rowCount, 0);
    for (const CsvCell& cell : table.cells) {
        if (cell.type == kCsvTypeFloat) {
            EXPECT_TRUE(cell.text.empty());
        } else if (cell.type == kCsvTypeString) {
            EXPECT_EQ(cell.value, 0.0f);
        } else {
            // A bad number in a float column ends up here as well, since it also reads as a blank
            // cell.
            EXPECT_EQ(cell, kBlank) << "a column of unknown type holds only blank cells";
        }
    }
}

TEST(CsvTable, BinaryGarbageNeverBreaksTheReader) {
    const TempFolder folder;
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const std::size_t size : {1u, 2u, 7u, 64u, 1000u, 100000u}) {
        std::string garbage(size, '\0');
        for (char& character : garbage) {
            character = static_cast<char>(byte(random));
        }
        // Raw garbage seldom gives a known type word, so its cells would hardly be read; behind a
        // valid head the same bytes reach the text and number columns.
        for (const std::string& file : {garbage, "A,B\nstring,float\n" + garbage}) {
            testing::internal::CaptureStderr();
            ExpectConsistent(CsvTable(folder.Write("garbage.csv", file)));
            const std::string message = testing::internal::GetCapturedStderr();
            EXPECT_LE(std::count(message.begin(), message.end(), '\n'), 1);
        }
    }
}

TEST(CsvTable, GarbageTypeWordIsQuotedInPrintableForm) {
    const TempFolder folder;
    // Three bytes that are not printable ASCII, each shown as a question mark, then 200 letters.
    // The size limit below keeps a long word from filling the log.
    const auto path = folder.Write("bad.csv", std::string("A\n\x01\x7f\xff") + std::string(200, 'w') + "\n");
    testing::internal::CaptureStderr();
    const CsvTable table(path);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_THAT(message, testing::HasSubstr("\"???www"));
    EXPECT_LT(message.size(), 300u);
}

struct BadNumber {
    const char* name;
    std::string field;
};

void PrintTo(const BadNumber& bad, std::ostream* out) {
    *out << bad.name;
}

// The C library's strtof accepts nan and inf as numbers, so parsing without an error is not enough
// to make a value good. 1e39 is past the largest float, about 3.4e38. The last entry needs its
// length of 8, as a string built from the literal alone would end at the NUL byte.
const BadNumber kBadNumbers[] = {
    {"Word", "abc"},
    {"NotANumber", "nan"},
    {"Infinity", "inf"},
    {"NegativeInfinity", "-inf"},
    {"TooLargeForAFloat", "1e39"},
    {"TooLargeNegative", "-1e39"},
    {"LoneSign", "-"},
    // The format has no empty fields: the separator after an empty field starts the next one.
    {"EmptyField", ""},
    {"HugeWord", std::string(20 << 20, 'w')},
    {"BinaryBytes", std::string("\x01\x7f\xff\x00\x1b[2J", 8)},
};

class CsvTableBadNumber : public testing::TestWithParam<BadNumber> {};

TEST_P(CsvTableBadNumber, IsReadAsBlankAndReportedInOneShortPrintableLineNamingFileLineAndColumn) {
    const TempFolder folder;
    const auto path = folder.Write("PlayerParam.csv", "A,B,C\nfloat,float,float\n1,2,3\n4," + GetParam().field + ",6\n");
    testing::internal::CaptureStderr();
    const CsvTable table(path);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(table.Cell(0, 0), Number(1.0f));
    EXPECT_EQ(table.Cell(1, 0), Number(4.0f));
    // Cell(1, 2) does not hold the 6 in each case: with the empty field, 4,,6 splits into 4 and
    // ",6", which is no number, and no third field is left.
    EXPECT_EQ(table.Cell(1, 1), kBlank) << "a bad number is no 0 that a caller could take for a value";
    EXPECT_THAT(message, testing::HasSubstr("PlayerParam.csv"));
    EXPECT_THAT(message, testing::HasSubstr("line 4, column 2"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(message.back(), '\n');
    // The path appears in the message and its length differs between machines, so it is added to
    // the limit; the word of 20 MiB has to be cut to fit.
    EXPECT_LT(message.size(), 200u + path.string().size());
    EXPECT_TRUE(std::all_of(message.begin(), message.end() - 1, [](char c) { return c >= ' ' && c <= '~'; }))
        << message;
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvTableBadNumber, testing::ValuesIn(kBadNumbers),
                         [](const testing::TestParamInfo<BadNumber>& param) {
                             return std::string(param.param.name);
                         });

TEST(CsvTable, FileFullOfBadNumbersMakesOneLineNamingTheFirst) {
    std::string file = "A,B\nfloat,float\n";
    for (int row = 0; row < 1000; ++row) {
        file += "x,y\n";
    }
    const TempFolder folder;
    const auto path = folder.Write("bad.csv", file);
    testing::internal::CaptureStderr();
    const CsvTable table(path);
    const std::string message = testing::internal::GetCapturedStderr();

    // 1000 rows of two bad fields make 2000; the first is quoted and the other 1999 are only
    // counted.
    EXPECT_THAT(message, testing::HasSubstr("line 3, column 1: \"x\""));
    EXPECT_THAT(message, testing::HasSubstr("1999 more"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    // A bad number still takes its cell, so the cells behind it keep their indexes.
    EXPECT_EQ(table.cells.size(), 2000u);
}

} // namespace
