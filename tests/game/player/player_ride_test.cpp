#include "engine/platform/key_codes.hpp"
#include "player_stage.hpp"

#include <gtest/gtest.h>

namespace {

using Storage = CPlayerStateStorage;
namespace Key = Karst::Input::Key;

/// The tunable values every player state holds (all states read the same file).
const PlayerTuning& Tuning() {
    return dynamic_cast<const CPlayerStateBase&>(*PlayerStage::StateAt(Storage::kIdle)).tuning;
}

/// A standing player asked to ride by a bike, one frame into the ride: its body is gone.
void StartRiding(PlayerStage& stage) {
    ASSERT_TRUE(stage.Settle());
    stage.Player().parameter.rideRequest = 1;
    stage.Frame();
    ASSERT_EQ(stage.Player().parameter.stateIndex, Storage::kRideOn);
    stage.Frame();
}

TEST(PlayerRide, RiderHasNoBodyAndStaysWhereTheBikePutsIt) {
    PlayerStage stage;
    StartRiding(stage);
    CPlayer& player = stage.Player();
    EXPECT_EQ(player.body.GetBody(), nullptr);

    // The bike writes the rider's place every frame; nothing pulls the rider down in between.
    const glm::vec3 carried(-50.0f, 12.0f, player.body.Position().z);
    player.parameter.position = carried;
    stage.RunFrames(5);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kRideOn);
    EXPECT_EQ(player.body.Position(), carried);
    EXPECT_EQ(player.parameter.position, carried);
}

/// Whether something gave the rider a body during the ride (the developer lift does).
class EndOfARide : public testing::TestWithParam<bool> {};

TEST_P(EndOfARide, RebuildsTheBodyAtTheLastPlaceAndJumps) {
    PlayerStage stage;
    StartRiding(stage);
    CPlayer& player = stage.Player();
    if (GetParam()) {
        stage.devices.Hold(Key::F4);
        stage.Frame();
        stage.devices.Release(Key::F4);
        ASSERT_NE(player.body.GetBody(), nullptr);
    }
    const std::int32_t jumpsBefore = gameState.jumpCount;

    // The bike's last write, then the bike ends the ride.
    const glm::vec3 lastPlace(-45.0f, 20.0f, player.body.Position().z);
    player.parameter.position = lastPlace;
    player.parameter.rideRequest = 0;
    stage.Frame();

    EXPECT_EQ(player.parameter.stateIndex, Storage::kJump);
    EXPECT_EQ(gameState.jumpCount, jumpsBefore + 1);
    ASSERT_NE(player.body.GetBody(), nullptr);
    EXPECT_FLOAT_EQ(player.body.GetBody()->GetPosition().x, lastPlace.x);
    EXPECT_FLOAT_EQ(player.body.GetBody()->GetPosition().y, lastPlace.y);
    // The model follows the body again: the jump carries it away from the last place.
    stage.RunFrames(3);
    EXPECT_GT(player.parameter.position.y, lastPlace.y);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutABodyGivenMeanwhile, EndOfARide, testing::Bool());

TEST(PlayerRide, JumpPressClearsTheRideAndTheRiderJumpsOffTheFrameAfter) {
    PlayerStage stage;
    StartRiding(stage);
    CPlayer& player = stage.Player();
    // The jump button must be seen up before a press counts.
    stage.devices.Release(Key::Space);
    stage.Frame();

    stage.devices.Hold(Key::Space);
    stage.Frame();
    EXPECT_EQ(player.parameter.rideRequest, 0);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kRideOn);

    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kJump);
    EXPECT_NE(player.body.GetBody(), nullptr);
}

TEST(PlayerHighJump, OneHighJumpCountsTwoJumpsAndRisesAtTenTimesTheJumpSpeed) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    const std::int32_t jumpsBefore = gameState.jumpCount;
    const float standingY = player.parameter.position.y;
    player.parameter.highJumpRequest = 1;

    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kHighJump);
    // The high jump's first frame still finds the request and starts the rise again.
    stage.Frame();
    EXPECT_EQ(player.parameter.highJumpRequest, 0);
    EXPECT_EQ(gameState.jumpCount, jumpsBefore + 2);
    EXPECT_FLOAT_EQ(player.movement.verticalSpeed, 10.0f * Tuning().jumpSpeed);
    stage.Frame();
    EXPECT_GT(player.GetVelocity().y, 9.0f * Tuning().jumpSpeed);

    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kFall; }), 0);
    EXPECT_EQ(gameState.jumpCount, jumpsBefore + 2);
    EXPECT_GT(player.parameter.position.y, standingY + 50.0f);
}

} // namespace
