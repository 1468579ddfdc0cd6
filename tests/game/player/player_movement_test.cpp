/*
 * Drives the player with keys and the stick and checks falling, landing, standing, jumping and
 * running. Devices keep their setting until it is changed, and a change takes effect only when a
 * frame reads it. A frame that changes the state often shows only the new state index, so
 * velocities are mostly checked one frame later. The jump tests depend on the button's latch: a
 * press counts once, and the button must be seen up by a state that tests it before another press
 * counts.
 */
#include "engine/platform/key_codes.hpp"
#include "player_stage.hpp"

#include <gtest/gtest.h>

namespace {

namespace Key = Karst::Input::Key;
using Storage = CPlayerStateStorage;

constexpr float kRunSpeed = 15.0f;

TEST(PlayerMovement, PlayerFallsFromTheStartPointLandsAndStands) {
    PlayerStage stage;
    CPlayer& player = stage.Player();
    EXPECT_EQ(player.parameter.position, glm::vec3(-64.0f, 50.0f, 0.0f));

    std::vector<std::int32_t> states;
    ASSERT_GT(stage.RunUntil([&] {
        // Only changes are stored, so a state held for many frames appears once and the whole path
        // can be compared with a short list.
        if (states.empty() || states.back() != player.parameter.stateIndex) {
            states.push_back(player.parameter.stateIndex);
        }
        return player.parameter.stateIndex == Storage::kIdle && states.size() > 1;
    }),
              0);

    EXPECT_EQ(states, (std::vector<std::int32_t>{Storage::kFall, Storage::kLand, Storage::kIdle}));
    EXPECT_TRUE(player.IsOnGround());
    EXPECT_NEAR(player.parameter.position.y, PlayerStage::kGroundTop, 0.1f);
    EXPECT_TRUE(stage.HasEffect(kEffectPlayerLanding));
    EXPECT_EQ(player.body.resourceName, "Player1");
    EXPECT_TRUE(player.body.controllerRecord->loop) << "standing loops";
    EXPECT_EQ(gameState.playerPosition, player.parameter.position);
}

TEST(PlayerMovement, JumpCountsOnceAndHeldJumpButtonDoesNotJumpAgainAfterLanding) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();

    stage.devices.Hold(Key::Space);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kJump);
    EXPECT_EQ(gameState.jumpCount, 1);
    EXPECT_TRUE(stage.HasEffect(kEffectPlayerJump));
    EXPECT_EQ(player.body.resourceName, "Player1");
    EXPECT_FALSE(player.body.controllerRecord->loop) << "the jump clip plays once";
    stage.Frame();
    EXPECT_GT(player.GetVelocity().y, 0.0f);

    // Held all the way up, down, through the landing and beyond: no second jump.
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kIdle; }), 0);
    // Ten more frames of standing with the button down give a repeated jump time to show itself.
    stage.RunFrames(10);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);
    EXPECT_EQ(gameState.jumpCount, 1);

    // Seen up once, pressed again: a new jump.
    stage.devices.Release(Key::Space);
    // The frame between release and press is what lets the game see the button up. Without it the
    // two changes would cancel out and the button would look held throughout.
    stage.Frame();
    stage.devices.Hold(Key::Space);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kJump);
    EXPECT_EQ(gameState.jumpCount, 2);
}

TEST(PlayerMovement, JumpButtonPressedAgainInTheAirAndHeldThroughTheLandingDoesNotJump) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();

    stage.devices.Hold(Key::Space);
    stage.Frame();
    ASSERT_EQ(player.parameter.stateIndex, Storage::kJump);
    // Released and pressed again while airborne: no state tests the button, so its latch stays set.
    stage.devices.Release(Key::Space);
    // The button is up for two whole frames here, yet that does not free it, unlike the same
    // release while standing.
    stage.RunFrames(2);
    stage.devices.Hold(Key::Space);

    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kLand; }), 0);
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kIdle; }), 0);
    stage.RunFrames(5);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);
    EXPECT_EQ(gameState.jumpCount, 1);
    // The latch is still 1 after the landing and five frames more, which is why the held button
    // starts no jump.
    EXPECT_EQ(stage.joypad.Latch(Karst::DirectX::Input::JoypadManager::kJumpButton), 1);
}

TEST(PlayerMovement, JumpButtonPressedDuringTheLandingJumpsAtOnce) {
    PlayerStage stage;
    CPlayer& player = stage.Player();
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kLand; }), 0);
    // No earlier press has set the latch in this test, so this one counts on the next frame and
    // cuts the landing short.
    stage.devices.Hold(Key::Space);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kJump);
    EXPECT_EQ(gameState.jumpCount, 1);
}

TEST(PlayerMovement, RunningSetsTheRunSpeedAndPressesTheBodyDown) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();

    stage.devices.Hold(Key::Right);
    stage.Frame();
    ASSERT_EQ(player.parameter.stateIndex, Storage::kRun);
    // The first frame only switches to Run; the run's velocity is there after the second.
    stage.Frame();
    // With a run speed of 15 this is (15, -7.5): half the speed again, directed downwards.
    EXPECT_EQ(player.GetVelocity(), glm::vec2(kRunSpeed, -0.5f * kRunSpeed));
    EXPECT_EQ(player.parameter.facingLeft, 0);

    stage.devices.Release(Key::Right);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);
}

TEST(PlayerMovement, StickBeyondFourHundredRunsAndWithinItStands) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();

    stage.devices.SetStick(-400, 0);
    // Two frames, as for -401 below, so that a switch to Run and its first velocity would both
    // have had time to show.
    stage.RunFrames(2);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);

    stage.devices.SetStick(-401, 0);
    stage.RunFrames(2);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kRun);
    EXPECT_EQ(player.GetVelocity().x, -kRunSpeed);
    EXPECT_EQ(player.parameter.facingLeft, 1);
}

TEST(PlayerMovement, BothArrowKeysMoveLeftOnTheGroundAndInTheAir) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();

    stage.devices.Hold(Key::Left);
    stage.devices.Hold(Key::Right);
    stage.RunFrames(2);
    ASSERT_EQ(player.parameter.stateIndex, Storage::kRun);
    EXPECT_EQ(player.GetVelocity().x, -kRunSpeed);
    EXPECT_EQ(player.parameter.facingLeft, 1);

    // Both arrows stay held from here on, so the same choice of left is checked in the jump and
    // then in the fall.
    stage.devices.Hold(Key::Space);
    stage.Frame();
    ASSERT_EQ(player.parameter.stateIndex, Storage::kJump);
    stage.Frame();
    EXPECT_EQ(player.GetVelocity().x, -kRunSpeed);
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kFall; }), 0);
    stage.Frame();
    EXPECT_EQ(player.GetVelocity().x, -kRunSpeed);
    EXPECT_EQ(player.parameter.facingLeft, 1);
}

TEST(PlayerMovement, StandingCountsIdlePeriodsOfSixtyFramesAndMovingClearsThem) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    // Settling has already used up some standing frames, so the count starts from what is there.
    // With 3 frames behind it, for instance, the player needs 57 more to reach 60.
    const std::int32_t standing = player.idleFrames;
    ASSERT_GE(standing, 1);
    ASSERT_LT(standing, 60);

    stage.RunFrames(60 - standing);
    EXPECT_EQ(player.idleFrames, 60);
    EXPECT_EQ(gameState.idlePeriods, 1);
    // 59 frames bring the count to 119, one short of the second period; the next frame makes it
    // 120.
    stage.RunFrames(59);
    EXPECT_EQ(gameState.idlePeriods, 1);
    stage.Frame();
    EXPECT_EQ(gameState.idlePeriods, 2);

    stage.devices.Hold(Key::Right);
    // A single frame of movement clears both the running count and the periods already earned.
    stage.Frame();
    EXPECT_EQ(player.idleFrames, 0);
    EXPECT_EQ(gameState.idlePeriods, 0);
}

TEST(PlayerMovement, DeveloperKeyF4LiftsTheBodyTenAboveTheModel) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    stage.devices.Hold(Key::F4);
    // The parts of a frame are run by hand, so that no physics step comes between the player's
    // update and the reading of the body. The joypad goes first because the update has to see the
    // key.
    stage.joypad.Update();
    stage.world.Step(30.0f);
    player.Update();
    const b2Vec2 lifted = player.body.GetBody()->GetPosition();
    EXPECT_FLOAT_EQ(lifted.x, player.body.Position().x);
    EXPECT_FLOAT_EQ(lifted.y, player.body.Position().y + 10.0f);
    // The lifted body still has its full set of fixtures.
    EXPECT_EQ(player.body.GetFixtures().size(), 7u);
}

} // namespace
