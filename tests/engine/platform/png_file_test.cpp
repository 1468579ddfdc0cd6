#include "engine/platform/png_file.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using Karst::Platform::Image;
using Karst::Platform::LoadPng;
using Karst::Platform::SavePng;

/// The first bytes of a PNG file up to the end of its header's width and height, nothing after.
std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xff);
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST(PngFile, APictureClaimingMoreThan8192PixelsOnASideIsRefusedBeforeDecoding) {
    TempFolder folder;
    const struct {
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {{60000, 60000}, {8193, 1}, {1, 8193}, {0xffffffff, 0xffffffff}};
    for (const auto& [width, height] : cases) {
        const std::string path = folder.Write("huge.png", PngHeaderClaiming(width, height)).string();
        testing::internal::CaptureStderr();
        Image image;
        EXPECT_FALSE(LoadPng(path, image));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quillowby: cannot read " + path + ": its header claims " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels, more than 8192 on a side\n");
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST(PngFile, APicture8192PixelsWideIsRead) {
    TempFolder folder;
    Image wide;
    wide.width = 8192;
    wide.height = 1;
    wide.rgba.assign(8192 * 4, 0x7f);
    const std::string path = folder.File("wide.png");
    ASSERT_TRUE(SavePng(wide, path));
    Image read;
    ASSERT_TRUE(LoadPng(path, read));
    EXPECT_EQ(read.width, 8192);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.rgba, wide.rgba);
}

} // namespace
