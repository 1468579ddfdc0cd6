/*
 * Follows up and down input, from a key or the stick, through the player to the layer effects.
 * Each frame reads the devices, after which the request shows in the player's parameters and its
 * direction in the sign of moveFrames. A settled player can ask for a switch and a landing one
 * cannot. The last test checks that the link from the effects back to the player is cleared when
 * the player goes.
 */
#include "engine/platform/key_codes.hpp"
#include "player_stage.hpp"

#include <gtest/gtest.h>

namespace {

namespace Key = Karst::Input::Key;

struct SwitchCase {
    const char* name;
    int key;
    // Negative is up. 401 is the smallest deflection that counts, since 400 still requests
    // nothing.
    int stickY;
    /// moveFrames after the request: +24 backward, -24 forward.
    std::int32_t moveFrames;
    /// Whether the request copies finalLayerMoveArmed into finalLayerMoveDone.
    bool marksFinalMove;
};

class PlayerLayerSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(PlayerLayerSwitch, HeldInputRequestsASwitchEveryFrameGrantedOrNot) {
    const SwitchCase& switchCase = GetParam();
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    // Armed for all cases, so that the done flag separates them: an upward request copies the true
    // value, a downward one leaves the flag false.
    gameState.finalLayerMoveArmed = true;
    // Key 0 stands for no key, for the cases that use the stick alone.
    if (switchCase.key != 0) {
        stage.devices.Hold(switchCase.key);
    }
    stage.devices.SetStick(0, switchCase.stickY);

    stage.Frame();
    EXPECT_EQ(player.parameter.layerMoveRequested, 1);
    EXPECT_EQ(stage.layerEffects->moveFrames, switchCase.moveFrames);
    EXPECT_EQ(gameState.finalLayerMoveDone, switchCase.marksFinalMove);

    // The switch in progress refuses the next request; it is recorded all the same.
    stage.Frame();
    EXPECT_EQ(player.parameter.layerMoveRequested, 1);
    EXPECT_EQ(stage.layerEffects->moveFrames, switchCase.moveFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PlayerLayerSwitch,
    testing::Values(SwitchCase{"UpKey", Key::Up, 0, 24, true}, SwitchCase{"StickUp", 0, -401, 24, true},
                    SwitchCase{"DownKey", Key::Down, 0, -24, false},
                    SwitchCase{"StickDown", 0, 401, -24, false},
                    // Down wins over a stick pushed up; Up wins over a stick pushed down.
                    SwitchCase{"DownKeyAgainstStickUp", Key::Down, -800, -24, false},
                    SwitchCase{"UpKeyAgainstStickDown", Key::Up, 800, 24, true}),
    [](const testing::TestParamInfo<SwitchCase>& caseInfo) { return caseInfo.param.name; });

TEST(PlayerLayerSwitchInput, StickWithinFourHundredRequestsNothing) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    stage.devices.SetStick(0, -400);
    stage.Frame();
    stage.devices.SetStick(0, 400);
    stage.Frame();
    EXPECT_EQ(stage.Player().parameter.layerMoveRequested, 0);
    EXPECT_EQ(stage.layerEffects->moveFrames, 0);
}

TEST(PlayerLayerSwitchInput, LandingTakesNoSwitchRequest) {
    PlayerStage stage;
    CPlayer& player = stage.Player();
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == CPlayerStateStorage::kLand; }), 0);
    stage.devices.Hold(Key::Up);
    stage.Frame();
    // The player must still be landing after the frame, otherwise the 0 below would not be about
    // the landing.
    ASSERT_EQ(player.parameter.stateIndex, CPlayerStateStorage::kLand);
    EXPECT_EQ(stage.layerEffects->moveFrames, 0);
}

TEST(PlayerLayerSwitchInput, PlayerLeavesTheLayerEffectsWhenItIsDeleted) {
    PlayerStage stage;
    ASSERT_EQ(stage.layerEffects->player, &stage.Player());
    // This deletes the player, so only the effects may be used afterwards, not a reference from
    // Player().
    CElementStorage::TearDown();
    EXPECT_EQ(stage.layerEffects->player, nullptr);
}

} // namespace
