/*
 * Splits a skinned mesh into draws small enough for the bone limit. Each subset's triangles are
 * first gathered into open combinations, and only when the subset is done are these written out as
 * vertices, indices and a BoneCombination record. That order matters: a palette can grow until the
 * last triangle has joined, and blend weights are matched to bones by palette position. All
 * results go into the container passed in, appended subset by subset.
 */
#include "engine/graphics/blended_mesh_builder.hpp"

#include "engine/graphics/animation_mesh_container.hpp"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

namespace Karst::DirectX::Animation {
namespace {

constexpr std::size_t kCorners = 3;
constexpr auto kMaxBones = static_cast<std::size_t>(kMaxBlendBones);

using Corners = std::array<std::uint32_t, kCorners>;
/// Bone indices in the order the combination took them; entry j is blend weight j's bone.
using Palette = std::vector<std::uint32_t>;

// A group still taking triangles. The corners it holds index the container's source vertices, not
// the blended ones.
struct OpenCombination {
    Palette palette;
    std::vector<Corners> triangles;
};

/// The bones holding a face, the four with the most weight on its corners when there are more.
Palette FaceBones(const MeshContainer& container, const Corners& corners) {
    // Sums each bone's weight over the three corners: 0.5, 0.25 and 0 rank a bone at 0.75. The
    // map's ascending keys also settle ties below.
    std::map<std::uint32_t, float> weightOfBone;
    for (const std::uint32_t corner : corners) {
        for (const BoneWeight& hold : container.influences[corner]) {
            if (hold.bone != kNoBone) {
                weightOfBone[hold.bone] += hold.weight;
            }
        }
    }
    std::vector<std::pair<std::uint32_t, float>> ranked(weightOfBone.begin(), weightOfBone.end());
    // Stable, so of two bones with equal weight the lower index stays ahead and survives the cut.
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) { return a.second > b.second; });
    ranked.resize(std::min(ranked.size(), kMaxBones));
    Palette bones;
    for (const auto& entry : ranked) {
        bones.push_back(entry.first);
    }
    std::ranges::sort(bones);
    return bones;
}

// Size the palette would have after taking the face's bones: {2, 5, 7} with {5, 9} gives 4 and
// fits, with {8, 9} it gives 5. Relies on face holding no bone twice.
std::size_t UnionSize(const Palette& palette, const Palette& face) {
    return palette.size() +
           static_cast<std::size_t>(std::ranges::count_if(face, [&palette](std::uint32_t bone) {
               return std::ranges::find(palette, bone) == palette.end();
           }));
}

// Appends missing bones without moving those already there. It checks no limit itself, so the
// caller tests UnionSize first.
void Join(OpenCombination& combination, const Palette& face, const Corners& corners) {
    for (const std::uint32_t bone : face) {
        if (std::ranges::find(combination.palette, bone) == combination.palette.end()) {
            combination.palette.push_back(bone);
        }
    }
    combination.triangles.push_back(corners);
}

float WeightOf(const VertexInfluences& influences, std::uint32_t bone) {
    for (const BoneWeight& hold : influences) {
        if (hold.bone == bone) {
            return hold.weight;
        }
    }
    return 0.0f;
}

// Weights follow palette order, with 0 for a bone that does not hold the vertex. With palette {2,
// 5, 7}, a vertex held 0.25 by bone 2 and 0.5 by bone 5 gets 0.25, 0.5 and the remaining 0.25 on
// bone 7.
SkinnedVertex Blend(const MeshVertex& vertex, const VertexInfluences& influences, const Palette& palette) {
    SkinnedVertex blended;
    blended.position = vertex.position;
    blended.normal = vertex.normal;
    blended.colour = vertex.colour;
    blended.texCoord = vertex.texCoord;
    // Without a bone there is no last entry to take the remainder, and size() - 1 would wrap
    // around.
    if (palette.empty()) {
        return blended;
    }
    // As in vertex blending on the original device, the last bone takes what the others leave.
    float given = 0.0f;
    for (std::size_t j = 0; j + 1 < palette.size(); ++j) {
        blended.blendWeights[j] = WeightOf(influences, palette[j]);
        given += blended.blendWeights[j];
    }
    blended.blendWeights[palette.size() - 1] = std::max(0.0f, 1.0f - given);
    return blended;
}

/// Whether the vertex's weights keep it among its bones' places for it: none below 0 or above 1,
/// together not above 1 (a hair over, from rounding, is let pass).
bool WeightsHold(const SkinnedVertex& vertex) {
    constexpr float kRoundingSlack = 1.0e-4f;
    float sum = 0.0f;
    for (const float weight : vertex.blendWeights) {
        // Written as a negated range test so that a NaN weight fails too.
        if (!(weight >= 0.0f && weight <= 1.0f)) {
            return false;
        }
        sum += weight;
    }
    return sum <= 1.0f + kRoundingSlack;
}

// One vertex whose weights do not hold clears the flag for the whole combination, though every
// position is still gathered.
SkinBound BoundOfVertices(std::span<const SkinnedVertex> vertices) {
    std::vector<glm::vec3> points;
    points.reserve(vertices.size());
    bool weightsHold = true;
    for (const SkinnedVertex& vertex : vertices) {
        points.push_back(vertex.position);
        weightsHold = weightsHold && WeightsHold(vertex);
    }
    return BoundOf(points, weightsHold);
}

// First fit, in index order: faces needing {1, 2}, {3, 4, 5} and {2, 3} open two combinations, and
// the third joins the first, making it {1, 2, 3}.
std::vector<OpenCombination> GroupSubset(MeshContainer& container, const MeshSubset& subset) {
    std::vector<OpenCombination> combinations;
    // One or two indices left over at the end form no triangle and are skipped: a count of 7 gives
    // two faces.
    for (int i = subset.firstIndex; i + 2 < subset.firstIndex + subset.indexCount; i += 3) {
        const auto first = static_cast<std::size_t>(i);
        const Corners corners{container.indices[first], container.indices[first + 1],
                              container.indices[first + 2]};
        const Palette face = FaceBones(container, corners);
        container.maxFaceInfluences = std::max(container.maxFaceInfluences, static_cast<int>(face.size()));
        const auto fitting = std::ranges::find_if(combinations, [&face](const OpenCombination& open) {
            return UnionSize(open.palette, face) <= kMaxBones;
        });
        if (fitting != combinations.end()) {
            Join(*fitting, face, corners);
        } else {
            combinations.emplace_back();
            Join(combinations.back(), face, corners);
        }
    }
    return combinations;
}

void Emit(MeshContainer& container, std::uint32_t attribute, const OpenCombination& open) {
    BoneCombination combination;
    combination.attribute = attribute;
    std::ranges::copy(open.palette, combination.bones.begin());
    combination.firstIndex = static_cast<int>(container.blendedIndices.size());
    // Taken before any vertex is added, so the bound below covers this combination alone.
    const std::size_t firstVertex = container.blendedVertices.size();
    // A vertex shared by faces of one combination is shared in the blended mesh too.
    std::map<std::uint32_t, std::uint32_t> blendedOf;
    for (const Corners& triangle : open.triangles) {
        for (const std::uint32_t corner : triangle) {
            // emplace leaves an existing entry untouched, so a repeated corner gets its earlier
            // index back. Indices count from the start of blendedVertices, not from firstVertex.
            const auto [entry, added] =
                blendedOf.emplace(corner, static_cast<std::uint32_t>(container.blendedVertices.size()));
            if (added) {
                container.blendedVertices.push_back(
                    Blend(container.vertices[corner], container.influences[corner], open.palette));
            }
            container.blendedIndices.push_back(entry->second);
        }
    }
    combination.indexCount = static_cast<int>(container.blendedIndices.size()) - combination.firstIndex;
    combination.bound = BoundOfVertices(std::span(container.blendedVertices).subspan(firstVertex));
    container.boneCombinations.push_back(combination);
}

} // namespace

void BuildBlendedMesh(MeshContainer& container) {
    container.blendedVertices.clear();
    container.blendedIndices.clear();
    container.boneCombinations.clear();
    container.maxFaceInfluences = 0;
    // Influences are looked up by vertex index, so the two lists must match in length. The results
    // are already cleared here, so a container turned away ends with none.
    if (!container.HasSkin() || container.influences.size() != container.vertices.size()) {
        return;
    }
    for (std::size_t attribute = 0; attribute < container.subsets.size(); ++attribute) {
        for (const OpenCombination& open : GroupSubset(container, container.subsets[attribute])) {
            Emit(container, static_cast<std::uint32_t>(attribute), open);
        }
    }
}

} // namespace Karst::DirectX::Animation
