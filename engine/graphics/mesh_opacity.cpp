/*
 * Decides whether a mesh is certain to be drawn fully opaque, answering false whenever the data is
 * inconsistent or in doubt. DrawsOnlyOpaque walks each subset's triangles, and FaceOpaque checks
 * the corner colours and then the picture texels within the triangle's texture-coordinate bounds,
 * which ReachedTexels turns into texel ranges. The first failing face ends the search.
 */
#include "engine/graphics/mesh_opacity.hpp"

#include "engine/graphics/argb_colour.hpp"
#include "engine/graphics/texel_reach.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Karst::DirectX::Animation {
namespace {

constexpr std::size_t kCornersPerFace = 3;

/// The texels a filtered read between two texture coordinates can reach along one side of a
/// picture of size texels, clamped to the picture as its edges are; nothing for a coordinate
/// that is not a number.
std::optional<std::pair<int, int>> ReachedTexels(float lowest, float highest, int size) {
    // Texel centres lie at half positions, hence the 0.5, and a filtered read blends two
    // neighbours, hence the extra 1. For size 8, coordinates 0.25 to 0.5 give 1.5 and 3.5, so
    // texels 1 to 4, both included.
    const double first = std::floor(static_cast<double>(lowest) * size - 0.5);
    const double last = std::floor(static_cast<double>(highest) * size - 0.5) + 1.0;
    if (!std::isfinite(first) || !std::isfinite(last)) {
        return std::nullopt;
    }
    // Clamping in double comes before the cast, since converting a value outside int's range is
    // undefined.
    const auto clamp = [size](double texel) { return static_cast<int>(std::clamp(texel, 0.0, size - 1.0)); };
    return std::pair{clamp(first), clamp(last)};
}

// Tests the bounding rectangle rather than the triangle itself, so a clear texel beside the
// triangle can refuse an opaque face, but none inside is missed. The caller guarantees three
// indices from first.
bool FaceOpaque(const MeshContainer& container, std::size_t first, const Platform::Image* picture) {
    float lowestU = INFINITY;
    float highestU = -INFINITY;
    float lowestV = INFINITY;
    float highestV = -INFINITY;
    for (std::size_t corner = first; corner < first + kCornersPerFace; ++corner) {
        const std::uint32_t index = container.indices[corner];
        if (index >= container.vertices.size()) {
            return false;
        }
        const MeshVertex& vertex = container.vertices[index];
        if (AlphaOf(vertex.colour) != kArgbFullAlpha) {
            return false;
        }
        lowestU = std::min(lowestU, vertex.texCoord.x);
        highestU = std::max(highestU, vertex.texCoord.x);
        lowestV = std::min(lowestV, vertex.texCoord.y);
        highestV = std::max(highestV, vertex.texCoord.y);
    }
    if (picture == nullptr) {
        return true;
    }
    const auto columns = ReachedTexels(lowestU, highestU, picture->width);
    const auto rows = ReachedTexels(lowestV, highestV, picture->height);
    if (!columns || !rows) {
        return false;
    }
    // The ranges include their last texel while the scan's end is exclusive, so 1 to 4 is passed
    // as 1 and 5.
    return !Texture::AnyAlphaIn(*picture, columns->first, rows->first, columns->second + 1, rows->second + 1,
                                [](std::uint8_t alpha) { return alpha != kArgbFullAlpha; });
}

} // namespace

bool DrawsOnlyOpaque(const MeshContainer& container,
                     std::span<const std::optional<Platform::Image>> pictures) {
    for (std::size_t material = 0; material < container.subsets.size(); ++material) {
        const Platform::Image* picture =
            material < pictures.size() && pictures[material] ? &*pictures[material] : nullptr;
        if (picture != nullptr && !Texture::HoldsAllTexels(*picture)) {
            return false;
        }
        const MeshSubset& subset = container.subsets[material];
        // Negative values are refused before the casts, which would turn them into huge numbers. A
        // run of 9 from index 6 in a list of 12 ends at 15 and is refused.
        if (subset.firstIndex < 0 || subset.indexCount < 0 ||
            static_cast<std::size_t>(subset.firstIndex) + static_cast<std::size_t>(subset.indexCount) >
                container.indices.size()) {
            return false;
        }
        const auto end = static_cast<std::size_t>(subset.firstIndex + subset.indexCount);
        // One or two leftover indices form no triangle and are skipped: a run of 8 from 0 tests
        // faces at 0 and 3 only.
        for (auto face = static_cast<std::size_t>(subset.firstIndex); face + kCornersPerFace <= end;
             face += kCornersPerFace) {
            if (!FaceOpaque(container, face, picture)) {
                return false;
            }
        }
    }
    // Also reached by a container without subsets, which draws nothing.
    return true;
}

} // namespace Karst::DirectX::Animation
