/*
 * Pins the size limit of ReadTextFile from both sides and the reasons it gives when it refuses a
 * path. The text comes back in an optional, while the reason goes into the string passed as second
 * argument.
 */
#include "engine/platform/text_file.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Karst::Platform::kTextFileLimit;
using Karst::Platform::ReadTextFile;

TEST(TextFile, AFileOfExactlyTheLimitIsReadWhole) {
    TempFolder folder;
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(folder.Write("ten.txt", "0123456789"), problem, 10);
    ASSERT_TRUE(text.has_value()) << problem;
    EXPECT_EQ(*text, "0123456789");
}

TEST(TextFile, AFileOneBytePastTheRealLimitIsRefused) {
    TempFolder folder;
    const std::string tooLong(kTextFileLimit + 1, 'x');
    std::string problem;
    EXPECT_FALSE(ReadTextFile(folder.Write("long.txt", tooLong), problem).has_value());
    EXPECT_EQ(problem, "is larger than 16777216 bytes");
}

TEST(TextFile, UnreadablePathsSayWhy) {
    TempFolder folder;
    // /dev/zero never ends, so the limit has to stop the reading itself; a reader that waited for
    // the end of the file would not return.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path / "absent.txt", "cannot be opened"},
        {folder.path, "is a folder"},
        {"/dev/zero", "is larger than 16777216 bytes"},
    };
    for (const auto& [path, told] : cases) {
        SCOPED_TRACE(path.string());
        std::string problem;
        EXPECT_FALSE(ReadTextFile(path, problem).has_value());
        EXPECT_EQ(problem, told);
    }
}

} // namespace
