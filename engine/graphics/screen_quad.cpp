/*
 * Works out from a quad's corners which box of target texels it covers, and whether its picture
 * lands there one texel to one. BoxOf reads only two opposite corners, so its result means
 * something only for quads that pass IsUprightRectangle.
 */
#include "engine/graphics/screen_quad.hpp"

#include <algorithm>
#include <cmath>

namespace Karst::DirectX::Sprite {
namespace {

/// How far from a whole number of texels float rounding may leave a length.
constexpr float kTexelRounding = 1.0e-3f;

bool IsWhole(float texels) {
    return std::abs(texels - std::round(texels)) <= kTexelRounding;
}

bool IsNear(float texels, int whole) {
    return std::abs(texels - static_cast<float>(whole)) <= kTexelRounding;
}

} // namespace

bool IsUprightRectangle(const ScreenQuad& quad) {
    // Exact comparisons: a mirrored quad passes, the slightest tilt fails.
    return quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y && quad[3].x == quad[0].x;
}

TargetBox BoxOf(const ScreenQuad& quad, float resolution) {
    return {std::min(quad[0].x, quad[2].x) * resolution, std::min(quad[0].y, quad[2].y) * resolution,
            std::abs(quad[2].x - quad[0].x) * resolution, std::abs(quad[2].y - quad[0].y) * resolution};
}

bool ReadsTexelForPixel(const ScreenQuad& quad, int shownWidth, int shownHeight, float resolution) {
    if (!IsUprightRectangle(quad)) {
        return false;
    }
    // At resolution 2, a quad 32 pixels wide at x 10.5 gives left 21 and width 64, which fits 64
    // shown texels.
    const TargetBox box = BoxOf(quad, resolution);
    return IsWhole(box.left) && IsWhole(box.top) && IsNear(box.width, shownWidth) && IsNear(box.height, shownHeight);
}

} // namespace Karst::DirectX::Sprite
