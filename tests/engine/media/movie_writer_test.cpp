// The movie writer as its two callers meet it: the tests' small movies and the baker's AVI files,
// which must come out the same bytes on every run, with the quantiser and key-picture spacing
// asked for, and never half-written.
#include "engine/platform/movie_writer.hpp"
#include "movie_files.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Karst::Platform::Image;
using Karst::Platform::MovieCodec;
using Karst::Platform::MovieFormat;
using Karst::Platform::MovieWriter;

constexpr MovieFormat kSmall{64, 48, 30, MovieCodec::Mpeg4};

/// A grain that differs in every pixel and picture, so the quantiser has detail to keep or lose.
Pixel Grain(int picture, int x, int y) {
    const auto seed = static_cast<std::uint32_t>(picture * 7919 + y * 131 + x) * 2654435761u;
    return {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
            static_cast<std::uint8_t>(seed >> 8), 255};
}

/// A grey ground with a dark square gliding one pixel a picture: no picture is a cut.
Pixel GlidingSquare(int picture, int x, int y) {
    const bool inSquare = x >= picture && x < picture + 16 && y >= 16 && y < 32;
    return inSquare ? Pixel{30, 30, 30, 255} : Pixel{180, 180, 180, 255};
}

/// For each picture of an AVI file, in order, whether its index marks it a key picture.
std::vector<bool> KeyPictures(const std::string& file) {
    constexpr std::uint32_t kKeyFlag = 0x10;
    constexpr std::size_t kEntrySize = 16;
    const std::string bytes = ReadWholeFile(file);
    const std::size_t index = bytes.rfind("idx1");
    std::vector<bool> keys;
    if (index == std::string::npos) {
        return keys;
    }
    std::uint32_t indexSize = 0;
    std::memcpy(&indexSize, bytes.data() + index + 4, sizeof indexSize);
    const std::size_t first = index + 8;
    for (std::size_t entry = first; entry + kEntrySize <= first + indexSize && entry + kEntrySize <= bytes.size();
         entry += kEntrySize) {
        std::uint32_t flags = 0;
        std::memcpy(&flags, bytes.data() + entry + 4, sizeof flags);
        keys.push_back((flags & kKeyFlag) != 0);
    }
    return keys;
}

TEST(MovieWriter, RefusesFormatsAndPathsItCannotWrite) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string path;
        MovieFormat format;
    };
    const std::vector<Case> cases{
        {"odd width", folder.File("odd.avi"), {63, 48, 30}},
        {"no height", folder.File("flat.avi"), {64, 0, 30}},
        {"no picture rate", folder.File("still.avi"), {64, 48, 0}},
        {"unknown extension", folder.File("movie.unknownextension"), {64, 48, 30}},
        {"quantiser too fine", folder.File("fine.avi"), {64, 48, 30, MovieCodec::Mpeg4, 1}},
        {"quantiser too coarse", folder.File("coarse.avi"), {64, 48, 30, MovieCodec::Mpeg4, 32}},
        {"no key pictures", folder.File("keyless.avi"), {64, 48, 30, MovieCodec::Mpeg4, 2, 0}},
        {"missing folder", folder.File("missing/movie.avi"), {64, 48, 30}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        std::string error;
        EXPECT_EQ(MovieWriter::Create(item.path, item.format, error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(item.path));
    }
}

/// The tests every codec must pass, run once for each.
class EveryCodec : public ::testing::TestWithParam<MovieCodec> {
protected:
    MovieFormat Format() const {
        MovieFormat format = kSmall;
        format.codec = GetParam();
        return format;
    }

    TempFolder folder;
};

TEST_P(EveryCodec, TheSamePicturesGiveTheSameBytesEveryRun) {
    const std::string first = ReadWholeFile(WriteMovie(folder.path / "first.avi", 8, Grain, Format()));
    const std::string second = ReadWholeFile(WriteMovie(folder.path / "second.avi", 8, Grain, Format()));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The libraries' names and versions would differ from one machine to the next.
    EXPECT_EQ(first.find("Lav"), std::string::npos);
}

TEST_P(EveryCodec, ACoarserQuantiserWritesASmallerMovie) {
    MovieFormat coarse = Format();
    coarse.quantiser = 24;
    const auto fineSize = std::filesystem::file_size(WriteMovie(folder.path / "fine.avi", 8, Grain, Format()));
    const auto coarseSize = std::filesystem::file_size(WriteMovie(folder.path / "coarse.avi", 8, Grain, coarse));
    EXPECT_LT(coarseSize * 2, fineSize);
}

INSTANTIATE_TEST_SUITE_P(MovieWriter, EveryCodec, ::testing::Values(MovieCodec::MotionJpeg, MovieCodec::Mpeg4),
                         [](const ::testing::TestParamInfo<MovieCodec>& codec) {
                             return std::string(codec.param == MovieCodec::Mpeg4 ? "Mpeg4" : "MotionJpeg");
                         });

TEST(MovieWriter, KeyPicturesComeAtTheChosenInterval) {
    TempFolder folder;
    MovieFormat format = kSmall;
    format.keyPictureInterval = 4;
    const std::string movie = WriteMovie(folder.path / "glide.avi", 10, GlidingSquare, format);
    EXPECT_EQ(KeyPictures(movie),
              (std::vector<bool>{true, false, false, false, true, false, false, false, true, false}));
}

/// A grey picture of width x height.
Image Grey(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200)};
}

/// A writer of the small format, open on a file of its own.
class OpenMovie : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        writer = MovieWriter::Create(path, kSmall, error);
        ASSERT_NE(writer, nullptr) << error;
    }

    TempFolder folder;
    const std::filesystem::path path = folder.path / "movie.avi";
    std::unique_ptr<MovieWriter> writer;
};

TEST_F(OpenMovie, DroppedBeforeItsFinishItLeavesNoFile) {
    ASSERT_TRUE(writer->AddPicture(Grey(64, 48)));
    EXPECT_TRUE(std::filesystem::exists(path));

    writer.reset();

    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(OpenMovie, RefusesPicturesOfAnotherSizeAndAnythingAfterItsFinish) {
    EXPECT_FALSE(writer->AddPicture(Grey(32, 48)));
    EXPECT_FALSE(writer->LastError().empty());
    EXPECT_TRUE(writer->AddPicture(Grey(64, 48)));
    EXPECT_TRUE(writer->Finish());

    EXPECT_FALSE(writer->AddPicture(Grey(64, 48)));
    EXPECT_FALSE(writer->Finish());
    writer.reset();
    EXPECT_TRUE(std::filesystem::exists(path)) << "a finished movie stays";
}

} // namespace
