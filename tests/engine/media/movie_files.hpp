#pragma once

#include "engine/platform/movie_writer.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Small movies written by the tests themselves: each picture one flat colour from a table, so a
// test can tell from any pixel which picture of the movie it is looking at.

using Pixel = std::array<std::uint8_t, 4>;

/// Twelve colours far apart in every pair, opaque.
inline const std::vector<Pixel> kPictureColours{
    {220, 30, 30, 255},  {30, 200, 40, 255},  {30, 40, 210, 255},   {230, 220, 40, 255},
    {40, 210, 220, 255}, {210, 40, 200, 255}, {240, 240, 240, 255}, {20, 20, 20, 255},
    {240, 140, 20, 255}, {120, 40, 180, 255}, {128, 128, 128, 255}, {120, 70, 30, 255}};

/// How far compression may move a flat colour, per channel.
constexpr int kColourTolerance = 12;

inline int ChannelDistance(const Pixel& a, const Pixel& b) {
    int largest = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        largest = std::max(largest, std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])));
    }
    return largest;
}

inline bool IsCloseTo(const Pixel& seen, const Pixel& expected) {
    return ChannelDistance(seen, expected) <= kColourTolerance;
}

/// The index of the table colour that pixel is, or -1 when it is none of them.
inline int PictureColourIndex(const Pixel& pixel) {
    for (std::size_t i = 0; i < kPictureColours.size(); ++i) {
        if (IsCloseTo(pixel, kPictureColours[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The pixel at (x, y) of an RGBA picture.
inline Pixel PixelOf(const Karst::Platform::Image& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

/// Writes a movie of pictureCount pictures whose pixel (x, y) of picture k is paint(k, x, y).
inline std::string WriteMovie(const std::filesystem::path& path, int pictureCount,
                              const std::function<Pixel(int, int, int)>& paint,
                              const Karst::Platform::MovieFormat& format) {
    std::string error;
    auto writer = Karst::Platform::MovieWriter::Create(path.string(), format, error);
    EXPECT_NE(writer, nullptr) << error;
    if (!writer) {
        return path.string();
    }
    for (int k = 0; k < pictureCount; ++k) {
        Karst::Platform::Image picture{format.width, format.height, {}};
        for (int y = 0; y < format.height; ++y) {
            for (int x = 0; x < format.width; ++x) {
                const Pixel colour = paint(k, x, y);
                picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
            }
        }
        EXPECT_TRUE(writer->AddPicture(picture));
    }
    EXPECT_TRUE(writer->Finish());
    return path.string();
}

/// A 64 x 48 movie whose picture k is filled with kPictureColours[first + k].
inline std::string
WriteColourMovie(const std::filesystem::path& path, int pictureCount, int framesPerSecond = 30,
                 Karst::Platform::MovieCodec codec = Karst::Platform::MovieCodec::MotionJpeg, int first = 0) {
    const Karst::Platform::MovieFormat format{64, 48, framesPerSecond, codec};
    return WriteMovie(
        path, pictureCount,
        [first](int k, int, int) {
            return kPictureColours[static_cast<std::size_t>(first + k) % kPictureColours.size()];
        },
        format);
}
