/*
 * Checks that one layer-switch request fans out into three effects and a sound. The request goes
 * in through the effect manager, and the tests then read the manager's effect list by position, so
 * the order of creation is part of what is checked. The sound manager must have loaded the switch
 * sound first, which the fixture does before each test.
 */
#include "game/effect/layer_move_effect.hpp"
#include "game/effect/screen_animation.hpp"
#include "game/effect/silhouetting.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <gtest/gtest.h>
#include <iterator>

namespace {

using EffectScene::FixtureWithSounds;

class LayerMove : public FixtureWithSounds {
protected:
    void SetUp() override { sounds->LoadSoundList(WriteSwitchSound()); }

    std::string WriteSwitchSound() const {
        folder.Write("switch.data",
                     "<name=\"SE_Player_Layer_Move_Succes\"/><file=\"effect.wav\"/><volume=\"1.0\"/>\n");
        return "switch.data";
    }

    // Walks the list from its start, so the index must be below the manager's count.
    const EffectBase& At(std::size_t index) const { return **std::next(effects->Effects().begin(), index); }
};

struct Direction {
    std::int32_t type;
    bool moveIn;
    const char* whirl;
};

class LayerMoveDirection : public LayerMove, public testing::WithParamInterface<Direction> {};

TEST_P(LayerMoveDirection, SwitchSquashesThePlayerShowsItsWhirlAndSounds) {
    EffectRequest request = Request(GetParam().type);
    request.position = {3.0f, 4.0f, 0.0f};
    request.scale = 2.0f;
    testing::internal::CaptureStderr(); // the squash mesh "Player" is no file in the test folder
    effects->Create(request);
    testing::internal::GetCapturedStderr();

    // Stops the test here on a wrong count, since the lookups below would otherwise step past the
    // end. The expected order is the squash, the whirl and last the move itself, whose life of 60
    // is therefore the latest.
    ASSERT_EQ(effects->Count(), 3u);
    const auto* squash = dynamic_cast<const Silhouetting*>(&At(0));
    ASSERT_NE(squash, nullptr);
    EXPECT_EQ(squash->Request().name, "Player");
    EXPECT_EQ(squash->TotalLife(), 24);
    const auto* whirl = dynamic_cast<const ScreenAnimation*>(&At(1));
    ASSERT_NE(whirl, nullptr);
    EXPECT_EQ(whirl->Request().name, GetParam().whirl);
    const auto* move = dynamic_cast<const LayerMoveEffect*>(&At(2));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->moveIn, GetParam().moveIn);
    EXPECT_EQ(effects->LatestLife(), 60);
    EXPECT_TRUE(sounds->IsPlaying("SE_Player_Layer_Move_Succes"));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LayerMoveDirection,
    testing::Values(Direction{kEffectLayerMoveIn, true, "Resource/Texture/Effect/LayerMoveIn"},
                    Direction{kEffectLayerMoveOut, false, "Resource/Texture/Effect/LayerMoveOut"}));

// The opposite direction uses the same sound name, so a higher start number is what tells a fresh
// start from the first one still running.
TEST_F(LayerMove, ASecondSwitchRestartsTheSwitchSound) {
    effects->Create(Request(kEffectLayerMoveIn));
    const auto first = sounds->FindPlaying("SE_Player_Layer_Move_Succes");
    ASSERT_TRUE(first.has_value());
    effects->Create(Request(kEffectLayerMoveOut));
    const auto second = sounds->FindPlaying("SE_Player_Layer_Move_Succes");
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(second->startNumber, first->startNumber);
}

} // namespace
