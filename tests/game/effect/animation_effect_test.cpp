/*
 * Checks the animated board through the effect manager, from a request to the picture, corners,
 * colour and draws that come of it. A test builds its request with Burst, hands it to Create and
 * reads the board back through Made. The pictures advance with Draw while the life falls with
 * Update, so each test calls the one whose count it needs. Draws are counted on the recording
 * device, which both the effect's own Draw and the device manager's 3-D pass reach.
 */
#include "engine/graphics/mesh_instance.hpp"
#include "game/effect/animation_effect.hpp"
#include "game/effect/effect_manager.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Primitive::BoardVertex;

class AnimatedBoards : public EffectScene::Fixture {
protected:
    /// An animated board of the burst (three pictures) with the frame wait given.
    static EffectRequest Burst(std::int32_t frameWait) {
        EffectRequest request = Request(kEffectAnimation);
        request.name = EffectScene::kBurst;
        request.frameWait = frameWait;
        return request;
    }

    // Dereferences without a check: Latest gives null for an empty list or a last effect of
    // another class, so a test asserts on Latest before its first call.
    const AnimationEffect& Made() const { return *Latest<AnimationEffect>(); }
    /// The picture the board shows, by file name.
    std::string Shown() const {
        return std::filesystem::path(Made().Board().resourceName).filename().string();
    }
};

TEST_F(AnimatedBoards, ABoardWithoutASizeIsAHundredEachWay) {
    effects->Create(Burst(1));
    ASSERT_NE(Latest<AnimationEffect>(), nullptr);
    std::array<BoardVertex, 4> corners{};
    ASSERT_TRUE(Made().Board().ReadVertices(corners, 0));
    // Corners 0 and 2 lie diagonally opposite, so these two fix the whole board: from -100 to 100
    // on both axes.
    EXPECT_FLOAT_EQ(corners[0].x, -100.0f);
    EXPECT_FLOAT_EQ(corners[0].y, -100.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 100.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 100.0f);
}

TEST_F(AnimatedBoards, TheAnimationShowsEachPictureForTheFrameWaitInDraws) {
    effects->Create(Burst(2));
    ASSERT_NE(Latest<AnimationEffect>(), nullptr);
    std::vector<std::string> shown;
    // Six draws are three pictures times a wait of two. No Update runs in between, so the draws
    // alone turn the pictures.
    for (int draw = 0; draw < 6; ++draw) {
        effects->Draw();
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"c0.png", "c0.png", "c1.png", "c1.png", "c2.png", "c2.png"}));
}

TEST_F(AnimatedBoards, TheBoardTakesTheRequestsScaleAndAlpha) {
    EffectRequest request = Burst(1);
    request.scale = 3.0f;
    request.alpha = 0.25f;
    effects->Create(request);
    ASSERT_NE(Latest<AnimationEffect>(), nullptr);
    EXPECT_EQ(Made().Board().scale, glm::vec3(3.0f));
    std::array<BoardVertex, 4> corners{};
    ASSERT_TRUE(Made().Board().ReadVertices(corners, 0));
    // The alpha sits in the top byte: 0.25 * 255 is 63.75, cut to 63, which is 0x3F.
    EXPECT_EQ(corners[0].colour, 0x3FFFFFFFu);
}

TEST_F(AnimatedBoards, ABoardFollowingAHiddenDrawableIsNotDrawnButKeepsAgeing) {
    Karst::DirectX::Mesh::Instance followed;
    followed.visible = false;
    followed.SetPosition({7.0f, 8.0f, 9.0f});
    EffectRequest request = Burst(4);
    request.follow = &followed;
    effects->Create(request);
    const std::int32_t life = effects->LatestLife();

    effects->Draw();
    services.manager->Draw3D();
    effects->Update();

    EXPECT_TRUE(device->draws.empty()) << "neither the effect nor the device manager's pass draws it";
    EXPECT_EQ(effects->LatestLife(), life - 1);
}

TEST_F(AnimatedBoards, ABoardFollowingAVisibleDrawableIsDrawnWhereThatDrawableIs) {
    Karst::DirectX::Mesh::Instance followed;
    followed.visible = false;
    EffectRequest request = Burst(4);
    request.position = {1.0f, 1.0f, 1.0f};
    request.follow = &followed;
    effects->Create(request);
    // The followed drawable is still hidden here, so this draw must record nothing; the two draws
    // counted below both come after it is shown.
    effects->Draw();

    followed.visible = true;
    followed.SetPosition({7.0f, 8.0f, 9.0f});
    effects->Draw();
    services.manager->Draw3D();

    ASSERT_EQ(device->draws.size(), 2u) << "drawn by the effect and again by the device manager's pass";
    for (const RecordingDevice::Draw& draw : device->draws) {
        // Column 3 of the world matrix is the translation, which must be the followed position and
        // not the request's own (1, 1, 1).
        EXPECT_EQ(glm::vec3(draw.world[3]), glm::vec3(7.0f, 8.0f, 9.0f));
    }
}

TEST_F(AnimatedBoards, AMissingAnimationFolderGivesAnEffectThatEndsInItsFirstUpdate) {
    EffectRequest request = Burst(4);
    request.name = "Resource/Texture/Effect/Absent";
    effects->Create(request);
    EXPECT_EQ(effects->LatestLife(), 0);
    effects->Draw();
    EXPECT_TRUE(device->draws.empty());
    effects->Update();
    EXPECT_EQ(effects->Count(), 0u);
}

} // namespace
