/*
 * Checks the files that a CsvWriter saves, byte for byte, and what becomes of the previous file
 * when saving fails. A test describes columns and cells, commits rows, calls Save and then reads
 * the result back; WriterFor and PositionLog build such writers. The failures are real ones, made
 * with folder permissions, a file size limit and a missing folder, or come from numbers that are
 * not finite. The size limit, signal handler, working folder and stderr belong to the whole
 * process, so a test puts them back before it checks the result, or later tests would run under
 * them.
 */
#include "csv_test_cells.hpp"
#include "engine/data/csv_table.hpp"
#include "engine/data/csv_writer.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What a writer is given, and the exact text it saves.
struct WrittenFile {
    std::string what;
    std::vector<CsvColumn> columns;
    // An inner list is what one CommitRow call closes, not necessarily one line: four cells
    // committed together under three columns come out as 1,2,3 and then 4.
    std::vector<std::vector<CsvCell>> committedRows;
    std::vector<CsvCell> uncommittedCells;
    std::string text;
};

void PrintTo(const WrittenFile& file, std::ostream* out) { *out << file.what; }

/// A writer with the file's columns and cells, its rows committed as they are listed.
CsvWriter WriterFor(const WrittenFile& file) {
    CsvWriter writer;
    for (const CsvColumn& column : file.columns) {
        writer.AddColumn(column);
    }
    for (const auto& row : file.committedRows) {
        for (const CsvCell& cell : row) {
            writer.AddCell(cell);
        }
        writer.CommitRow();
    }
    for (const CsvCell& cell : file.uncommittedCells) {
        writer.AddCell(cell);
    }
    return writer;
}

std::vector<CsvColumn> FloatColumns(std::initializer_list<const char*> names) {
    std::vector<CsvColumn> columns;
    for (const char* name : names) {
        columns.push_back({kCsvTypeFloat, name});
    }
    return columns;
}

std::vector<CsvColumn> PositionLogColumns() { return FloatColumns({"PosX", "PosY", "PosZ", "DepthLevel", "LogSpawn"}); }

/// The names line and the type line of the position log.
const std::string kPositionLogHead = "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n";

CsvWriter PositionLog(float x, float y, float z, float depthLevel, float logSpawn) {
    // The empty name and expected text are never read: WriterFor uses only the columns and cells.
    return WriterFor({"", PositionLogColumns(),
                      {{Number(x), Number(y), Number(z), Number(depthLevel), Number(logSpawn)}}, {}, ""});
}

// The texts fix the format to the byte. Numbers keep six significant digits, so 10.123456 becomes
// 10.1235 and loses its tail. With no columns the names line and type line are still written,
// empty, and nothing else. A column of unknown type, here 7, gets an empty type word and empty
// fields but keeps its commas, so its neighbours stay in place.
std::vector<WrittenFile> WrittenFiles() {
    return {
        {"PositionLogIsExactlyNamesTypesAndOneRow",
         PositionLogColumns(),
         {{Number(-64.0f), Number(60.5f), Number(0.0f), Number(2.0f), Number(0.0f)}},
         {},
         kPositionLogHead + "-64,60.5,0,2,0\n"},
        {"NumbersTakeTheStreamsDefaultSixDigitForm",
         PositionLogColumns(),
         {{Number(10.123456f), Number(1234567.0f), Number(0.0001f), Number(-3.0f), Number(1e-7f)}},
         {},
         kPositionLogHead + "10.1235,1.23457e+06,0.0001,-3,1e-07\n"},
        {"CellsOfAnUncommittedRowAreNotWritten", FloatColumns({"V"}), {{Number(1.0f)}}, {Number(2.0f)},
         "V\nfloat\n1\n"},
        {"ShortLastRowEndsItsLine",
         FloatColumns({"A", "B", "C"}),
         {{Number(1.0f), Number(2.0f), Number(3.0f), Number(4.0f)}},
         {},
         "A,B,C\nfloat,float,float\n1,2,3\n4\n"},
        {"CellsWithoutColumnsAreLeftOut", {}, {{Number(1.0f)}}, {}, "\n\n"},
        {"ColumnOfUnknownTypeGetsEmptyFields",
         {{kCsvTypeFloat, "A"}, {7, "B"}},
         {{Number(1.0f), Text("lost")}},
         {},
         "A,B\nfloat,\n1,\n"},
    };
}

class CsvWriterSaving : public testing::TestWithParam<WrittenFile> {};

TEST_P(CsvWriterSaving, WritesNamesTypesAndCommittedCellsExactly) {
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(WriterFor(GetParam()).Save(path));

    EXPECT_EQ(ReadWholeFile(path), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, CsvWriterSaving, testing::ValuesIn(WrittenFiles()),
                         [](const testing::TestParamInfo<WrittenFile>& written) { return written.param.what; });

TEST(CsvWriter, SavedFileReadsBackCellForCell) {
    CsvWriter writer;
    writer.AddColumn({kCsvTypeString, "Name"});
    writer.AddColumn({kCsvTypeFloat, "Size"});
    for (const auto& [name, size] :
         std::vector<std::pair<std::string, float>>{{"bird", 1.5f}, {"cat", -2e-3f}}) {
        writer.AddCell(Text(name));
        writer.AddCell(Number(size));
        writer.CommitRow();
    }
    const TempFolder folder;
    const auto path = folder.path / "list.csv";
    ASSERT_TRUE(writer.Save(path));

    const CsvTable table(path);
    EXPECT_THAT(table.columnTypes, ElementsAre(kCsvTypeString, kCsvTypeFloat));
    EXPECT_EQ(table.rowCount, 2);
    // Both sizes fit in six significant digits and so come back as the very same float; 10.123456
    // would not.
    EXPECT_THAT(table.cells, ElementsAre(Text("bird"), Number(1.5f), Text("cat"), Number(-2e-3f)));
}

TEST(CsvWriter, SaveReplacesThePreviousFileAndLeavesNoTemporaryFile) {
    const TempFolder folder;
    const auto path = folder.Write("PlayerPosLog.csv", "old contents that are longer than the new ones\n");

    ASSERT_TRUE(PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path));

    EXPECT_EQ(ReadWholeFile(path), kPositionLogHead + "1,2,3,0,0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(CsvWriter, FailedSaveInAnUnwritableFolderKeepsThePreviousFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    }
    const TempFolder folder;
    const std::string previous = "PosX\nfloat\n5\n";
    const auto path = folder.Write("PlayerPosLog.csv", previous);
    // Without write permission no file can be created, renamed or removed in the folder, though
    // the existing log could still be opened and overwritten. Save must fail all the same, not
    // fall back to writing in place.
    std::filesystem::permissions(folder.path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    testing::internal::CaptureStderr();
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path);
    const std::string message = testing::internal::GetCapturedStderr();
    // Write permission comes back before the checks, as nothing in the folder could be deleted
    // without it.
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);

    EXPECT_FALSE(saved);
    EXPECT_THAT(message, testing::HasSubstr("PlayerPosLog.csv"));
    EXPECT_THAT(message, testing::HasSubstr("Permission denied"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(ReadWholeFile(path), previous);
}

/// The files the folder holds, by name.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    // Directory iteration has no fixed order, so a list of more than one name would have to be
    // sorted before it is compared.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A file size limit makes every write past its first bytes fail, as a full disk does.
TEST(CsvWriter, FailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    const TempFolder folder;
    const std::string previous = "PosX\nfloat\n5\n";
    const auto path = folder.Write("PlayerPosLog.csv", previous);
    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write itself fails with an error that Save can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit smallLimit = previousLimit;
    // Only the soft limit drops, as an ordinary process can raise it again up to the hard limit.
    // The log needs 75 bytes, so 16 stop it inside the names line.
    smallLimit.rlim_cur = 16;

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path);
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);
    // Where stderr is itself a file, the message fell under the limit too and left the stream
    // failed for the tests that follow.
    std::cerr.clear();

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile(path), previous);
    EXPECT_THAT(FileNames(folder.path), ElementsAre("PlayerPosLog.csv"));
}

TEST(CsvWriter, LeftoverTemporaryLinkIsNeverWrittenThrough) {
    const TempFolder folder;
    const std::string precious = "someone else's file\n";
    const auto target = folder.Write("precious.txt", precious);
    const auto path = folder.Write("PlayerPosLog.csv", "PosX\nfloat\n5\n");
    // Opening this link for writing would empty or overwrite precious.txt.
    std::filesystem::create_symlink(target, folder.path / "PlayerPosLog.csv.tmp");

    ASSERT_TRUE(PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path));

    EXPECT_EQ(ReadWholeFile(target), precious);
    // Renaming moves a link itself, not its target: had the leftover link been moved into place,
    // the log would now be a link to the other file.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadWholeFile(path), kPositionLogHead + "1,2,3,0,0\n");
}

TEST(CsvWriter, LinkInPlaceOfTheFileIsReplacedNotWrittenThrough) {
    const TempFolder folder;
    const std::string precious = "someone else's file\n";
    const auto target = folder.Write("precious.txt", precious);
    const auto path = folder.path / "PlayerPosLog.csv";
    std::filesystem::create_symlink(target, path);

    // Opening the path for writing would follow the link into precious.txt; replacing the folder
    // entry leaves that file alone.
    ASSERT_TRUE(PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path));

    EXPECT_EQ(ReadWholeFile(target), precious);
    EXPECT_EQ(ReadWholeFile(path), kPositionLogHead + "1,2,3,0,0\n");
}

TEST(CsvWriter, NumberThatIsNotFiniteIsNeverWrittenAndThePreviousFileStays) {
    // Streams print these as nan or inf, with or without a sign, and the reader takes such words
    // for bad numbers. One bad cell of five is enough to refuse the whole file, so no half-valid
    // row replaces the old log.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        const TempFolder folder;
        const std::string previous = kPositionLogHead + "-64,50,0,0,1\n";
        const auto path = folder.Write("PlayerPosLog.csv", previous);

        testing::internal::CaptureStderr();
        const bool saved = PositionLog(-64.0f, bad, 0.0f, 0.0f, 1.0f).Save(path);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(saved) << bad;
        EXPECT_EQ(ReadWholeFile(path), previous) << bad;
        EXPECT_THAT(FileNames(folder.path), ElementsAre("PlayerPosLog.csv"));
        EXPECT_THAT(message, testing::HasSubstr("not finite"));
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

TEST(CsvWriter, NotFiniteValueOfATextCellIsNoNumberAndIsNotRefused) {
    CsvWriter writer;
    writer.AddColumn({kCsvTypeString, "Name"});
    // For a text column only the text goes into the file, so the infinite value is never printed
    // and the save goes through.
    writer.AddCell(CsvCell{"bird", std::numeric_limits<float>::infinity(), kCsvTypeString});
    writer.CommitRow();
    const TempFolder folder;
    const auto path = folder.path / "list.csv";

    ASSERT_TRUE(writer.Save(path));
    EXPECT_EQ(ReadWholeFile(path), "Name\nstring\nbird\n");
}

TEST(CsvWriter, SaveIntoAMissingFolderFailsAndCreatesNothing) {
    const TempFolder folder;
    testing::internal::CaptureStderr();
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(folder.path / "absent" / "log.csv");
    // Ends the capture; the text is not needed, but GoogleTest allows only one stderr capture at a
    // time, so one left open would break the next.
    testing::internal::GetCapturedStderr();

    EXPECT_FALSE(saved);
    EXPECT_THAT(
        std::vector<std::filesystem::directory_entry>(std::filesystem::directory_iterator(folder.path), {}),
        IsEmpty());
}

TEST(CsvWriter, SaveWithoutAPathWritesThePlayerPositionLogUnderTheWorkingFolder) {
    const TempFolder folder;
    // Save makes no folders, so the ones in its default path have to exist beforehand.
    std::filesystem::create_directories(folder.path / "Resource/CSV/ParamData");
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    // The default path is relative, so the working folder decides where the log goes.
    std::filesystem::current_path(folder.path);
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save();
    std::filesystem::current_path(previousFolder);

    EXPECT_TRUE(saved);
    EXPECT_EQ(CsvTable(folder.path / "Resource/CSV/ParamData/PlayerPosLog.csv").cells.size(), 5u);
}

} // namespace
