/*
 * Checks the full-screen picture animation made through the effect manager: where its sprite sits,
 * how long each picture and the whole effect last, and what the first draw shows. Each test
 * creates the whirl with a chosen frame wait and reads the resulting sprite.
 */
#include "game/effect/effect_manager.hpp"
#include "game/effect/screen_animation.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class ScreenAnimations : public EffectScene::Fixture {
protected:
    // The position is far from both the origin and the screen centre, so a sprite that followed
    // the request would be noticed.
    void CreateWhirl(std::int32_t frameWait) {
        EffectRequest request = Request(kEffectScreenAnimation);
        request.name = EffectScene::kWhirl;
        request.frameWait = frameWait;
        request.position = {50.0f, 60.0f, 70.0f};
        effects->Create(request);
    }
};

TEST_F(ScreenAnimations, TheAnimationFillsTheScreenFromItsCentre) {
    CreateWhirl(3);
    const auto* effect = Latest<ScreenAnimation>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Sprite().Position(), glm::vec3(512.0f, 384.0f, 0.0f))
        << "whatever the request's position";
}

// The two timings scale differently: a wait of 3 gives 3 × 4 = 12 draws for each picture, but a
// life of 3 frames for each picture.
TEST_F(ScreenAnimations, EachPictureLastsFourDrawsForEveryFrameOfWaitAndTheLifeIsCelsTimesWait) {
    CreateWhirl(3);
    const auto* effect = Latest<ScreenAnimation>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->Sprite().current, nullptr);
    EXPECT_EQ(effect->Sprite().current->framesPerImage, 12u);
    EXPECT_EQ(effect->Life(), EffectScene::kWhirlCels * 3);
}

TEST_F(ScreenAnimations, TheFirstDrawShowsTheFirstPictureOnTheScreenPass) {
    CreateWhirl(1);
    const auto* effect = Latest<ScreenAnimation>();
    ASSERT_NE(effect, nullptr);

    effects->Draw();

    EXPECT_EQ(effect->Sprite().resourceName, EffectScene::CelPath(EffectScene::kWhirl, 0));
    EXPECT_EQ(device->draws.size(), 1u);
    const auto& screenList = services.manager->List2D();
    // The list is searched by the sprite's address, so a count of one also rules out joining the
    // pass twice.
    EXPECT_EQ(std::count(screenList.begin(), screenList.end(), &effect->Sprite()), 1);
}

} // namespace
