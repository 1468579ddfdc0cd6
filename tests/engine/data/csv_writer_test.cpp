#include "csv_test_cells.hpp"
#include "engine/data/csv_table.hpp"
#include "engine/data/csv_writer.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

CsvWriter PositionLog(float x, float y, float z, float depthLevel, float logSpawn) {
    CsvWriter writer;
    for (const char* name : {"PosX", "PosY", "PosZ", "DepthLevel", "LogSpawn"}) {
        writer.AddColumn({kCsvTypeFloat, name});
    }
    for (const float value : {x, y, z, depthLevel, logSpawn}) {
        writer.AddCell(Number(value));
    }
    writer.CommitRow();
    return writer;
}

TEST(CsvWriter, PositionLogIsExactlyNamesTypesAndOneRow) {
    const TempFolder folder;
    const auto path = folder.path / "PlayerPosLog.csv";

    ASSERT_TRUE(PositionLog(-64.0f, 60.5f, 0.0f, 2.0f, 0.0f).Save(path));

    EXPECT_EQ(ReadWholeFile(path), "PosX,PosY,PosZ,DepthLevel,LogSpawn\n"
                                   "float,float,float,float,float\n"
                                   "-64,60.5,0,2,0\n");
}

TEST(CsvWriter, NumbersTakeTheStreamsDefaultSixDigitForm) {
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(PositionLog(10.123456f, 1234567.0f, 0.0001f, -3.0f, 1e-7f).Save(path));

    EXPECT_THAT(ReadWholeFile(path), testing::EndsWith("\n10.1235,1.23457e+06,0.0001,-3,1e-07\n"));
}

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
    EXPECT_THAT(table.cells, ElementsAre(Text("bird"), Number(1.5f), Text("cat"), Number(-2e-3f)));
}

TEST(CsvWriter, CellsOfAnUncommittedRowAreNotWritten) {
    CsvWriter writer;
    writer.AddColumn({kCsvTypeFloat, "V"});
    writer.AddCell(Number(1.0f));
    writer.CommitRow();
    writer.AddCell(Number(2.0f));
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(writer.Save(path));

    EXPECT_EQ(ReadWholeFile(path), "V\nfloat\n1\n");
}

TEST(CsvWriter, ShortLastRowEndsItsLine) {
    CsvWriter writer;
    for (const char* name : {"A", "B", "C"}) {
        writer.AddColumn({kCsvTypeFloat, name});
    }
    for (const float value : {1.0f, 2.0f, 3.0f, 4.0f}) {
        writer.AddCell(Number(value));
    }
    writer.CommitRow();
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(writer.Save(path));

    EXPECT_EQ(ReadWholeFile(path), "A,B,C\nfloat,float,float\n1,2,3\n4\n");
}

TEST(CsvWriter, CellsWithoutColumnsAreLeftOut) {
    CsvWriter writer;
    writer.AddCell(Number(1.0f));
    writer.CommitRow();
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(writer.Save(path));

    EXPECT_EQ(ReadWholeFile(path), "\n\n");
}

TEST(CsvWriter, ColumnOfUnknownTypeGetsEmptyFields) {
    CsvWriter writer;
    writer.AddColumn({kCsvTypeFloat, "A"});
    writer.AddColumn({7, "B"});
    writer.AddCell(Number(1.0f));
    writer.AddCell(Text("lost"));
    writer.CommitRow();
    const TempFolder folder;
    const auto path = folder.path / "log.csv";

    ASSERT_TRUE(writer.Save(path));

    EXPECT_EQ(ReadWholeFile(path), "A,B\nfloat,\n1,\n");
}

TEST(CsvWriter, SaveReplacesThePreviousFileAndLeavesNoTemporaryFile) {
    const TempFolder folder;
    const auto path = folder.Write("PlayerPosLog.csv", "old contents that are longer than the new ones\n");

    ASSERT_TRUE(PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path));

    EXPECT_EQ(ReadWholeFile(path),
              "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n1,2,3,0,0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(CsvWriter, FailedSaveInAnUnwritableFolderKeepsThePreviousFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    }
    const TempFolder folder;
    const std::string previous = "PosX\nfloat\n5\n";
    const auto path = folder.Write("PlayerPosLog.csv", previous);
    std::filesystem::permissions(folder.path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    testing::internal::CaptureStderr();
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path);
    const std::string message = testing::internal::GetCapturedStderr();
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);

    EXPECT_FALSE(saved);
    EXPECT_THAT(message, testing::HasSubstr("PlayerPosLog.csv"));
    EXPECT_EQ(ReadWholeFile(path), previous);
}

// The temporary file is made to point at a device that is always full, as a full disk would be.
TEST(CsvWriter, FailedSaveOnAFullDiskKeepsThePreviousFile) {
    const std::filesystem::path fullDevice = "/dev/full";
    if (!std::filesystem::exists(fullDevice)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const TempFolder folder;
    const std::string previous = "PosX\nfloat\n5\n";
    const auto path = folder.Write("PlayerPosLog.csv", previous);
    std::filesystem::create_symlink(fullDevice, folder.path / "PlayerPosLog.csv.tmp");

    testing::internal::CaptureStderr();
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(path);
    testing::internal::GetCapturedStderr();

    EXPECT_FALSE(saved);
    // Renamed into place, the link would make the read below endless.
    ASSERT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadWholeFile(path), previous);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(folder.path / "PlayerPosLog.csv.tmp")));
}

TEST(CsvWriter, SaveIntoAMissingFolderFailsAndCreatesNothing) {
    const TempFolder folder;
    testing::internal::CaptureStderr();
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save(folder.path / "absent" / "log.csv");
    testing::internal::GetCapturedStderr();

    EXPECT_FALSE(saved);
    EXPECT_THAT(
        std::vector<std::filesystem::directory_entry>(std::filesystem::directory_iterator(folder.path), {}),
        IsEmpty());
}

TEST(CsvWriter, SaveWithoutAPathWritesThePlayerPositionLogUnderTheWorkingFolder) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.path / "Resource/CSV/ParamData");
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const bool saved = PositionLog(1.0f, 2.0f, 3.0f, 0.0f, 0.0f).Save();
    std::filesystem::current_path(previousFolder);

    EXPECT_TRUE(saved);
    EXPECT_EQ(CsvTable(folder.path / "Resource/CSV/ParamData/PlayerPosLog.csv").cells.size(), 5u);
}

} // namespace
