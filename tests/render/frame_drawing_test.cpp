/*
 * Draws small scenes through the engine's 2-D sprite pass or straight to the device, then reads
 * single pixels or whole images back and compares them with colours worked out by hand. The
 * fixture supplies a 1024 by 768 window, manager and device. A test sets up its sprites first,
 * since DrawSpritesOver clears the frame and runs the whole 2-D pass in one call. Back buffer
 * reads work before Present; the window is read only after it.
 */
#include "render_fixture.hpp"

#include "engine/graphics/sprite_instance.hpp"

#include <array>
#include <cstdint>
#include <tuple>

namespace {

using Pixel = std::array<std::uint8_t, 4>;
// Expected pixels are in R, G, B, A byte order, while clear and sprite colours are packed as ARGB,
// so 0xFFFF0000 reads back as this value.
constexpr Pixel kRedPixel{0xFF, 0, 0, 0xFF};
constexpr Pixel kBluePixel{0, 0, 0xFF, 0xFF};

/// Makes a sprite a plain rectangle of a colour centred at (x, y), left for the test to draw.
void MakeRectangle(Karst::DirectX::Sprite::Instance& sprite, int width, int height, std::uint32_t colour, float x,
                   float y) {
    sprite.CreateSprite(width, height);
    sprite.autoDraw = false;
    sprite.colour = colour;
    sprite.SetPosition({x, y, 0});
}

TEST_F(RenderTest, TheClearColourFillsTheWholeBackBuffer) {
    device->Clear(0xFF4080FFu, 1.0f);
    EXPECT_EQ(PixelAt(0, 0), (Pixel{0x40, 0x80, 0xFF, 0xFF}));
    // The last column and row, so with (0, 0) the two opposite corners are covered.
    EXPECT_EQ(PixelAt(1023, 767), (Pixel{0x40, 0x80, 0xFF, 0xFF}));
    device->Present();
}

TEST_F(RenderTest, ASpriteCoversItsPixelsAboutItsCentre) {
    // A local of the test body, so it is destroyed before TearDown resets the manager.
    Karst::DirectX::Sprite::Instance sprite;
    MakeRectangle(sprite, 100, 50, 0xFFFF0000u, 200, 100);
    DrawSpritesOver(0xFF000000u);
    // A width of 100 about x = 200 covers columns 150 to 249, and a height of 50 about y = 100
    // covers rows 75 to 124. The checks sit on both sides of those limits, so an error of one
    // pixel fails.
    EXPECT_EQ(PixelAt(150, 75), (Pixel{0xFF, 0, 0, 0xFF})) << "top-left corner pixel";
    EXPECT_EQ(PixelAt(249, 124), (Pixel{0xFF, 0, 0, 0xFF})) << "bottom-right corner pixel";
    EXPECT_EQ(PixelAt(149, 75), (Pixel{0, 0, 0, 0xFF})) << "left of the sprite";
    EXPECT_EQ(PixelAt(250, 100), (Pixel{0, 0, 0, 0xFF})) << "right of the sprite";
    EXPECT_EQ(PixelAt(200, 125), (Pixel{0, 0, 0, 0xFF})) << "below the sprite";
}

TEST_F(RenderTest, ASpriteOfHigherPriorityIsDrawnUnderOneOfLowerPriority) {
    Karst::DirectX::Sprite::Instance top;
    Karst::DirectX::Sprite::Instance bottom;
    top.CreateSprite(64, 64);
    bottom.CreateSprite(64, 64);
    for (auto* sprite : {&top, &bottom}) {
        sprite->autoDraw = false;
        sprite->SetPosition({500, 400, 0});
    }
    // The green sprite is created first, so drawing in creation order would leave red on top; only
    // the priorities can make the shared centre green.
    top.priority2D = 1;
    top.colour = 0xFF00FF00u;
    bottom.priority2D = 2;
    bottom.colour = 0xFFFF0000u;
    DrawSpritesOver(0xFF000000u);
    EXPECT_EQ(PixelAt(500, 400), (Pixel{0, 0xFF, 0, 0xFF}));
}

TEST_F(RenderTest, SpriteAlphaBlendsOverTheFrame) {
    Karst::DirectX::Sprite::Instance veil;
    veil.CreateSprite(1024, 768);
    veil.autoDraw = false;
    veil.SetPosition({512, 384, 0});
    veil.colour = 0xFFFFFFFFu;
    // White at half strength over black gives 0.5 * 255 = 127.5 a channel, hence 128 with a
    // tolerance of 2 for rounding.
    veil.alpha = 0.5f;
    DrawSpritesOver(0xFF000000u);
    const Pixel pixel = PixelAt(10, 10);
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 128, 2);
}

TEST_F(RenderTest, AFullyTransparentSpriteDrawsNothingUnderTheAlphaTest) {
    Karst::DirectX::Sprite::Instance ghost;
    ghost.CreateSprite(64, 64);
    ghost.autoDraw = false;
    ghost.SetPosition({100, 100, 0});
    ghost.colour = 0xFFFFFFFFu;
    ghost.alpha = 0.0f;
    DrawSpritesOver(0xFF102030u);
    // This is the sprite's centre, where any trace of its white would lift the channels above the
    // background's.
    EXPECT_EQ(PixelAt(100, 100), (Pixel{0x10, 0x20, 0x30, 0xFF}));
}

TEST_F(RenderTest, TheWindowShowsThePresentedBackBufferPixelForPixel) {
    // Every pixel a colour of its own, so a flip, a shift or any filtering shows.
    const Karst::Platform::Image pattern = ScreenSizedPicture([](int x, int y) {
        return Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                     static_cast<std::uint8_t>(x * 7 + y * 13), 255};
    });
    const auto texture = device->CreateTexture(pattern);
    device->Clear(0xFF000000u, 1.0f);
    ASSERT_TRUE(device->BeginScene());
    DrawPictureOverScreen(texture);
    device->EndScene();
    device->Present();

    Karst::Platform::Image shown;
    ASSERT_TRUE(device->ReadWindow(shown));
    // The size is settled first because DifferingBytes compares only the shorter length and works
    // out pixel positions from the screen width.
    ASSERT_EQ(shown.width, kScreenWidth);
    ASSERT_EQ(shown.height, kScreenHeight);
    EXPECT_EQ(DifferingBytes(shown, pattern), 0);

    // The next frame is drawn as before: the copy leaves the device's states alone.
    DrawSpritesOver(0xFF102030u);
    EXPECT_EQ(PixelAt(100, 100), (Pixel{0x10, 0x20, 0x30, 0xFF}));
}

TEST_F(RenderTest, AFrameDrawnAtHalfResolutionIsShownAndReadAtTheBackBuffersSize) {
    device->SetBackBufferResolution(0.5f);
    Karst::DirectX::Sprite::Instance sprite;
    // Positions stay in full-size units: the rectangle spans columns 200 to 399 and rows 150 to
    // 249, and the nearest points checked lie 10 pixels or more from an edge.
    MakeRectangle(sprite, 200, 100, 0xFFFF0000u, 300, 200);
    DrawSpritesOver(0xFF0000FFu);
    device->Present();

    Karst::Platform::Image shown;
    ASSERT_TRUE(device->ReadWindow(shown));
    const auto windowPixel = [&](int x, int y) {
        // Rows run from the top with four bytes a pixel: at width 1024, (210, 160) starts at byte
        // (160 * 1024 + 210) * 4 = 656200.
        const std::size_t offset = (static_cast<std::size_t>(y) * shown.width + x) * 4;
        return Pixel{shown.rgba[offset], shown.rgba[offset + 1], shown.rgba[offset + 2], shown.rgba[offset + 3]};
    };
    // Inside and outside the sprite, away from its edges, which the scaling up softens.
    for (const auto& [x, y, expected] : {std::tuple{210, 160, kRedPixel}, std::tuple{390, 240, kRedPixel},
                                         std::tuple{190, 200, kBluePixel}, std::tuple{300, 260, kBluePixel},
                                         std::tuple{1000, 700, kBluePixel}}) {
        EXPECT_EQ(PixelAt(x, y), expected) << "back buffer at " << x << ", " << y;
        EXPECT_EQ(windowPixel(x, y), expected) << "window at " << x << ", " << y;
    }
    Karst::Platform::Image read;
    ASSERT_TRUE(device->ReadBackBuffer(read));
    EXPECT_EQ(read.width, kScreenWidth);
    EXPECT_EQ(read.height, kScreenHeight);
}

} // namespace
