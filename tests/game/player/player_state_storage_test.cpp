#include "engine/platform/key_codes.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/player/player_state_storage.hpp"
#include "player_stage.hpp"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

using Storage = CPlayerStateStorage;

class PlayerStateStorageTest : public testing::Test {
protected:
    void TearDown() override { ProcessWide<CPlayerStateStorage>::Delete(); }
};

TEST_F(PlayerStateStorageTest, FifteenIndicesWithTheCarryingRidingAndHighJumpSlotsReserved) {
    const CPlayerStateStorage& storage = EnsureStateStorage<CPlayerStateStorage>();
    ASSERT_EQ(storage.StateCount(), 15u);
    const std::vector<std::pair<std::int32_t, const std::type_info*>> built{
        {Storage::kIdle, &typeid(CPlayerIdleState)},
        {Storage::kRun, &typeid(CPlayerRunState)},
        {Storage::kJump, &typeid(CPlayerJumpState)},
        {Storage::kFall, &typeid(CPlayerFallState)},
        {Storage::kLand, &typeid(CPlayerLandState)},
        {Storage::kDamage, &typeid(CPlayerDamageState)},
        {Storage::kDamageFall, &typeid(CPlayerDamageFallState)},
        {Storage::kGetUp, &typeid(CPlayerGetUpState)},
    };
    for (const auto& [index, type] : built) {
        const CElementStateBase<CPlayer>* state = storage.GetState(index);
        ASSERT_NE(state, nullptr) << index;
        EXPECT_EQ(typeid(*state), *type) << index;
        EXPECT_FALSE(storage.IsReserved(index)) << index;
    }
    for (std::int32_t index = Storage::kHold; index <= Storage::kHighJump; ++index) {
        EXPECT_TRUE(storage.IsReserved(index)) << index;
        EXPECT_EQ(storage.GetState(index), nullptr) << index;
    }
    EXPECT_FALSE(storage.IsReserved(-1));
    EXPECT_FALSE(storage.IsReserved(15));
}

TEST_F(PlayerStateStorageTest, SecondBuildKeepsEveryStateAndSlot) {
    CPlayerStateStorage& storage = EnsureStateStorage<CPlayerStateStorage>();
    const CElementStateBase<CPlayer>* idle = storage.GetState(Storage::kIdle);
    const CElementStateBase<CPlayer>* getUp = storage.GetState(Storage::kGetUp);
    storage.Build();
    EXPECT_EQ(storage.StateCount(), 15u);
    EXPECT_EQ(storage.GetState(Storage::kIdle), idle);
    EXPECT_EQ(storage.GetState(Storage::kGetUp), getUp);
    EXPECT_TRUE(storage.IsReserved(Storage::kRideOn));
}

TEST(PlayerStateChange, RequestForAStateStillToComeLeavesThePlayerWhereItIs) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    player.parameter.rideRequest = 1;

    EXPECT_FALSE(player.ChangeState(Storage::kRideOn));
    stage.RunFrames(3);
    EXPECT_EQ(stage.CurrentState(), PlayerStage::StateAt(Storage::kIdle));

    // The standing logic still runs: the player can walk off.
    stage.devices.Hold(Karst::Input::Key::Right);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kRun);
}

TEST(PlayerStateChange, SharedExecuteClearsTheLayerRequestAndHandledEveryFrame) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    player.parameter.layerMoveRequested = 1;
    stage.Frame();
    EXPECT_EQ(player.parameter.layerMoveRequested, 0);
    EXPECT_EQ(dynamic_cast<CPlayerStateBase*>(stage.CurrentState())->handled, 0);
}

} // namespace
