/*
 * Checks how a sprite loads, draws and lists itself, by reading back the draw calls a recording
 * device kept instead of showing them. The fixture writes two opaque pictures, 64 x 32 and 10 x
 * 40, and builds the graphics services around that device. Tests load a picture, change the
 * sprite's public state, call Draw and then inspect vertices, colours and render states. The last
 * test leaves the fixture out, so its sprite meets a manager with no device behind it.
 */
#include "engine/graphics/sprite_instance.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>

namespace {

using Karst::DirectX::Sprite::Instance;

/// The screen vertex layout the device's quads use: x, y, z, rhw, colour, u, v.
struct PackedScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};

class Sprites : public ::testing::Test {
protected:
    Sprites() {
        // The raw pointer is taken before the move hands the device to the services, so it is
        // valid only while services lives.
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        services = std::make_unique<GraphicsServices>(std::move(owned));
        wide = WritePlainPicture(folder.path / "wide.png", 64, 32, {255, 0, 0, 255});
        tall = WritePlainPicture(folder.path / "tall.png", 10, 40, {0, 0, 255, 255});
    }

    // Matches by address, so a sprite listed twice counts as 2 and one never listed as 0.
    std::size_t TimesListed(const Instance& sprite) const {
        const auto& list = services->manager->List2D();
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), &sprite));
    }

    TempFolder folder;
    RecordingDevice* device = nullptr;
    std::unique_ptr<GraphicsServices> services;
    std::string wide;
    std::string tall;
};

TEST_F(Sprites, ASpriteLoadedTwiceIsListedOnceWithTheNewPicturesSize) {
    Instance sprite;
    sprite.Load(wide);
    EXPECT_EQ(sprite.sourceRect.right, 64);
    EXPECT_EQ(sprite.centre, glm::vec3(32, 16, 0));
    sprite.Load(tall);
    EXPECT_EQ(TimesListed(sprite), 1u);
    EXPECT_EQ(sprite.sourceRect.left, 0);
    EXPECT_EQ(sprite.sourceRect.top, 0);
    EXPECT_EQ(sprite.sourceRect.right, 10);
    EXPECT_EQ(sprite.sourceRect.bottom, 40);
    // Half of the new 10 x 40 picture; a centre left over from the first load would still be (32,
    // 16).
    EXPECT_EQ(sprite.centre, glm::vec3(5, 20, 0));
    EXPECT_EQ(sprite.resourceName, tall);
    EXPECT_EQ(services->textures->Find(wide), nullptr) << "the first picture was let go";
    EXPECT_EQ(sprite.textureResource, services->textures->Find(tall));
}

TEST_F(Sprites, TheShownPartIsDrawnAboutItsCentreWithTheAlphaTakenIntoTheTint) {
    Instance sprite;
    sprite.Load(wide);
    sprite.autoDraw = false;
    sprite.SetPosition({300, 200, 0});
    sprite.colour = 0x12345678u;
    sprite.alpha = 0.5f;
    sprite.sourceRect = {0, 0, 32, 32};
    sprite.centre = {16, 16, 0};
    sprite.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& draw = device->draws[0];
    EXPECT_EQ(draw.texture, sprite.textureResource->texture);
    const auto topLeft = draw.Vertex<PackedScreenVertex>(0);
    const auto bottomRight = draw.Vertex<PackedScreenVertex>(2);
    // The 32 x 32 part hangs about its centre at 16: 300 - 16 = 284 and 300 + 16 = 316 across, 184
    // and 216 down.
    EXPECT_FLOAT_EQ(topLeft.x, 284.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 184.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 316.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 216.0f);
    // The sprite's alpha replaces the tint's own 0x12: 0.5 x 255 = 127.5, cut down to 127 = 0x7F,
    // with the other three bytes untouched.
    EXPECT_EQ(topLeft.colour, 0x7F345678u) << std::hex << topLeft.colour;
    EXPECT_FLOAT_EQ(topLeft.u, 0.0f);
    EXPECT_FLOAT_EQ(bottomRight.u, 0.5f) << "half the picture's width";
    EXPECT_FLOAT_EQ(bottomRight.v, 1.0f);
    EXPECT_FALSE(draw.states.depthEnable);
    EXPECT_EQ(device->GetTexture(), Karst::Platform::kNoTexture);
}

TEST_F(Sprites, ScaleAndRollActAboutTheCentre) {
    Instance sprite;
    sprite.Load(wide);
    sprite.SetScale(2.0f, 2.0f, 1.0f);
    sprite.SetPosition({500, 400, 0});
    sprite.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto topLeft = device->draws[0].Vertex<PackedScreenVertex>(0);
    // The centre (32, 16) is scaled with the picture, so the corner lies 64 left of the position
    // and 32 above it.
    EXPECT_FLOAT_EQ(topLeft.x, 500.0f - 64.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 400.0f - 32.0f);
}

TEST_F(Sprites, AlphaAboveOneIsOpaqueAndAnInvisibleSpriteDrawsNothing) {
    Instance sprite;
    sprite.Load(wide);
    sprite.alpha = 3.0f;
    sprite.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    // Unclamped, 3 x 255 = 765 would not fit the colour's eight alpha bits.
    EXPECT_EQ(device->draws[0].Vertex<PackedScreenVertex>(0).colour >> 24, 0xFFu);
    sprite.visible = false;
    sprite.Draw();
    // Still the one draw from before the sprite was hidden.
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(Sprites, ASpriteFadedBelowOneAlphaStepDrawsNothingAndOneStepAboveDraws) {
    Instance sprite;
    sprite.Load(wide);
    // Half a step truncates to alpha 0. NaN is listed because every ordered comparison with it is
    // false, so a plain "less than one step" check would let it through.
    for (const float faded : {0.0f, 0.5f / 255.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        sprite.alpha = faded;
        sprite.Draw();
        EXPECT_TRUE(device->draws.empty()) << "alpha " << faded;
    }
    sprite.alpha = 1.0f / 255.0f;
    sprite.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].Vertex<PackedScreenVertex>(0).colour >> 24, 1u);
}

TEST_F(Sprites, OnlyAPictureWithTexelsToDropIsDrawnWithTheAlphaTest) {
    const std::string veiled = WritePlainPicture(folder.path / "veiled.png", 16, 16, {0, 0, 255, 120});
    for (const auto& [path, tested] : {std::pair{wide, false}, std::pair{veiled, true}}) {
        Instance sprite;
        sprite.Load(path);
        // The same fade on both pictures shows that the alpha test follows the picture's own
        // texels, not the sprite's alpha.
        sprite.alpha = 0.3f;
        sprite.Draw();
        ASSERT_FALSE(device->draws.empty());
        EXPECT_EQ(device->draws.back().states.alphaTestEnable, tested) << path;
        EXPECT_TRUE(device->draws.back().states.alphaBlendEnable) << "blended either way";
    }
}

TEST_F(Sprites, ASpriteLetsGoOfItsPictureAndItsListsWhenItGoes) {
    // Held by pointer so that it can be destroyed while the services are still there to be asked.
    auto sprite = std::make_unique<Instance>();
    sprite->Load(wide);
    sprite.reset();
    EXPECT_TRUE(services->manager->List2D().empty());
    EXPECT_TRUE(services->manager->List3D().empty());
    EXPECT_EQ(services->textures->Find(wide), nullptr);
}

TEST(SpriteWithoutDevice, ItsCreationFailsWithTheNoticeAndItIsNeitherListedNorDrawn) {
    Karst::Platform::SetMessageBoxesEnabled(false);
    Karst::DirectX::Manager manager;
    // Declared after the manager, so it is destroyed first.
    Instance sprite;
    ::testing::internal::CaptureStderr();
    sprite.CreateSprite(16, 16);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("スプライトの作成に失敗しました"),
              std::string::npos);
    EXPECT_TRUE(manager.List2D().empty());
    // Nothing is asserted here: the test passes if drawing without a device simply returns.
    sprite.Draw();
}

} // namespace
