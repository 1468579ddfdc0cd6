#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/cover_marks.hpp"
#include "engine/graphics/sprite_instance.hpp"
#include "engine/graphics/texture_resource.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/png_file.hpp"
#include "render_fixture.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/picture_file.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;

// The screen centre, where a board at the origin shows with the camera looking straight at it.
constexpr int kCentreX = 512;
constexpr int kCentreY = 384;

/// The device with a texture cache and the camera 10 units in front of the origin, looking at it.
class DrawableRenderTest : public RenderTest {
protected:
    void SetUp() override {
        // The base comes first, since the lines below use the manager it provides.
        RenderTest::SetUp();
        textures = std::make_unique<Karst::DirectX::Texture::ResourceManager>();
        camera = std::make_unique<Karst::DirectX::Camera::Manager>();
        camera->Init();
        camera->eye = {0.0f, 0.0f, -10.0f};
        camera->lookAt = {0.0f, 0.0f, 0.0f};
        camera->Update();
        manager->SetNormalBlendMode();
    }
    void TearDown() override {
        // The camera and the cache go before the base's own teardown, in the reverse of the order
        // they were made.
        camera.reset();
        textures.reset();
        RenderTest::TearDown();
    }

    /// One frame of the 3-D pass alone over black.
    void Draw3DOverBlack() {
        device->Clear(kBlackBackground, 1.0f);
        ASSERT_TRUE(device->BeginScene());
        manager->Draw3D();
        device->EndScene();
    }

    // As a member it exists before SetUp runs and outlasts TearDown, so the pictures stay on disk
    // for as long as a texture may be loaded from them.
    TempFolder folder;
    std::unique_ptr<Karst::DirectX::Texture::ResourceManager> textures;
    std::unique_ptr<Karst::DirectX::Camera::Manager> camera;
};

TEST_F(DrawableRenderTest, ABoardInTheDepthPassShowsItsPictureUpright) {
    // Red and green on the top half, blue and white below.
    const std::string quadrants = WritePicture(folder.path / "quadrants.png", 64, 64, [](int x, int y) {
        return y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
    });
    BoardPolygon board;
    // The size is half the board's extent: 2 units at a distance of 10 give about 185 pixels, or
    // roughly 925 pixels a unit at distance 1. The colour of 0 leaves the picture untinted, as the
    // exact colours below require.
    ASSERT_TRUE(board.CreateBoard(quadrants, {2.0f, 2.0f}, {0, 0, 0}, 0, 0.0f));
    Draw3DOverBlack();
    // Half the board is about 185 pixels on screen.
    EXPECT_EQ(PixelAt(kCentreX - 90, kCentreY - 90), kRed) << "top left";
    EXPECT_EQ(PixelAt(kCentreX + 90, kCentreY - 90), kGreen) << "top right";
    EXPECT_EQ(PixelAt(kCentreX - 90, kCentreY + 90), kBlue) << "bottom left";
    EXPECT_EQ(PixelAt(kCentreX + 90, kCentreY + 90), kWhite) << "bottom right";
    EXPECT_EQ(PixelAt(kCentreX, kCentreY - 200), kBlack) << "above the board";
    EXPECT_EQ(PixelAt(kCentreX + 200, kCentreY), kBlack) << "right of the board";
}

TEST_F(DrawableRenderTest, ABoardsVertexColourTintsItsPicture) {
    const std::string white = WritePicture(folder.path / "white.png", 8, 8, [](int, int) { return kWhite; });
    BoardPolygon board;
    // White multiplied by the opaque green corners gives pure green, while a board that ignored
    // its corner colour would stay white.
    ASSERT_TRUE(board.CreateBoard(white, {2.0f, 2.0f}, {0, 0, 0}, 0xFF00FF00u, 0.0f));
    Draw3DOverBlack();
    EXPECT_EQ(PixelAt(kCentreX, kCentreY), kGreen);
}

TEST_F(DrawableRenderTest, FullyTransparentTexelsDrawNothingAndHideNothingBehindThem) {
    // The near board's left half is wholly transparent; a blue board lies further back.
    const std::string halfClear = WritePicture(folder.path / "half.png", 64, 64, [](int x, int) {
        // The transparent texels are green, so if their alpha were ignored green would show where
        // blue is expected.
        return x < 32 ? Pixel{0, 0xFF, 0, 0} : kRed;
    });
    const std::string blue = WritePicture(folder.path / "blue.png", 8, 8, [](int, int) { return kBlue; });
    BoardPolygon nearBoard;
    BoardPolygon farBoard;
    ASSERT_TRUE(nearBoard.CreateBoard(halfClear, {2.0f, 2.0f}, {0, 0, 0}, 0, 0.0f));
    // At z 5 the board is 15 units from the camera, so its half size of 4 shows as about 4 * 925 /
    // 15 = 247 pixels and reaches past the near board's 185 on every side.
    ASSERT_TRUE(farBoard.CreateBoard(blue, {4.0f, 4.0f}, {0, 0, 5}, 0, 0.0f));
    device->Clear(kBlackBackground, 1.0f);
    ASSERT_TRUE(device->BeginScene());
    // Near first: a transparent texel that wrote depth would hide the far board.
    nearBoard.Draw();
    farBoard.Draw();
    device->EndScene();
    EXPECT_EQ(PixelAt(kCentreX - 90, kCentreY), kBlue) << "seen through the transparent half";
    EXPECT_EQ(PixelAt(kCentreX + 90, kCentreY), kRed) << "the opaque half stays in front";
    EXPECT_EQ(PixelAt(kCentreX, kCentreY - 300), kBlack) << "beyond both boards";
}

TEST_F(DrawableRenderTest, ABoardLetsWhatLiesBehindShowThroughExactlyAsFarAsItsAlphaSays) {
    // A white board in front of an opaque red one: through half alpha in the picture or in the
    // corners, red shows half; only an opaque picture on opaque corners hides it.
    const std::string red = WritePicture(folder.path / "red.png", 8, 8, [](int, int) { return kRed; });
    const std::string white = WritePicture(folder.path / "white.png", 8, 8, [](int, int) { return kWhite; });
    const std::string halfWhite = WritePicture(folder.path / "half_white.png", 8, 8, [](int, int) {
        return Pixel{255, 255, 255, 128};
    });
    struct Case {
        const char* name;
        std::string picture;
        std::uint32_t cornerColour;
        int expectedGreen;
    };
    // White over red leaves the red channel at 255 and sets green to 255 times the alpha: 0x80 is
    // 128 of 255, which gives 128, whether it comes from the picture or the corners.
    const Case cases[] = {{"opaque picture, opaque corners", white, 0xFFFFFFFFu, 255},
                          {"opaque picture, half-alpha corners", white, 0x80FFFFFFu, 128},
                          {"half-alpha picture, opaque corners", halfWhite, 0xFFFFFFFFu, 128}};
    for (const Case& drawn : cases) {
        BoardPolygon farBoard;
        BoardPolygon nearBoard;
        ASSERT_TRUE(farBoard.CreateBoard(red, {4.0f, 4.0f}, {0, 0, 5}, 0, 0.0f));
        ASSERT_TRUE(nearBoard.CreateBoard(drawn.picture, {2.0f, 2.0f}, {0, 0, 0}, drawn.cornerColour, 0.0f));
        device->Clear(kBlackBackground, 1.0f);
        ASSERT_TRUE(device->BeginScene());
        // The far board has to be in the target first, because blending mixes the near board with
        // what is already there.
        farBoard.Draw();
        nearBoard.Draw();
        device->EndScene();
        const Pixel seen = PixelAt(kCentreX, kCentreY);
        EXPECT_EQ(seen[0], 255) << drawn.name;
        // One step either way is allowed for the rounding of the blend.
        EXPECT_NEAR(seen[1], drawn.expectedGreen, 1) << drawn.name;
        // 220 pixels up lies between the near board's edge at about 185 and the far board's at
        // about 247, so only red can show there.
        EXPECT_EQ(PixelAt(kCentreX, kCentreY - 220), kRed) << drawn.name << ": the far board around it";
    }
}

TEST_F(DrawableRenderTest, ASpritesPictureShowsAboutItsCentrePosition) {
    const std::string halves =
        WritePicture(folder.path / "halves.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
    Karst::DirectX::Sprite::Instance sprite;
    sprite.Load(halves);
    sprite.autoDraw = false;
    // Centred on (300, 200), the 64 x 32 picture covers x from 268 to 331 and y from 184 to 215.
    // The corner checks below lie one pixel inside that, and the black ones two or three pixels
    // outside.
    sprite.SetPosition({300, 200, 0});
    DrawSpritesOver(kBlackBackground);
    EXPECT_EQ(PixelAt(290, 200), kRed) << "left of the centre";
    EXPECT_EQ(PixelAt(310, 200), kBlue) << "right of the centre";
    EXPECT_EQ(PixelAt(269, 185), kRed) << "top-left corner pixel";
    EXPECT_EQ(PixelAt(330, 214), kBlue) << "bottom-right corner pixel";
    EXPECT_EQ(PixelAt(266, 200), kBlack) << "left of the picture";
    EXPECT_EQ(PixelAt(300, 218), kBlack) << "below the picture";
}

/// A large picture that is mostly empty, as the full-screen flip-books are: two discs with soft
/// edges, coloured by place, and transparent texels that still hold a colour.
Pixel SparseFigureTexel(int x, int y) {
    // Distances to each disc's rim, negative inside: the first has radius 60 about (150, 150), the
    // second 25 about (400, 380).
    const float nearDisc = std::hypot(static_cast<float>(x - 150), static_cast<float>(y - 150)) - 60.0f;
    const float farDisc = std::hypot(static_cast<float>(x - 400), static_cast<float>(y - 380)) - 25.0f;
    // The nearer rim decides, and alpha rises from 0 at the rim to full 6 pixels inside. At 57
    // pixels from the first centre the distance is -3, so inside is 0.5 and the alpha 128.
    const float inside = std::clamp(-std::min(nearDisc, farDisc) / 6.0f, 0.0f, 1.0f);
    // The casts keep the low eight bits, so x 400 is stored as 144. Colour that changes from texel
    // to texel makes a misplaced tile visible.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y),
            static_cast<std::uint8_t>(std::lround(inside * 255.0f))};
}

/// The largest difference of any channel of any pixel between two read-back frames.
int LargestDifference(const Karst::Platform::Image& a, const Karst::Platform::Image& b) {
    int largest = 0;
    // The loop stops at the shorter frame and gives 0 if either is empty, so the result means
    // something only if both reads succeeded, which FrameOf expects.
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(int{a.rgba[i]} - int{b.rgba[i]}));
    }
    return largest;
}

/// Kept as tiles or made whole, a picture must look the same: at most one step of a channel
/// apart, from the rounding of texture coordinates.
constexpr int kLargestTiledDifference = 1;

class SparsePictureRenderTest : public DrawableRenderTest {
protected:
    void SetUp() override {
        DrawableRenderTest::SetUp();
        // The same texels go under two names, so a test can make one picture whole while the other
        // stays as it was loaded.
        sparsePath = WritePicture(folder.path / "sparse.png", 512, 512, SparseFigureTexel);
        wholePath = WritePicture(folder.path / "whole.png", 512, 512, SparseFigureTexel);
    }

    /// The frame drawn by draw, read back.
    Karst::Platform::Image FrameOf(const std::function<void()>& draw) {
        device->Clear(kBlackBackground, 1.0f);
        // These checks are not fatal because the function returns a frame. An empty draw gives the
        // plain black frame that the tests use as a baseline.
        EXPECT_TRUE(device->BeginScene());
        draw();
        device->EndScene();
        Karst::Platform::Image frame;
        EXPECT_TRUE(device->ReadBackBuffer(frame));
        return frame;
    }

    /// The picture a board shows.
    static Karst::DirectX::Texture::Resource& PictureOf(BoardPolygon& board) {
        // The board must have been created first, as its resource is dereferenced here. A resource
        // of another type would make the cast throw std::bad_cast.
        return dynamic_cast<Karst::DirectX::Texture::Resource&>(*board.resource);
    }

    std::string sparsePath;
    std::string wholePath;
};

TEST_F(SparsePictureRenderTest, AMostlyEmptyPictureIsKeptAsTilesAndMadeWholeOnRequest) {
    Karst::DirectX::Sprite::Instance sprite;
    sprite.Load(sparsePath);
    ASSERT_NE(sprite.textureResource, nullptr);
    EXPECT_TRUE(sprite.textureResource->IsSparse());
    // The discs cover about 13,300 of the 262,144 texels, near 5 per cent, so the tiles have ample
    // room to fit in less than half the area.
    EXPECT_LT(sprite.textureResource->TextureWidth() * sprite.textureResource->TextureHeight(),
              512 * 512 / 2);
    // Called for its effect on the resource: afterwards it is no longer sparse and has its full
    // width again.
    sprite.textureResource->WholeTexture();
    EXPECT_FALSE(sprite.textureResource->IsSparse());
    EXPECT_EQ(sprite.textureResource->TextureWidth(), 512);
}

TEST_F(SparsePictureRenderTest, ASpriteShowsItsTiledPictureAsItsWholePictureEvenEnlarged) {
    const auto spriteFrame = [&](const std::string& path, bool makeWhole) {
        Karst::DirectX::Sprite::Instance sprite;
        sprite.Load(path);
        sprite.autoDraw = false;
        if (makeWhole) {
            sprite.textureResource->WholeTexture();
        }
        sprite.SetPosition({430.0f, 390.0f, 0.0f});
        // At 1.37 the picture is about 701 pixels wide, so tile edges fall between screen pixels,
        // where a seam would show. About (430, 390) it still fits inside the frame.
        sprite.SetScale(1.37f, 1.37f, 1.0f);
        return FrameOf([&] { manager->Draw2D(); });
    };
    const Karst::Platform::Image tiled = spriteFrame(sparsePath, false);
    const Karst::Platform::Image whole = spriteFrame(wholePath, true);
    EXPECT_LE(LargestDifference(tiled, whole), kLargestTiledDifference);
    // Two black frames would also pass the comparison above, so this makes sure that something was
    // drawn.
    EXPECT_NE(LargestDifference(tiled, FrameOf([] {})), 0) << "the figure shows at all";
}

TEST_F(SparsePictureRenderTest, ABoardInPerspectiveShowsItsTiledPictureAsItsWholePicture) {
    const auto boardFrame = [&](const std::string& path, bool makeWhole) {
        BoardPolygon board;
        // Off the axis and 11 units away, the board is about 2 * 3 * 925 / 11 = 505 pixels across
        // for 512 texels, so texels and pixels do not line up.
        EXPECT_TRUE(board.CreateBoard(path, {3.0f, 3.0f}, {0.4f, -0.2f, 1.0f}, 0, 0.0f));
        if (makeWhole) {
            PictureOf(board).WholeTexture();
        }
        Karst::Platform::Image frame = FrameOf([&] { manager->Draw3D(); });
        // Asked after the draw, so it also catches a draw that quietly made the picture whole,
        // which would leave the comparison with no tiles to test.
        EXPECT_EQ(PictureOf(board).IsSparse(), !makeWhole) << "the board draws a sparse picture by its tiles";
        return frame;
    };
    const Karst::Platform::Image tiled = boardFrame(sparsePath, false);
    const Karst::Platform::Image whole = boardFrame(wholePath, true);
    EXPECT_LE(LargestDifference(tiled, whole), kLargestTiledDifference);
    EXPECT_NE(LargestDifference(tiled, FrameOf([] {})), 0) << "the figure shows at all";
}

TEST_F(SparsePictureRenderTest, ABoardWithCornersOfItsOwnMakesItsPictureWholeAndShowsIt) {
    // A trapezoid: no tile can be laid on it as on a flat picture, so the board asks for the whole one.
    const auto trapezoidFrame = [&](const std::string& path, bool makeWhole) {
        BoardPolygon board;
        EXPECT_TRUE(board.CreateBoard(path, {3.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, 0.0f));
        // The bottom edge is 6 units wide and the top edge 2, while the texture coordinates still
        // span the whole picture. These corners replace the square that CreateBoard made.
        const std::array<Karst::DirectX::Primitive::BoardVertex, 4> trapezoid{
            {{-3, -3, 0, 0xFFFFFFFFu, 0, 1},
             {-1, 3, 0, 0xFFFFFFFFu, 0, 0},
             {1, 3, 0, 0xFFFFFFFFu, 1, 0},
             {3, -3, 0, 0xFFFFFFFFu, 1, 1}}};
        EXPECT_TRUE(board.SetVertices(trapezoid));
        if (makeWhole) {
            PictureOf(board).WholeTexture();
        }
        Karst::Platform::Image frame = FrameOf([&] { manager->Draw3D(); });
        // This must hold even when makeWhole is false, where nothing but the board itself could
        // have asked for the whole picture.
        EXPECT_FALSE(PictureOf(board).IsSparse());
        return frame;
    };
    const Karst::Platform::Image fromTiles = trapezoidFrame(sparsePath, false);
    // No difference is allowed here, not even one step: both frames draw a whole picture on the
    // same corners, so there are no tile coordinates to round.
    EXPECT_EQ(LargestDifference(fromTiles, trapezoidFrame(wholePath, true)), 0);
}

/// A board picture with soft, rounded corners and a pattern, like the stage's terrain.
Pixel RoundedBoardTexel(int x, int y) {
    const int dx = std::max({48 - x, x - (255 - 48), 0});
    const int dy = std::max({48 - y, y - (127 - 48), 0});
    const float outside = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) - 40.0f;
    const float alpha = std::clamp(1.0f - outside / 8.0f, 0.0f, 1.0f);
    return {static_cast<std::uint8_t>(60 + x / 2), static_cast<std::uint8_t>(200 - y),
            static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(std::lround(alpha * 255.0f))};
}

Pixel StripedTexel(int x, int y) {
    return {static_cast<std::uint8_t>(200 + x % 50), static_cast<std::uint8_t>(y % 64), 40, 255};
}

class CoverRenderTest : public SparsePictureRenderTest {
protected:
    void SetUp() override {
        SparsePictureRenderTest::SetUp();
        near.CreateBoard(WritePicture(folder.path / "near.png", 256, 128, RoundedBoardTexel), {3.0f, 1.5f},
                         {0.3f, 0.1f, 1.0f}, 0, 0.0f);
        far.CreateBoard(WritePicture(folder.path / "far.png", 64, 64, StripedTexel), {9.0f, 7.0f},
                        {0.0f, 0.0f, 4.0f}, 0, 0.0f);
        near.autoDraw = false;
        far.autoDraw = false;
    }

    void MarkNearCover() {
        Karst::DirectX::Primitive::CoverMarks marks;
        ASSERT_TRUE(near.MarkCover(marks));
        Karst::DirectX::Primitive::DrawCoverMarks(*device, marks);
    }

    BoardPolygon near;
    BoardPolygon far;
};

TEST_F(CoverRenderTest, MarkingWhereABoardHidesWhatLiesBehindLeavesTheFramePixelForPixel) {
    const Karst::Platform::Image drawn = FrameOf([&] {
        far.Draw();
        near.Draw();
    });
    const Karst::Platform::Image marked = FrameOf([&] {
        MarkNearCover();
        far.Draw();
        near.Draw();
    });
    EXPECT_EQ(LargestDifference(drawn, marked), 0);
    EXPECT_NE(LargestDifference(drawn, FrameOf([&] { far.Draw(); })), 0) << "the near board shows at all";
}

TEST_F(CoverRenderTest, TheMarkWritesNoColourAndKeepsWhatLiesBehindFromBeingDrawn) {
    FrameOf([&] {
        MarkNearCover();
        far.Draw();
    });
    // The near board's middle, hidden from the far board by the mark alone, keeps the clear colour;
    // its soft corners and everything around it show the far board.
    EXPECT_EQ(PixelAt(kScreenWidth / 2 + 20, kScreenHeight / 2), kBlack);
    EXPECT_NE(PixelAt(20, 20), kBlack);
}

} // namespace
