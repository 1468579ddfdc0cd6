/*
 * Checks DrawsOnlyOpaque, which looks at a mesh's corner colours and at the texels its faces can
 * read and says whether every one is opaque. A face comes from OneFace and its picture from
 * HalfOpaquePalette, so the expected answer follows from where v falls on the eight texel rows.
 * Pictures are matched to subsets by position, and an empty entry stands for a material without
 * one. Data that does not hold together must give false.
 */
#include "engine/graphics/mesh_opacity.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::MeshSubset;
using Karst::DirectX::MeshVertex;
using Karst::DirectX::Animation::DrawsOnlyOpaque;
using Karst::DirectX::Animation::MeshContainer;
using Karst::Platform::Image;

/// An 8 x 8 palette picture like the models': its top half opaque, its bottom half transparent.
Image HalfOpaquePalette() {
    Image picture{8, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Four bytes a texel, alpha last: rows 0 to 3 get 255 and rows 4 to 7 get 0, 256 bytes
            // in all.
            picture.rgba.insert(picture.rgba.end(),
                                {90, 140, 200, static_cast<std::uint8_t>(y < 4 ? 255 : 0)});
        }
    }
    return picture;
}

/// One triangle of one material, its corners at the given texture coordinates and colour.
MeshContainer OneFace(float u, float v, float spread, std::uint32_t colour = 0xFFFFFFFFu) {
    MeshContainer container;
    // A spread of 0 puts all three corners on one texture point, so a case can test a single v:
    // 0.43 * 8 = 3.44 stays short of row 3's middle at 3.5, while 0.44 * 8 = 3.52 passes it.
    container.vertices = {MeshVertex{{0, 0, 0}, {0, 0, 1}, colour, {u, v}},
                          MeshVertex{{1, 0, 0}, {0, 0, 1}, colour, {u + spread, v}},
                          MeshVertex{{0, 1, 0}, {0, 0, 1}, colour, {u, v + spread}}};
    container.indices = {0, 1, 2};
    container.subsets = {MeshSubset{0, 3}};
    return container;
}

struct OpacityCase {
    const char* name;
    MeshContainer container;
    bool hasPicture;
    bool opaque;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpacityCase.
void PrintTo(const OpacityCase& given, std::ostream* out) {
    *out << given.name;
}

class MeshOpacity : public testing::TestWithParam<OpacityCase> {};

TEST_P(MeshOpacity, FollowsWhatFilteredReadsOfItsFacesCanReach) {
    std::vector<std::optional<Image>> pictures;
    pictures.push_back(GetParam().hasPicture ? std::optional<Image>(HalfOpaquePalette()) : std::nullopt);
    EXPECT_EQ(DrawsOnlyOpaque(GetParam().container, pictures), GetParam().opaque);
}

// Texel rows 0 to 3 are opaque; v = 0.4375 is the middle of row 3, past which a filtered read
// takes in row 4.
INSTANTIATE_TEST_SUITE_P(
    MeshOpacity, MeshOpacity,
    testing::Values(
        OpacityCase{"AFaceReadingOnlyOpaqueTexels", OneFace(0.1f, 0.1f, 0.2f), true, true},
        OpacityCase{"AFaceWhoseFilteredReadsReachATransparentRow", OneFace(0.1f, 0.3f, 0.2f), true, false},
        OpacityCase{"AFaceShortOfTheLastOpaqueRowsMiddle", OneFace(0.5f, 0.43f, 0.0f), true, true},
        OpacityCase{"AFacePastTheMiddleOfTheLastOpaqueRow", OneFace(0.5f, 0.44f, 0.0f), true, false},
        OpacityCase{"ATranslucentCornerColour", OneFace(0.1f, 0.1f, 0.2f, 0xFEFFFFFFu), true, false},
        OpacityCase{"NoPictureReadsOpaque", OneFace(0.9f, 0.9f, 0.1f), false, true},
        OpacityCase{"CoordinatesBeyondThePictureAreClampedToItsEdge", OneFace(-3.0f, -2.0f, 0.5f), true,
                    true},
        OpacityCase{"ACoordinateThatIsNotANumber", OneFace(NAN, 0.1f, 0.1f), true, false}),
    [](const testing::TestParamInfo<OpacityCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MeshOpacity, FacesOutsideTheMeshOrABrokenPictureCountAsNotOpaque) {
    MeshContainer pastTheVertices = OneFace(0.1f, 0.1f, 0.2f);
    // OneFace makes vertices 0 to 2 only, so index 7 points past them.
    pastTheVertices.indices = {0, 1, 7};
    std::vector<std::optional<Image>> palette{HalfOpaquePalette()};
    EXPECT_FALSE(DrawsOnlyOpaque(pastTheVertices, palette));

    MeshContainer pastTheIndices = OneFace(0.1f, 0.1f, 0.2f);
    // Asks for six indices where the container holds three.
    pastTheIndices.subsets = {MeshSubset{0, 6}};
    EXPECT_FALSE(DrawsOnlyOpaque(pastTheIndices, palette));

    // Twelve bytes are three texels where 8 x 8 needs 256 bytes. They are all 255, so the false
    // answer comes from the size and not from a low alpha.
    std::vector<std::optional<Image>> broken{Image{8, 8, std::vector<std::uint8_t>(12, 255)}};
    EXPECT_FALSE(DrawsOnlyOpaque(OneFace(0.1f, 0.1f, 0.2f), broken));
}

TEST(MeshOpacity, EveryMaterialsFacesAreReadFromThatMaterialsPicture) {
    MeshContainer twoMaterials = OneFace(0.5f, 0.9f, 0.05f);
    twoMaterials.vertices.push_back(MeshVertex{{0, 0, 0}, {0, 0, 1}, 0xFFFFFFFFu, {0.5f, 0.1f}});
    // The second face uses vertex 3 for all its corners; at v = 0.1 it reads only the opaque top
    // rows, so the first face alone decides both answers.
    twoMaterials.indices.insert(twoMaterials.indices.end(), {3, 3, 3});
    twoMaterials.subsets = {MeshSubset{0, 3}, MeshSubset{3, 3}};
    // The first face reads the bottom rows, transparent in the palette: with no picture it reads opaque.
    std::vector<std::optional<Image>> secondOnly{std::nullopt, HalfOpaquePalette()};
    EXPECT_TRUE(DrawsOnlyOpaque(twoMaterials, secondOnly));
    std::vector<std::optional<Image>> both{HalfOpaquePalette(), HalfOpaquePalette()};
    EXPECT_FALSE(DrawsOnlyOpaque(twoMaterials, both));
}

} // namespace
