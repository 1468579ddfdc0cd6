#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/sprite_instance.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/png_file.hpp"
#include "render_fixture.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/temp_folder.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;

// The screen centre, where a board at the origin shows with the camera looking straight at it.
constexpr int kCentreX = 512;
constexpr int kCentreY = 384;

std::string WritePicture(const std::filesystem::path& path, int width, int height,
                         const std::function<Pixel(int, int)>& texel) {
    Karst::Platform::Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel colour = texel(x, y);
            image.rgba.insert(image.rgba.end(), colour.begin(), colour.end());
        }
    }
    EXPECT_TRUE(Karst::Platform::SavePng(image, path.string()));
    return path.string();
}

/// The device with a texture cache and the camera 10 units in front of the origin, looking at it.
class DrawableRenderTest : public RenderTest {
protected:
    void SetUp() override {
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
    ASSERT_TRUE(board.CreateBoard(white, {2.0f, 2.0f}, {0, 0, 0}, 0xFF00FF00u, 0.0f));
    Draw3DOverBlack();
    EXPECT_EQ(PixelAt(kCentreX, kCentreY), kGreen);
}

TEST_F(DrawableRenderTest, FullyTransparentTexelsDrawNothingAndHideNothingBehindThem) {
    // The near board's left half is wholly transparent; a blue board lies further back.
    const std::string halfClear = WritePicture(folder.path / "half.png", 64, 64, [](int x, int) {
        return x < 32 ? Pixel{0, 0xFF, 0, 0} : kRed;
    });
    const std::string blue = WritePicture(folder.path / "blue.png", 8, 8, [](int, int) { return kBlue; });
    BoardPolygon nearBoard;
    BoardPolygon farBoard;
    ASSERT_TRUE(nearBoard.CreateBoard(halfClear, {2.0f, 2.0f}, {0, 0, 0}, 0, 0.0f));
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

TEST_F(DrawableRenderTest, ASpritesPictureShowsAboutItsCentrePosition) {
    const std::string halves =
        WritePicture(folder.path / "halves.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
    Karst::DirectX::Sprite::Instance sprite;
    sprite.Load(halves);
    sprite.autoDraw = false;
    sprite.SetPosition({300, 200, 0});
    DrawSpritesOver(kBlackBackground);
    EXPECT_EQ(PixelAt(290, 200), kRed) << "left of the centre";
    EXPECT_EQ(PixelAt(310, 200), kBlue) << "right of the centre";
    EXPECT_EQ(PixelAt(269, 185), kRed) << "top-left corner pixel";
    EXPECT_EQ(PixelAt(330, 214), kBlue) << "bottom-right corner pixel";
    EXPECT_EQ(PixelAt(266, 200), kBlack) << "left of the picture";
    EXPECT_EQ(PixelAt(300, 218), kBlack) << "below the picture";
}

} // namespace
