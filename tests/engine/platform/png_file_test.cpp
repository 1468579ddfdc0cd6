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

/// A 24-bit BMP header (no pixels follow) claiming a picture of width x height.
std::string BmpHeaderClaiming(std::int32_t width, std::int32_t height) {
    std::string bytes = "BM";
    const auto add = [&bytes](std::uint32_t value, int size) {
        for (int byte = 0; byte < size; ++byte) {
            bytes += static_cast<char>((value >> (8 * byte)) & 0xff);
        }
    };
    add(54, 4); // file size, as far as the header goes
    add(0, 4);  // reserved
    add(54, 4); // where the pixels start
    add(40, 4); // info header size
    add(static_cast<std::uint32_t>(width), 4);
    add(static_cast<std::uint32_t>(height), 4);
    add(1, 2);  // planes
    add(24, 2); // bits per pixel
    add(0, 4);  // no compression
    add(0, 4 * 5);
    return bytes;
}

// Only a PNG's header is checked before decoding, so nothing else is decoded: a BMP header
// claiming gigabytes once made the decoder try to allocate them.
TEST(PngFile, AFileThatIsNoPngIsRefusedBeforeDecoding) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"huge.bmp", BmpHeaderClaiming(60000, 60000)},
        {"tiny.bmp", BmpHeaderClaiming(1, 1) + std::string("\0\0\xff\0", 4)},
        {"picture.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60000\" height=\"60000\"/>"},
        {"short.png", "\x89PNG"},
        {"empty.png", ""},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = folder.Write(name, bytes).string();
        testing::internal::CaptureStderr();
        Image image;
        EXPECT_FALSE(LoadPng(path, image)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quillowby: cannot read " + path + ": it is not a PNG picture\n");
        EXPECT_TRUE(image.rgba.empty()) << name;
    }
}

TEST(PngFile, AMissingFileIsRefusedWithAReason) {
    TempFolder folder;
    const std::string path = folder.File("missing.png");
    testing::internal::CaptureStderr();
    Image image;
    EXPECT_FALSE(LoadPng(path, image));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillowby: cannot read " + path + ": it cannot be opened\n");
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
