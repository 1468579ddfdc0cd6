#include "engine/graphics/opaque_cover.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Texture::OpaqueCover;
using Karst::DirectX::Texture::TexelBox;
using Karst::Platform::Image;
using testing::ElementsAre;
using testing::IsEmpty;

/// A picture whose texel (x, y) has the alpha alphaAt gives.
Image PictureWithAlpha(int width, int height, const std::function<std::uint8_t(int, int)>& alphaAt) {
    Image picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.rgba.insert(picture.rgba.end(), {200, 100, 50, alphaAt(x, y)});
        }
    }
    return picture;
}

std::uint8_t FullAlpha(int, int) {
    return 255;
}

/// How many texels of the picture the boxes hold, each counted once; -1 when two boxes overlap.
long CoveredTexels(const std::vector<TexelBox>& boxes, int width, int height) {
    std::vector<int> hits(static_cast<std::size_t>(width) * height, 0);
    long covered = 0;
    for (const TexelBox& box : boxes) {
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                if (++hits[static_cast<std::size_t>(y) * width + x] > 1) {
                    return -1;
                }
                ++covered;
            }
        }
    }
    return covered;
}

bool Covered(const std::vector<TexelBox>& boxes, int x, int y) {
    return std::ranges::any_of(boxes, [&](const TexelBox& box) {
        return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
    });
}

/// Whether every texel any box holds, and every texel next to one, has full alpha.
bool OnlyOpaqueWithinReach(const std::vector<TexelBox>& boxes, const Image& picture) {
    for (const TexelBox& box : boxes) {
        for (int y = std::max(box.y - 1, 0); y < std::min(box.y + box.height + 1, picture.height); ++y) {
            for (int x = std::max(box.x - 1, 0); x < std::min(box.x + box.width + 1, picture.width); ++x) {
                if (picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] != 255) {
                    return false;
                }
            }
        }
    }
    return true;
}

TEST(OpaqueCover, AnOpaquePictureIsOneBoxEvenWhenItsSizeIsNoWholeNumberOfTiles) {
    EXPECT_THAT(OpaqueCover(PictureWithAlpha(100, 70, FullAlpha)), ElementsAre(TexelBox{0, 0, 100, 70}));
}

TEST(OpaqueCover, RoundedCornersAreLeftOutAndTheRestIsCoveredInAFewBoxes) {
    // A board with soft, rounded corners, like the stage's walls: opaque within 40 texels of its
    // inner rectangle, translucent for 4 more, transparent beyond.
    const int width = 320;
    const int height = 192;
    const Image board = PictureWithAlpha(width, height, [&](int x, int y) -> std::uint8_t {
        const int dx = std::max({40 - x, x - (width - 41), 0});
        const int dy = std::max({40 - y, y - (height - 41), 0});
        const int distanceSquared = dx * dx + dy * dy;
        return distanceSquared <= 40 * 40 ? 255 : distanceSquared <= 44 * 44 ? 128 : 0;
    });
    const std::vector<TexelBox> cover = OpaqueCover(board);
    EXPECT_TRUE(OnlyOpaqueWithinReach(cover, board));
    EXPECT_GT(CoveredTexels(cover, width, height), 0) << "no two boxes overlap";
    EXPECT_LE(cover.size(), 6u) << "rows of tiles are joined";
    // Two tiles in from every corner, everything is covered.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool nearCorner = (x < 64 || x >= width - 64) && (y < 64 || y >= height - 64);
            if (!nearCorner) {
                ASSERT_TRUE(Covered(cover, x, y)) << "texel " << x << ", " << y;
            }
        }
    }
}

struct UncoveredCase {
    const char* name;
    std::function<std::uint8_t(int, int)> alphaAt;
    long coveredTiles;
};

void PrintTo(const UncoveredCase& given, std::ostream* out) {
    *out << given.name;
}

class UncoveredTiles : public testing::TestWithParam<UncoveredCase> {};

// A 64 x 64 picture is four tiles; a texel short of full alpha at the top left leaves out its
// tile and any other whose filtered reads reach it.
TEST_P(UncoveredTiles, AreLeftOut) {
    const Image picture = PictureWithAlpha(64, 64, GetParam().alphaAt);
    const std::vector<TexelBox> cover = OpaqueCover(picture);
    EXPECT_TRUE(OnlyOpaqueWithinReach(cover, picture));
    for (const TexelBox& box : cover) {
        EXPECT_FALSE(box.x == 0 && box.y == 0) << "the top-left tile is covered";
    }
    EXPECT_EQ(CoveredTexels(cover, 64, 64), GetParam().coveredTiles * 32 * 32);
}

INSTANTIATE_TEST_SUITE_P(
    OpaqueCover, UncoveredTiles,
    testing::Values(
        UncoveredCase{"OneTexelALittleTranslucentInsideTheTile",
                      [](int x, int y) -> std::uint8_t { return x == 5 && y == 9 ? 254 : 255; }, 3},
        UncoveredCase{"ATransparentTexelOnTheEdgeOfTheTileNextToIt",
                      [](int x, int y) -> std::uint8_t { return x == 31 && y == 0 ? 0 : 255; }, 2},
        UncoveredCase{"ATranslucentTexelJustBeyondTheTile",
                      [](int x, int y) -> std::uint8_t { return x == 32 && y == 10 ? 200 : 255; }, 2}),
    [](const testing::TestParamInfo<UncoveredCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(OpaqueCover, TilesOfTheSameSpanInRowsOneUnderAnotherBecomeOneBox) {
    // Opaque down the middle two columns of tiles, transparent on either side.
    const Image picture =
        PictureWithAlpha(128, 128, [](int x, int) -> std::uint8_t { return x >= 31 && x < 97 ? 255 : 0; });
    EXPECT_THAT(OpaqueCover(picture), ElementsAre(TexelBox{32, 0, 64, 128}));
}

TEST(OpaqueCover, APictureWithoutAnOpaqueTileOrWithoutItsTexelsHasNoCover) {
    EXPECT_THAT(OpaqueCover(PictureWithAlpha(256, 256, [](int, int) -> std::uint8_t { return 0; })),
                IsEmpty());
    EXPECT_THAT(OpaqueCover(PictureWithAlpha(256, 256,
                                             [](int x, int) -> std::uint8_t { return x % 16 ? 255 : 128; })),
                IsEmpty());
    EXPECT_THAT(OpaqueCover(Image{1024, 768, std::vector<std::uint8_t>(64, 255)}), IsEmpty());
    EXPECT_THAT(OpaqueCover(Image{0, 0, {}}), IsEmpty());
}

} // namespace
