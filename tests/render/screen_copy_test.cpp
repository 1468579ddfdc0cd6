#include "render_fixture.hpp"

#include "engine/graphics/sprite_instance.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "tests/support/picture_file.hpp"
#include "tests/support/temp_folder.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A fade board (a screen-sized picture centred on the screen's top-left corner at twice its
// size, blended three times a frame) drawn from its screen copy must give the frame, pixel for
// pixel, that drawing it as it is gives: whatever happens to it between frames.
namespace {

using Karst::DirectX::Manager;
using Karst::DirectX::Sprite::Instance;

/// A noisy colour for every texel, so a texel read from the wrong place shows.
std::array<std::uint8_t, 4> Grain(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16),
            0xFF};
}

/// What the test does to the board before each frame's draws.
using Change = std::function<void(int frame, Instance& board, Karst::Platform::RenderDevice& device)>;

struct Case {
    const char* name;
    float alpha;
    Change change;
};

class ScreenCopyTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        textures = std::make_unique<Karst::DirectX::Texture::ResourceManager>();
        manager->SetNormalBlendMode();
        firstPicture = WritePicture(folder.path / "first.png", kScreenWidth, kScreenHeight,
                                    [](int x, int y) { return Grain(x, y, 1); });
        secondPicture = WritePicture(folder.path / "second.png", kScreenWidth, kScreenHeight,
                                     [](int x, int y) { return Grain(x, y, 2); });
        background = device->CreateTexture(ScreenSizedPicture([](int x, int y) { return Grain(x, y, 3); }));
    }
    void TearDown() override {
        Manager::context.copiesScreenPictures = false;
        device->DestroyTexture(background);
        textures.reset();
        RenderTest::TearDown();
    }

    /// The last of four frames, each a noisy background and the board blended over it three
    /// times, with screen copies on or off.
    Karst::Platform::Image LastFrame(const Case& testCase, bool copies) {
        Manager::context.copiesScreenPictures = copies;
        device->SetBackBufferResolution(1.0f);
        Karst::Platform::Image frame;
        auto board = std::make_unique<Instance>();
        board->Load(firstPicture);
        board->autoDraw = false;
        board->SetScale(2.0f, 2.0f, 2.0f);
        board->alpha = testCase.alpha;
        for (int number = 0; number < 4; ++number) {
            testCase.change(number, *board, *device);
            device->Clear(0xFF000000u, 1.0f);
            EXPECT_TRUE(device->BeginScene());
            const Karst::Platform::RenderStates saved = device->States();
            DrawPictureOverScreen(background);
            device->States() = saved;
            for (int blend = 0; blend < 3; ++blend) {
                board->Draw();
            }
            device->EndScene();
            device->SetDrawingDiscarded(false);
            EXPECT_TRUE(device->ReadBackBuffer(frame));
        }
        return frame;
    }

    TempFolder folder;
    std::unique_ptr<Karst::DirectX::Texture::ResourceManager> textures;
    std::string firstPicture;
    std::string secondPicture;
    Karst::Platform::TextureId background = Karst::Platform::kNoTexture;
};

TEST_F(ScreenCopyTest, AMagnifiedScreenPictureComesOutTheSameFromItsCopy) {
    const Change nothing = [](int, Instance&, Karst::Platform::RenderDevice&) {};
    const std::vector<Case> cases{
        {"stays put", 0.37f, nothing},
        {"nearly transparent", 0.004f, nothing},
        {"opaque", 1.0f, nothing},
        {"grows between frames", 0.5f,
         [](int frame, Instance& board, Karst::Platform::RenderDevice&) {
             const float scale = frame < 2 ? 2.0f : 2.5f;
             board.SetScale(scale, scale, scale);
         }},
        {"moves between frames", 0.5f,
         [](int frame, Instance& board, Karst::Platform::RenderDevice&) {
             board.SetPosition({frame < 3 ? 0.0f : -7.0f, frame < 3 ? 0.0f : 3.0f, 0.0f});
         }},
        {"changes its picture", 0.6f,
         [this](int frame, Instance& board, Karst::Platform::RenderDevice&) {
             if (frame == 2) {
                 board.Load(secondPicture);
             }
         }},
        {"fades out and comes back", 0.45f,
         [](int frame, Instance& board, Karst::Platform::RenderDevice&) { board.alpha = frame == 2 ? 0.0f : 0.45f; }},
        {"first drawn where nobody sees it", 0.5f,
         [](int frame, Instance&, Karst::Platform::RenderDevice& target) { target.SetDrawingDiscarded(frame < 2); }},
        {"short of the right edge", 0.5f,
         [](int, Instance& board, Karst::Platform::RenderDevice&) { board.SetPosition({-30.0f, 0.0f, 0.0f}); }},
        // At half resolution a board at twice its size is read texel for pixel anyway; at three times
        // it is still magnified.
        {"drawn at half resolution", 0.5f,
         [](int frame, Instance& board, Karst::Platform::RenderDevice& target) {
             board.SetScale(3.0f, 3.0f, 3.0f);
             target.SetBackBufferResolution(frame < 1 ? 1.0f : 0.5f);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Karst::Platform::Image direct = LastFrame(testCase, false);
        const Karst::Platform::Image copied = LastFrame(testCase, true);
        EXPECT_EQ(DifferingBytes(copied, direct), 0);
    }
}

TEST_F(ScreenCopyTest, ASpriteAtWholePixelsShowsItsTexelsAndOneHalfAPixelOffMixesThem) {
    // Columns alternately red and blue: a pixel read from the wrong texel, or not mixed where
    // it should be, shows at once.
    const std::string stripes = WritePicture(folder.path / "stripes.png", 64, 8, [](int x, int) {
        return x % 2 == 0 ? std::array<std::uint8_t, 4>{0xFF, 0, 0, 0xFF} : std::array<std::uint8_t, 4>{0, 0, 0xFF, 0xFF};
    });
    Instance sprite;
    sprite.Load(stripes);
    sprite.autoDraw = false;
    const auto drawAt = [&](float x) {
        sprite.SetPosition({x, 100.0f, 0.0f});
        device->Clear(0xFF000000u, 1.0f);
        ASSERT_TRUE(device->BeginScene());
        sprite.Draw();
        device->EndScene();
    };
    // Centred at 100, its 64 columns span pixels 68 to 131.
    drawAt(100.0f);
    EXPECT_EQ(PixelAt(68, 100), (std::array<std::uint8_t, 4>{0xFF, 0, 0, 0xFF})) << "first column";
    EXPECT_EQ(PixelAt(69, 100), (std::array<std::uint8_t, 4>{0, 0, 0xFF, 0xFF})) << "second column";
    EXPECT_EQ(PixelAt(131, 100), (std::array<std::uint8_t, 4>{0, 0, 0xFF, 0xFF})) << "last column";
    // Half a pixel to the right, pixel 69's centre falls between the first two columns.
    drawAt(100.5f);
    const std::array<std::uint8_t, 4> mixed = PixelAt(69, 100);
    EXPECT_NEAR(mixed[0], 0x80, 2) << "red half";
    EXPECT_NEAR(mixed[2], 0x80, 2) << "blue half";
}

} // namespace
