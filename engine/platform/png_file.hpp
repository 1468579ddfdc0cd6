#pragma once

#include "engine/platform/render_device.hpp"

#include <string>

// Pictures on disk: screenshots out, test pictures in.

namespace Karst::Platform {

/// Writes an RGBA image as a PNG file; false (reason on stderr) when it cannot.
bool SavePng(const Image& image, const std::string& path);
/// Reads a picture file (PNG and the other common formats) as RGBA; false (reason on stderr) when it cannot.
bool LoadPng(const std::string& path, Image& image);

} // namespace Karst::Platform
