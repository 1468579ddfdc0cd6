/*
 * Builds synthetic RGBA pictures, has PackSparse cut them into an atlas of tiles, and checks both
 * the tiles themselves and the picture UnpackSparse puts together again from them. PictureOf makes
 * the input from a rule that says which texels show, and SameWhereShown and AlphaAt judge the
 * output by what can be seen. PackSparse answers with an optional: an empty one means that the
 * picture is to be kept whole, so tests that look into the result first assert that it has a
 * value.
 */
#include "engine/graphics/sparse_picture.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Karst::DirectX::Texture::kPictureTileSize;
using Karst::DirectX::Texture::PackSparse;
using Karst::DirectX::Texture::UnpackSparse;
using Karst::Platform::Image;

/// A picture of the given size whose texel (x, y) shows (opaque, coloured by place) where
/// `shows` says, and is fully transparent elsewhere, with colour left in it.
Image PictureOf(int width, int height, const std::function<bool(int, int)>& shows) {
    // The pixel buffer starts empty and grows by four bytes a texel, row by row, so the loops must
    // keep y outside and x inside for AlphaAt's index to hold.
    Image picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool shown = shows(x, y);
            // The casts keep the low eight bits, so x = 300 is stored as 44 and the colours repeat
            // every 256 texels along either axis. Hidden texels get their colour too, which lets a
            // test notice when a tile's border was not copied from the right place.
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                 static_cast<std::uint8_t>(x ^ y),
                                 shown ? std::uint8_t{255} : std::uint8_t{0}});
        }
    }
    return picture;
}

// Reads the fourth byte of a texel: in a picture 1024 wide, (10, 10) is byte (10 * 1024 + 10) * 4
// + 3 = 41003. Nothing is checked, so x and y must lie inside the image.
std::uint8_t AlphaAt(const Image& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

/// Whether the two pictures agree on every texel that shows in either.
bool SameWhereShown(const Image& expected, const Image& actual) {
    // Equal sizes come first, because the loop below uses the expected picture's offsets to read
    // the actual one.
    if (expected.width != actual.width || expected.height != actual.height) {
        return false;
    }
    for (std::size_t texel = 0; texel < expected.rgba.size(); texel += 4) {
        // Asking both pictures catches a texel that was lost as well as one that appeared from
        // nowhere. Where both are transparent the colour may differ, since unpacking need not
        // bring hidden colour back.
        const bool shown = expected.rgba[texel + 3] != 0 || actual.rgba[texel + 3] != 0;
        if (shown && !std::equal(expected.rgba.begin() + texel, expected.rgba.begin() + texel + 4,
                                 actual.rgba.begin() + texel)) {
            return false;
        }
    }
    return true;
}

TEST(SparsePicture, AMostlyEmptyScreenKeepsOnlyTheTilesThatShowAndUnpacksToTheSamePicture) {
    // A figure in one corner of a full-screen picture, like a cel of the nurse's stride.
    const Image picture =
        PictureOf(1024, 768, [](int x, int y) { return x >= 100 && x < 300 && y >= 500 && y < 700; });
    const auto sparse = PackSparse(picture);
    ASSERT_TRUE(sparse.has_value());
    // The figure covers 200 * 200 = 40000 of 786432 texels, about five percent, so a quarter of
    // the bytes leaves ample room for whole tiles and their borders.
    EXPECT_LT(sparse->atlas.rgba.size(), picture.rgba.size() / 4) << "a small figure costs a small atlas";
    // A tile may be kept for a texel that only its border reaches: one starting at x = 300 has its
    // left border on column 299, the figure's last. The limits on the other side are one texel
    // looser than that.
    for (const auto& tile : sparse->tiles) {
        EXPECT_TRUE(tile.x + tile.width >= 99 && tile.x <= 300 && tile.y + tile.height >= 499 &&
                    tile.y <= 700)
            << "a kept tile at " << tile.x << ", " << tile.y << " lies away from the figure";
    }
    EXPECT_TRUE(SameWhereShown(picture, UnpackSparse(sparse->atlas, sparse->tiles, 1024, 768)));
}

TEST(SparsePicture, EachTileCarriesItsNeighboursTexelsAndThePicturesEdgeAroundIt) {
    // Showing texels everywhere in a diagonal band, so tiles border other tiles and the edges.
    const Image picture = PictureOf(700, 500, [](int x, int y) { return std::abs(x - y) < 40; });
    const auto sparse = PackSparse(picture);
    ASSERT_TRUE(sparse.has_value());
    for (const auto& tile : sparse->tiles) {
        // Running from -1 up to and including the height (and the width below) takes in the border
        // of one texel on every side.
        for (int dy = -1; dy <= tile.height; ++dy) {
            for (int dx = -1; dx <= tile.width; ++dx) {
                // Beyond the picture the border repeats the edge: for a tile at x = 0, dx = -1
                // gives -1, which is clamped to column 0.
                const int sourceX = std::clamp(tile.x + dx, 0, picture.width - 1);
                const int sourceY = std::clamp(tile.y + dy, 0, picture.height - 1);
                // atlasX and atlasY name the tile's own first texel, not its border, so a tile at
                // atlasX = 1 has its left border in atlas column 0.
                const std::size_t atlasTexel =
                    (static_cast<std::size_t>(tile.atlasY + dy) * sparse->atlas.width + tile.atlasX + dx) * 4;
                const std::size_t pictureTexel =
                    (static_cast<std::size_t>(sourceY) * picture.width + sourceX) * 4;
                ASSERT_TRUE(std::equal(picture.rgba.begin() + pictureTexel,
                                       picture.rgba.begin() + pictureTexel + 4,
                                       sparse->atlas.rgba.begin() + atlasTexel))
                    << "tile " << tile.x << ", " << tile.y << " at " << dx << ", " << dy;
            }
        }
    }
}

TEST(SparsePicture, ATileIsKeptWhenOnlyTheTexelJustBeyondItsEdgeShows) {
    // One showing texel just right of the first tile: a filtered read at that tile's edge
    // reaches it, so the first tile must be drawn too.
    const Image picture = PictureOf(1024, 768, [](int x, int y) { return x == kPictureTileSize && y == 5; });
    const auto sparse = PackSparse(picture);
    ASSERT_TRUE(sparse.has_value());
    const bool firstTileKept =
        std::ranges::any_of(sparse->tiles, [](const auto& tile) { return tile.x == 0 && tile.y == 0; });
    EXPECT_TRUE(firstTileKept);
    // Exactly two also rules out keeping tiles that the texel does not touch.
    EXPECT_EQ(sparse->tiles.size(), 2u) << "the showing texel's own tile and its left neighbour";
}

TEST(SparsePicture, TilesAtARaggedEdgeStopAtThePicture) {
    // The figure fills the bottom right corner, columns 501 to 529 and rows 381 to 399, so the
    // tiles that hold it are those that meet the picture's end.
    const Image picture = PictureOf(530, 400, [](int x, int y) { return x > 500 && y > 380; });
    const auto sparse = PackSparse(picture);
    ASSERT_TRUE(sparse.has_value());
    for (const auto& tile : sparse->tiles) {
        EXPECT_LE(tile.x + tile.width, 530);
        EXPECT_LE(tile.y + tile.height, 400);
    }
    EXPECT_TRUE(SameWhereShown(picture, UnpackSparse(sparse->atlas, sparse->tiles, 530, 400)));
}

TEST(SparsePicture, AFullyTransparentPictureKeepsNoTileButStillHasAnAtlas) {
    // An empty picture still counts as packed: the result has a value with no tiles in it, unlike
    // the empty optional that means "keep it whole".
    const auto sparse = PackSparse(PictureOf(1024, 768, [](int, int) { return false; }));
    ASSERT_TRUE(sparse.has_value());
    EXPECT_TRUE(sparse->tiles.empty());
    EXPECT_GT(sparse->atlas.width, 0) << "a texture to bind, so the picture is not taken for a missing one";
    // With no tile to copy, unpacking must still return a picture of the full size, or the read at
    // its middle would fall outside the buffer.
    const Image whole = UnpackSparse(sparse->atlas, sparse->tiles, 1024, 768);
    EXPECT_EQ(AlphaAt(whole, 512, 384), 0);
}

struct KeptWholeCase {
    const char* what;
    int width;
    int height;
    std::function<bool(int, int)> shows;
};

class PicturesKeptWhole : public ::testing::TestWithParam<KeptWholeCase> {};

TEST_P(PicturesKeptWhole, AreNotPacked) {
    const KeptWholeCase& given = GetParam();
    EXPECT_FALSE(PackSparse(PictureOf(given.width, given.height, given.shows)).has_value()) << given.what;
}

// The small picture shows only 10 of its 200 columns and is still refused, so emptiness alone does
// not decide. The last one shows about 41 percent of its texels, but below row 300 its thin
// columns, one every 40 texels, spread over the tiles, so what counts is how many tiles show
// something.
INSTANTIATE_TEST_SUITE_P(
    SparsePicture, PicturesKeptWhole,
    ::testing::Values(KeptWholeCase{"an opaque picture", 1024, 768, [](int, int) { return true; }},
                      KeptWholeCase{"a small picture, however empty", 200, 200,
                                    [](int x, int) { return x < 10; }},
                      KeptWholeCase{"a picture showing in most tiles", 1024, 768,
                                    [](int x, int y) { return (x % 40 == 0) || (y < 300); }}));

TEST(SparsePicture, ABrokenImageIsKeptWholeRatherThanRead) {
    // 16 bytes stand where 1024 * 768 * 4 = 3145728 are due, so the length must be compared with
    // the size before any texel is read.
    Image broken{1024, 768, std::vector<std::uint8_t>(16, 0)};
    EXPECT_FALSE(PackSparse(broken).has_value());
}

TEST(SparsePicture, UnpackingSkipsTilesThatDoNotFitTheAtlasOrThePicture) {
    const Image picture = PictureOf(1024, 768, [](int x, int y) { return x < 40 && y < 40; });
    auto sparse = PackSparse(picture);
    ASSERT_TRUE(sparse.has_value());
    // Its columns would end at 1020 + 32 = 1052, past the picture's width of 1024.
    sparse->tiles.push_back({1020, 0, 32, 32, 1, 1});
    // This one fits the picture, but starts in the atlas just past its last column.
    sparse->tiles.push_back({0, 0, 32, 32, sparse->atlas.width, 1});
    const Image whole = UnpackSparse(sparse->atlas, sparse->tiles, 1024, 768);
    // Texel (10, 10) lies under the second bad tile too, so it shows that the good tiles were
    // unpacked and that the bad one wrote nothing over them.
    EXPECT_EQ(AlphaAt(whole, 10, 10), 255);
    // Column 1022 is inside the picture and inside the first bad tile: a tile that does not fit is
    // left out whole, not clipped.
    EXPECT_EQ(AlphaAt(whole, 1022, 10), 0);
}

} // namespace
