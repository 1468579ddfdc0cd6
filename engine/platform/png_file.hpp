#pragma once

#include "engine/platform/render_device.hpp"

#include <cstdint>
#include <string>

// Pictures on disk: screenshots out, test pictures in.

namespace Karst::Platform {

/// Writes an RGBA image as a PNG file; false (reason on stderr) when it cannot.
bool SavePng(const Image& image, const std::string& path);
/// The widest and tallest picture the game decodes: its own art stays far below, and a broken
/// header claiming tens of thousands of pixels a side would take gigabytes to decode.
inline constexpr std::uint32_t kMaxPictureSide = 8192;

/// Reads a PNG file as RGBA; false (reason on stderr) when it cannot. A file of another format, or
/// a PNG whose header claims more than kMaxPictureSide pixels on a side, is refused before decoding.
bool LoadPng(const std::string& path, Image& image);

} // namespace Karst::Platform
