#include "engine/platform/png_file.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

/// A whole PNG of two pixels, (10, 20, 30) and (40, 50, 60), without alpha: its IDAT chunk's
/// length is at byte 33, its IEND chunk the last 12 bytes.
std::string TwoPixelRgbPng() {
    return std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
                       "\x00\x00\x01\x08\x02"
                       "\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xe0\x12\x91"
                       "\xd3\x30\xb2\x01\x00"
                       "\x02\x37\x00\xd3\x5b\x56\x51\xd8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                       72);
}

TEST(PngFile, APictureCutShortIsRefusedBeforeDecoding) {
    std::string lengthPastTheEnd = TwoPixelRgbPng();
    lengthPastTheEnd[34] = '\xcb'; // the IDAT chunk claims 13 MB
    const std::string cases[] = {TwoPixelRgbPng().substr(0, 60), TwoPixelRgbPng().substr(0, 45),
                                 lengthPastTheEnd};
    TempFolder folder;
    for (const std::string& bytes : cases) {
        const std::string path = folder.Write("cut.png", bytes).string();
        testing::internal::CaptureStderr();
        Image image;
        EXPECT_FALSE(LoadPng(path, image)) << bytes.size();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quillowby: cannot read " + path +
                      ": it is cut short: a part of it runs past the end of the file\n");
    }
    Image whole;
    EXPECT_TRUE(LoadPng(folder.Write("whole.png", TwoPixelRgbPng() + "trailing bytes").string(), whole))
        << "what follows the closing chunk is not read";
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
    bytes.append(4 * 5, '\0'); // image size, resolution and palette: all left to the reader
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

TEST(PngFile, PalettePicturesAndPicturesWithoutAlphaReadAsRgba) {
    // Two pixels each: a palette of red and half-transparent blue, and plain RGB colours.
    const std::string palette(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08"
        "\x03"
        "\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\xff\x00\x00\x00\x00\xff\x6c\xa1\xfd\x8e"
        "\x00"
        "\x00\x00\x02\x74\x52\x4e\x53\xff\x80\x08\x0f\xb3\x6a\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60"
        "\x60"
        "\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        100);
    const std::string rgb = TwoPixelRgbPng();
    const struct {
        const std::string& bytes;
        std::vector<std::uint8_t> rgba;
    } cases[] = {{palette, {255, 0, 0, 255, 0, 0, 255, 128}}, {rgb, {10, 20, 30, 255, 40, 50, 60, 255}}};
    TempFolder folder;
    for (const auto& [bytes, rgba] : cases) {
        Image image;
        ASSERT_TRUE(LoadPng(folder.Write("picture.png", bytes).string(), image));
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.rgba, rgba);
    }
}

} // namespace
