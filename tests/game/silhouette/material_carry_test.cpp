#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "material_stage.hpp"

#include <gtest/gtest.h>

namespace {

using States = CSilhouetteMaterialStateStorage;
using PlayerStates = CPlayerStateStorage;

constexpr float kJustAboveFeet = 0.1f;

/// A stage with one circle far from the start and the player standing still on the ground.
class MaterialCarry : public testing::Test {
protected:
    MaterialCarry() : stage({{"CircleMaterial", 60.0f, 0.0f, 0}, {"CircleMaterial", 80.0f, 0.0f, 0}}) {}

    void SetUp() override { ASSERT_TRUE(stage.Settle()); }

    CPlayer& Player() { return stage.Player(); }
    CSilhouetteMaterialBase& First() { return stage.Material(0); }
    CSilhouetteMaterialBase& Second() { return stage.Material(1); }

    /// Puts the first circle's centre `ahead` units in front of the player, just above its feet
    /// (a circle on the player's level is solid: nearer than 5.4 it would lift the player), and
    /// presses the pick-up button once.
    void TryPickUpAt(float ahead) {
        const glm::vec3 feet = Player().parameter.position;
        MaterialStage::MoveTo(First(), feet.x + ahead, feet.y + kJustAboveFeet);
        stage.Frame();
        stage.TapHold();
    }

    /// Picks up the first circle; it is then held over the player's hands.
    void PickUp() {
        TryPickUpAt(6.0f);
        ASSERT_EQ(First().parameter.stateIndex, States::kCarry);
    }

    MaterialStage stage;
};

TEST_F(MaterialCarry, TheReachEndsSevenUnitsBeyondAPointAheadOfThePlayer) {
    TryPickUpAt(8.0f);
    EXPECT_EQ(First().parameter.stateIndex, States::kCarry);
    EXPECT_EQ(Player().parameter.stateIndex, PlayerStates::kHold);
}

TEST_F(MaterialCarry, AMaterialJustOutOfReachStaysWhereItIs) {
    TryPickUpAt(9.0f);
    EXPECT_EQ(First().parameter.stateIndex, States::kIdle);
    EXPECT_EQ(First().parameter.heldFlag, 0);
    EXPECT_EQ(Player().parameter.stateIndex, PlayerStates::kIdle);
}

TEST_F(MaterialCarry, AMaterialBehindThePlayersBackIsOutOfReach) {
    TryPickUpAt(-6.0f);
    EXPECT_EQ(First().parameter.stateIndex, States::kIdle);
}

TEST_F(MaterialCarry, ACarriedMaterialIsHeldAboveAndAheadWithoutABody) {
    PickUp();
    const glm::vec3 player = Player().parameter.position;
    EXPECT_NEAR(First().parameter.position.x, player.x + 1.5f * kMaterialSize, 1e-3f);
    EXPECT_NEAR(First().parameter.position.y, player.y + 2.5f * kMaterialSize, 1e-3f);
    EXPECT_EQ(First().body.GetBody(), nullptr);

    // Turning round moves it to the other hand.
    stage.devices.Hold(Karst::Input::Key::Left);
    stage.RunFrames(3);
    stage.devices.Release(Karst::Input::Key::Left);
    stage.Frame();
    EXPECT_NEAR(First().parameter.position.x, Player().parameter.position.x - 1.5f * kMaterialSize, 1e-3f);
}

TEST_F(MaterialCarry, ReleasedAwayFromOthersItFallsAsAMovingBody) {
    PickUp();
    const float heldY = First().parameter.position.y;
    stage.TapHold();
    EXPECT_EQ(First().parameter.stateIndex, States::kIdle);
    EXPECT_EQ(First().parameter.joiningFlag, 0);
    EXPECT_TRUE(MaterialStage::IsDynamic(First()));
    stage.RunFrames(20);
    EXPECT_LT(First().parameter.position.y, heldY - 2.0f);
    EXPECT_EQ(Player().parameter.stateIndex, PlayerStates::kIdle);
}

TEST_F(MaterialCarry, AskingToChangeLevelWhileCarryingDropsTheMaterialInTheSameFrame) {
    PickUp();
    stage.devices.Hold(Karst::Input::Key::Up);
    stage.Frame();
    EXPECT_EQ(Player().parameter.stateIndex, PlayerStates::kIdle);
    EXPECT_EQ(First().parameter.heldFlag, 0);
    EXPECT_NE(First().parameter.stateIndex, States::kCarry);
}

TEST(MaterialCarryOnTheBossStage, SticksAreNeverPickedUp) {
    MaterialStage bossStage({{"StickMaterial", 0.0f, 0.0f, 0}, {"TriangleMaterial", 0.0f, 0.0f, 0}});
    ASSERT_TRUE(bossStage.Settle());
    gameState.stageNumber = kBossStageNumber;
    const glm::vec3 feet = bossStage.Player().parameter.position;
    MaterialStage::MoveTo(bossStage.Material(0), feet.x + 4.0f, feet.y + 6.0f);
    MaterialStage::MoveTo(bossStage.Material(1), feet.x + 7.0f, feet.y + 4.0f);
    bossStage.Frame();
    bossStage.TapHold();
    EXPECT_EQ(bossStage.Material(0).parameter.stateIndex, States::kIdle);
    EXPECT_EQ(bossStage.Material(1).parameter.stateIndex, States::kCarry);
}

TEST_F(MaterialCarry, ALostMaterialComesBackAtItsPlaceAfterItsWaitInTheStateOfItsLevelThen) {
    PickUp();
    stage.TapHold();
    // Thrown out over the void: it falls out of the world.
    MaterialStage::MoveTo(First(), 500.0f, 0.0f);
    ASSERT_GT(stage.RunUntil([this] { return First().parameter.stateIndex == States::kWaitRespawn; }), 0);
    EXPECT_EQ(First().body.GetBody(), nullptr);

    // Meanwhile the player has moved one level back: the material's level is now in front.
    Player().parameter.depthLevel = 1;
    stage.RunFrames(CSilhouetteMaterialWaitRespawnState::kRespawnFrames - 1);
    EXPECT_EQ(First().parameter.stateIndex, States::kWaitRespawn);
    stage.Frame();
    EXPECT_EQ(First().parameter.stateIndex, States::kSilhouette);
    EXPECT_FLOAT_EQ(First().parameter.position.x, 60.0f);
    EXPECT_FLOAT_EQ(First().parameter.position.y, kMaterialSize);
    EXPECT_FALSE(MaterialStage::IsDynamic(First()));
}

TEST_F(MaterialCarry, APlayerHurtRightAfterFallingOutWithAMaterialStillLetsItGo) {
    // The fall ends at the respawn point, where something harmful waits.
    gameState.respawnPosition = glm::vec3(-90.0f, 20.0f, 0.0f);
    stage.AddHazard(b2Vec2(-90.0f, 10.0f), b2Vec2(4.0f, 12.0f));
    PickUp();
    // Off the end of the ground, carrying it all the way down.
    stage.devices.Hold(Karst::Input::Key::Right);
    ASSERT_GT(stage.RunUntil([this] { return Player().parameter.stateIndex == PlayerStates::kDamage; }), 0);
    EXPECT_LT(Player().parameter.position.x, -80.0f) << "hurt before the fall ended";

    // The respawn kept the carrying state's index, so the hit let the material go.
    stage.Frame();
    EXPECT_EQ(First().parameter.heldFlag, 0);
    EXPECT_NE(First().parameter.stateIndex, States::kCarry);
}

} // namespace
