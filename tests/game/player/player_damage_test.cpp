/*
 * Puts a hazard box on the player's damage sensor and follows what a touch does, frame by frame. A
 * hit takes 1200 from the life in the global gameState and starts a run of states from Damage
 * through GetUp back to Idle, followed by a spell of blinking during which touches do no harm.
 * Most tests first let the player settle on the ground, because the hazard is placed from the
 * position the player has at that moment. Whether a hit happened is read from the state index, the
 * life or both.
 */
#include "game/physics/contact_kind.hpp"
#include "player_stage.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Storage = CPlayerStateStorage;
namespace ContactKind = Tumble::Physics::ContactKind;

// A full life of 18000 less one hit of 1200 leaves 16800.
constexpr float kLifeAfterOneHit = 18000.0f - 1200.0f;

/// A hazard box over the player's damage sensor, where the player stands.
void AddHazardOnPlayer(PlayerStage& stage, std::int32_t kind = ContactKind::kEnemy) {
    // The position is copied once, so the hazard does not follow the player. Call this only when
    // the player is already where the touch should happen.
    const glm::vec3 at = stage.Player().body.Position();
    stage.AddHazard(b2Vec2(at.x, at.y + 4.8f), b2Vec2(1.0f, 1.0f), kind);
}

/// Consecutive frames spent in each state object, in order.
using StateRuns = std::vector<std::pair<CElementStateBase<CPlayer>*, int>>;

// Call once per frame. A state that differs from the last one opens a new run at 0, which is then
// counted up: Damage, Damage, GetUp gives (Damage, 2), (GetUp, 1). States are compared by address,
// so a state that returns later gets a run of its own.
void Record(StateRuns& runs, CElementStateBase<CPlayer>* state) {
    if (runs.empty() || runs.back().first != state) {
        runs.emplace_back(state, 0);
    }
    ++runs.back().second;
}

TEST(PlayerDamage, HitRunsDamageThenGetUpThenBlinksAndIsIgnoredUntilTheBlinkEnds) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    AddHazardOnPlayer(stage);

    StateRuns runs;
    // The condition also does the recording, so it has to run for every frame. Asking for more
    // than one run keeps an Idle frame before the hit from ending the wait.
    ASSERT_GT(stage.RunUntil([&] {
        Record(runs, stage.CurrentState());
        return runs.size() > 1 && stage.CurrentState() == PlayerStage::StateAt(Storage::kIdle);
    }),
              0);

    // Damage at least 5 frames, DamageFall only while in the air, GetUp at least 41 frames.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front().first, PlayerStage::StateAt(Storage::kDamage));
    EXPECT_GE(runs.front().second, 5);
    // The last run is the Idle that ended the wait, so GetUp is the one before it: index 1 of
    // three runs, or index 2 of four when DamageFall came in between.
    const auto getUp = runs[runs.size() - 2];
    EXPECT_EQ(getUp.first, PlayerStage::StateAt(Storage::kGetUp));
    EXPECT_GE(getUp.second, 41);
    if (runs.size() == 4) {
        EXPECT_EQ(runs[1].first, PlayerStage::StateAt(Storage::kDamageFall));
    }
    EXPECT_FLOAT_EQ(gameState.patientLife, kLifeAfterOneHit);
    EXPECT_TRUE(gameState.patientHurt);
    EXPECT_TRUE(stage.HasEffect(kEffectPlayerDamaged));
    EXPECT_TRUE(stage.HasEffect(kEffectPlayerGetUp));
    EXPECT_FLOAT_EQ(player.body.timeStep, 0.022f) << "the getting-up pace stays";
    EXPECT_EQ(player.body.resourceName, "Player1") << "standing again";
    ASSERT_EQ(player.parameter.invincible, 1);
    // The touching kinds are a set of bits. The enemy must still be among them here, or the
    // unchanged life in the loop below would prove nothing about invincibility.
    ASSERT_GT(player.FixtureTouchingKinds(CPlayer::kDamageSensorFixture) & ContactKind::kEnemy, 0);

    // 91 updates of blinking while the enemy still touches: hidden every fifth, never hurt.
    for (int update = 1; update <= 91; ++update) {
        stage.Frame();
        ASSERT_EQ(player.blinkFrames, update);
        // Hidden on updates 5, 10 and so on up to 90, visible on the others.
        EXPECT_EQ(player.body.visible, update % 5 != 0) << "update " << update;
        EXPECT_EQ(player.parameter.invincible, 1);
        EXPECT_EQ(stage.CurrentState(), PlayerStage::StateAt(Storage::kIdle));
    }
    EXPECT_FLOAT_EQ(gameState.patientLife, kLifeAfterOneHit);

    // The 92nd update ends the invincibility before the state runs, so the enemy hits again.
    stage.Frame();
    EXPECT_EQ(player.parameter.invincible, 0);
    EXPECT_EQ(player.blinkFrames, 0);
    EXPECT_TRUE(player.body.visible);
    EXPECT_EQ(stage.CurrentState(), PlayerStage::StateAt(Storage::kDamage));
    EXPECT_FLOAT_EQ(gameState.patientLife, kLifeAfterOneHit - 1200.0f);
}

TEST(PlayerDamage, KnockBackLastsOnePhysicsStep) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    AddHazardOnPlayer(stage);
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kDamage; }, 5), 0);
    EXPECT_FLOAT_EQ(player.GetVelocity().y, 10.0f);
    EXPECT_EQ(player.body.resourceName, "Player2");
    EXPECT_FLOAT_EQ(player.body.timeStep, 0.02f);

    // The upward 10 is replaced on the very next frame by the player's own vertical speed, which
    // is already negative, so the push acts for a single step.
    stage.Frame();
    EXPECT_FLOAT_EQ(player.GetVelocity().y, player.movement.verticalSpeed);
    EXPECT_LT(player.movement.verticalSpeed, 0.0f);
}

TEST(PlayerDamage, LifeLossStopsAtZero) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    // Less than one hit costs: 500 - 1200 would be -700, and the life must stop at exactly 0.
    gameState.patientLife = 500.0f;
    AddHazardOnPlayer(stage);
    ASSERT_GT(stage.RunUntil([&] { return stage.Player().parameter.stateIndex == Storage::kDamage; }, 5), 0);
    EXPECT_EQ(gameState.patientLife, 0.0f);
}

TEST(PlayerDamage, LandingIgnoresAnEnemyThatTheStandingPlayerThenFeels) {
    PlayerStage stage;
    CPlayer& player = stage.Player();
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kLand; }), 0);
    AddHazardOnPlayer(stage);

    bool touchedWhileLanding = false;
    while (player.parameter.stateIndex == Storage::kLand) {
        stage.Frame();
        // The state is tested again because the frame just run may have ended the landing, and
        // from then on the enemy is allowed to hurt.
        if (player.parameter.stateIndex == Storage::kLand) {
            touchedWhileLanding |=
                (player.FixtureTouchingKinds(CPlayer::kDamageSensorFixture) & ContactKind::kEnemy) != 0;
            EXPECT_FLOAT_EQ(gameState.patientLife, 18000.0f);
        }
    }
    // Without a touch during the landing, the unchanged life above would show nothing.
    EXPECT_TRUE(touchedWhileLanding);
    EXPECT_GT(stage.RunUntil([&] { return player.parameter.stateIndex == Storage::kDamage; }, 3), 0);
}

struct HarmCase {
    const char* name;
    std::int32_t kind;
    bool hurts;
};

class PlayerHarm : public testing::TestWithParam<HarmCase> {};

TEST_P(PlayerHarm, OnlyEnemiesBreakableObjectsAndPapierMacheEnemiesHurt) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    AddHazardOnPlayer(stage, GetParam().kind);
    // A hit in any of these four frames is still visible after the last one, since the Damage
    // state lasts at least 5 frames.
    stage.RunFrames(4);
    EXPECT_EQ(stage.Player().parameter.stateIndex == Storage::kDamage, GetParam().hurts);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerHarm,
                         testing::Values(HarmCase{"Enemy", ContactKind::kEnemy, true},
                                         HarmCase{"PapierMacheEnemy", ContactKind::kHariboteEnemy, true},
                                         HarmCase{"Boss", ContactKind::kBoss, false},
                                         HarmCase{"CheckPoint", ContactKind::kCheckPoint, false},
                                         HarmCase{"Item", ContactKind::kItem, false}),
                         [](const testing::TestParamInfo<HarmCase>& caseInfo) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return caseInfo.param.name;
                         });

} // namespace
