/*
 * Checks that a table built from a CSV file gives numbers by cell index, and answers a missing
 * file or an unusable cell with an empty optional, so the caller can keep its default.
 */
#include "engine/data/parameter_table.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ParameterTable, AMissingTableLeavesEveryDefaultSilently) {
    TempFolder folder;
    testing::internal::CaptureStderr();
    const ParameterTable table(folder.path / "Missing.csv");
    EXPECT_FALSE(table.Number(0).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ParameterTable, NumbersAreReadByCellAndABadCellIsReportedOnceHoweverOftenRead) {
    TempFolder folder;
    const auto path = folder.Write("Param.csv", "Speed,Name,Gravity\nfloat,string,float\n150,fast,-7\n");
    const ParameterTable table(path);
    EXPECT_EQ(table.Number(0), 150.0f);
    EXPECT_EQ(table.Number(2), -7.0f);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.Number(1).has_value());
    // A second table over the same file reads the same bad cell, so the single report has to hold
    // across table objects.
    EXPECT_FALSE(ParameterTable(path).Number(1).has_value());
    EXPECT_FALSE(table.Number(5).has_value());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("cell 1"), said.rfind("cell 1")) << said;
    EXPECT_NE(said.find("cell 5"), std::string::npos) << said;
}

} // namespace
