#pragma once

#include "engine/platform/png_file.hpp"
#include "engine/platform/render_device.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

/// Writes a PNG picture of the given size whose texel (x, y) is texel(x, y) as R, G, B, A;
/// returns its path.
inline std::string WritePicture(const std::filesystem::path& path, int width, int height,
                                const std::function<std::array<std::uint8_t, 4>(int, int)>& texel) {
    std::filesystem::create_directories(path.parent_path());
    Karst::Platform::Image image{width, height, {}};
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 4> colour = texel(x, y);
            image.rgba.insert(image.rgba.end(), colour.begin(), colour.end());
        }
    }
    EXPECT_TRUE(Karst::Platform::SavePng(image, path.string()));
    return path.string();
}
