#pragma once

// Where the back buffer lands in a window of another size: as large as fits, aspect kept,
// centred, with bars on the two sides that are left over.
namespace Karst::Platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// The rectangle of a target of targetWidth x targetHeight that shows a source image.
PixelRect Letterbox(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

} // namespace Karst::Platform
