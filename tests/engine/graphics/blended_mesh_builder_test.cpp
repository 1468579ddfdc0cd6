/*
 * Builds small skinned meshes by hand, runs BuildBlendedMesh over them and checks how it splits
 * the faces into draws. SkinOf makes the bones, vertices and influences, and AddSubset adds the
 * triangles of one material; both must be done before the build, which reads them and fills
 * boneCombinations, blendedVertices and blendedIndices in the same container. A combination names
 * up to four bones and a range of blendedIndices, and those indices point into blendedVertices.
 * Since the build gives vertices new places, BlendedOf finds them again by their x.
 */
#include "engine/graphics/animation_mesh_container.hpp"
#include "engine/graphics/blended_mesh_builder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Karst::DirectX::Animation::BoneWeight;
using Karst::DirectX::Animation::BuildBlendedMesh;
using Karst::DirectX::Animation::kNoBone;
using Karst::DirectX::Animation::MeshContainer;
using Karst::DirectX::Animation::VertexInfluences;
using Bones = std::array<std::uint32_t, 4>;

/// A container of six bones whose vertex i sits at x = i, held as given.
MeshContainer SkinOf(const std::vector<std::vector<std::pair<std::uint32_t, float>>>& holds) {
    MeshContainer container;
    for (int bone = 0; bone < 6; ++bone) {
        container.bones.push_back({"bone" + std::to_string(bone), glm::mat4(1.0f), bone});
    }
    for (std::size_t i = 0; i < holds.size(); ++i) {
        // The x is the vertex's label as well as its place: it is what BlendedOf searches for once
        // the build has renumbered everything.
        Karst::DirectX::MeshVertex vertex;
        vertex.position.x = static_cast<float>(i);
        container.vertices.push_back(vertex);
        VertexInfluences influences;
        // Slots past the given holds keep their default value. The skins here give a vertex at
        // most four holds.
        for (std::size_t j = 0; j < holds[i].size(); ++j) {
            influences[j] = {holds[i][j].first, holds[i][j].second};
        }
        container.influences.push_back(influences);
    }
    return container;
}

// Appends one material's triangles, three vertex numbers to a face. The start has to be read
// before the insert, while the size still is the first free place: a second call after three
// indices records start 3.
void AddSubset(MeshContainer& container, std::initializer_list<std::uint32_t> triangles) {
    const int first = static_cast<int>(container.indices.size());
    container.indices.insert(container.indices.end(), triangles);
    container.subsets.push_back({first, static_cast<int>(triangles.size())});
}

/// The blended vertex that came from original vertex i inside combination c.
const Karst::DirectX::Animation::SkinnedVertex& BlendedOf(const MeshContainer& container, std::size_t c,
                                                          float x) {
    const auto& combination = container.boneCombinations[c];
    // Walks only the index range of this combination, because a vertex used by two combinations
    // has a separate copy, with its own weights, in each. Comparing floats with == is fine here,
    // as x is a small whole number that a float holds exactly.
    for (int k = combination.firstIndex; k < combination.firstIndex + combination.indexCount; ++k) {
        const auto& vertex = container.blendedVertices[container.blendedIndices[static_cast<std::size_t>(k)]];
        if (vertex.position.x == x) {
            return vertex;
        }
    }
    // ADD_FAILURE does not leave the function, so something must still be returned; front() needs
    // at least one blended vertex to exist.
    ADD_FAILURE() << "no vertex at x " << x << " in combination " << c;
    return container.blendedVertices.front();
}

// The third face, on bones 0 and 1, would also fit beside bones 3 and 4, so the index counts show
// where it went: 6 and 6 if it joined the combination that already has its bones, 3 and 9 if it
// joined the other.
TEST(BlendedMesh, FacesAreGroupedSoThatNoDrawNeedsMoreThanFourBones) {
    MeshContainer skin = SkinOf({{{0, 1.0f}},
                                 {{1, 1.0f}},
                                 {{2, 1.0f}},
                                 {{3, 1.0f}},
                                 {{4, 1.0f}},
                                 {{3, 0.5f}, {4, 0.5f}},
                                 {{0, 0.5f}, {1, 0.5f}},
                                 {{0, 0.4f}, {1, 0.3f}, {2, 0.2f}, {5, 0.1f}},
                                 {{3, 1.0f}},
                                 {{4, 1.0f}}});
    // Bones 0-2; bones 3-4 (no room left beside 0-2); bones 0-1 again (fits the first); and a
    // face held by six bones, of which 3, 4, 0 and 1 weigh most (joins the second).
    AddSubset(skin, {0, 1, 2, 3, 4, 5, 0, 1, 6, 7, 8, 9});
    BuildBlendedMesh(skin);

    ASSERT_EQ(skin.boneCombinations.size(), 2u);
    EXPECT_EQ(skin.boneCombinations[0].bones, (Bones{0, 1, 2, kNoBone}));
    EXPECT_EQ(skin.boneCombinations[0].indexCount, 6);
    EXPECT_EQ(skin.boneCombinations[1].bones, (Bones{3, 4, 0, 1}));
    EXPECT_EQ(skin.boneCombinations[1].indexCount, 6);
    EXPECT_EQ(skin.boneCombinations[1].firstIndex, 6);
    // The last face is held by six bones, yet the count stops at the four that a draw can take.
    EXPECT_EQ(skin.maxFaceInfluences, 4);
    EXPECT_EQ(skin.blendedIndices.size(), 12u);
    // Corners shared by faces of one combination stay shared: 0, 1, 2 and 6 in the first.
    EXPECT_EQ(skin.blendedVertices.size(), 4u + 6u);
}

// Vertex 1 lists bone 1 before bone 0 on purpose: its weights must come out in the order of the
// combination's bones (0.75, 0.25), not in the order in which they were given.
TEST(BlendedMesh, BlendWeightJBelongsToTheCombinationsBoneJAndTheLastTakesTheRest) {
    MeshContainer skin = SkinOf({{{0, 1.0f}},
                                 {{1, 0.25f}, {0, 0.75f}},
                                 {{2, 1.0f}},
                                 {{3, 1.0f}},
                                 {{4, 1.0f}},
                                 {{0, 0.4f}, {1, 0.3f}, {2, 0.2f}, {5, 0.1f}}});
    AddSubset(skin, {0, 1, 2, 3, 4, 5});
    BuildBlendedMesh(skin);
    // The second face needs bones 3 and 4, which do not fit beside 0, 1 and 2, so it opens a
    // combination of its own.
    ASSERT_EQ(skin.boneCombinations.size(), 2u);

    const auto& shared = BlendedOf(skin, 0, 1.0f);
    EXPECT_FLOAT_EQ(shared.blendWeights[0], 0.75f);
    EXPECT_FLOAT_EQ(shared.blendWeights[1], 0.25f);
    EXPECT_FLOAT_EQ(shared.blendWeights[2], 0.0f);
    // The indices are simply 0 to 3: weight j goes with place j of the combination's bones, and
    // the skeleton's own bone numbers stand only in that list.
    EXPECT_EQ(shared.blendIndices, (std::array<std::uint8_t, 4>{0, 1, 2, 3}));

    // Palette 0, 1, 3, 4: the vertex keeps 0.4 on bone 0 and 0.3 on bone 1, and bone 4 (last)
    // takes the 0.3 left by bones 2 and 5, which did not fit.
    ASSERT_EQ(skin.boneCombinations[1].bones, (Bones{0, 1, 3, 4}));
    const auto& crowded = BlendedOf(skin, 1, 5.0f);
    EXPECT_FLOAT_EQ(crowded.blendWeights[0], 0.4f);
    EXPECT_FLOAT_EQ(crowded.blendWeights[1], 0.3f);
    EXPECT_FLOAT_EQ(crowded.blendWeights[2], 0.0f);
    // The last weight is what remains of 1 after the others, so it carries their rounding and gets
    // a small absolute tolerance.
    EXPECT_NEAR(crowded.blendWeights[3], 0.3f, 1e-6f);
}

// Both materials use the same three vertices on the same bone and would fit one draw, but a
// combination never spans two materials. The attribute is the place of the subset in the order of
// the AddSubset calls.
TEST(BlendedMesh, EachMaterialHasItsOwnCombinationsInMaterialOrder) {
    MeshContainer skin = SkinOf({{{0, 1.0f}}, {{0, 1.0f}}, {{0, 1.0f}}});
    AddSubset(skin, {0, 1, 2});
    AddSubset(skin, {2, 1, 0});
    BuildBlendedMesh(skin);
    ASSERT_EQ(skin.boneCombinations.size(), 2u);
    EXPECT_EQ(skin.boneCombinations[0].attribute, 0u);
    EXPECT_EQ(skin.boneCombinations[1].attribute, 1u);
    EXPECT_EQ(skin.boneCombinations[1].bones, (Bones{0, kNoBone, kNoBone, kNoBone}));
    EXPECT_FLOAT_EQ(skin.blendedVertices[0].blendWeights[0], 1.0f);
}

TEST(BlendedMesh, EachCombinationIsBoundedRoundItsOwnVerticesAndHoldsOnlyWithSaneWeights) {
    // Vertices at x = 0..5: the first face on bone 0, the second on bones 3 to 5 and beyond room.
    MeshContainer skin = SkinOf({{{0, 1.0f}}, {{0, 1.0f}}, {{1, 1.0f}}, {{3, 1.0f}}, {{4, 1.0f}}, {{5, 1.0f}}});
    AddSubset(skin, {0, 1, 2});
    AddSubset(skin, {3, 4, 5});
    BuildBlendedMesh(skin);
    ASSERT_EQ(skin.boneCombinations.size(), 2u);
    // Centre 1 with radius 1 just reaches x = 0 and x = 2, and centre 4 reaches 3 and 5. A bound
    // taken over the whole mesh would have centre 2.5 and radius 2.5 in both.
    const auto& first = skin.boneCombinations[0].bound;
    const auto& second = skin.boneCombinations[1].bound;
    EXPECT_TRUE(first.holds);
    EXPECT_FLOAT_EQ(first.centre.x, 1.0f);
    EXPECT_FLOAT_EQ(first.radius, 1.0f);
    EXPECT_FLOAT_EQ(second.centre.x, 4.0f);
    EXPECT_FLOAT_EQ(second.radius, 1.0f);

    // A weight over 1 throws a vertex beyond its bones: nothing is known of where it lands.
    MeshContainer overweight = SkinOf({{{0, 1.5f}, {1, 0.2f}}, {{0, 1.0f}}, {{1, 1.0f}}});
    AddSubset(overweight, {0, 1, 2});
    BuildBlendedMesh(overweight);
    // The combination is still built and can be drawn; only its bound is marked as one not to rely
    // on.
    ASSERT_EQ(overweight.boneCombinations.size(), 1u);
    EXPECT_FALSE(overweight.boneCombinations[0].bound.holds);
}

// The container has vertices and a subset but neither bones nor influences, so there is nothing to
// blend and the blended lists must stay empty.
TEST(BlendedMesh, AMeshWithoutSkinIsLeftAlone) {
    MeshContainer plain;
    plain.vertices.resize(3);
    AddSubset(plain, {0, 1, 2});
    BuildBlendedMesh(plain);
    EXPECT_TRUE(plain.boneCombinations.empty());
    EXPECT_TRUE(plain.blendedVertices.empty());
}

} // namespace
