#include "engine/platform/letterbox.hpp"

#include <cstdint>

namespace Karst::Platform {

PixelRect Letterbox(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return {};
    }
    // Compare the aspects by cross-multiplying so that an exact fit has no bars at all.
    const std::int64_t wide = std::int64_t{targetWidth} * sourceHeight;
    const std::int64_t tall = std::int64_t{targetHeight} * sourceWidth;
    PixelRect rect{0, 0, targetWidth, targetHeight};
    if (wide > tall) {
        rect.width = static_cast<int>(tall / sourceHeight);
        rect.x = (targetWidth - rect.width) / 2;
    } else if (tall > wide) {
        rect.height = static_cast<int>(wide / sourceWidth);
        rect.y = (targetHeight - rect.height) / 2;
    }
    return rect;
}

} // namespace Karst::Platform
