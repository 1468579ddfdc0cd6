#include "tests/game/adversary/enemy_stage.hpp"

#include "game/physics/contact_kind.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

/// The farthest a swaying enemy gets from its place: the sway's speed, 2 (wander) or 4 (jump),
/// over 30 frames a second and a phase growing 0.025 a frame, there and back.
constexpr float kWanderReach = 2.0f * 2.0f / 30.0f / 0.025f;
constexpr float kJumpReach = 2.0f * 4.0f / 30.0f / 0.025f;
constexpr float kSlack = 0.15f;

/// The lowest and highest value seen.
struct Span {
    float lowest = INFINITY;
    float highest = -INFINITY;
    void See(float value) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    float Width() const { return highest - lowest; }
};

TEST_F(EnemyStage, AWandererIsSeenToWalkAndNeverStraysFarFromItsPlace) {
    Enemy& enemy = CreateEnemy(true, false);
    const glm::vec3 placed = enemy.position;
    Span x;
    Span y;
    Span seenX;
    for (int update = 0; update < 1500; ++update) {
        Frame();
        x.See(enemy.position.x - placed.x);
        y.See(enemy.position.y - placed.y);
        seenX.See(enemy.body.Position().x - placed.x);
    }
    // However the shared phase stood when it began, a wander sweeps a good part of the sway.
    EXPECT_GT(x.Width(), 2.0f);
    EXPECT_GT(seenX.Width(), 2.0f) << "the model walks with the body";
    EXPECT_LE(std::max(-x.lowest, x.highest), kWanderReach + kSlack);
    EXPECT_LE(x.Width(), kWanderReach + kSlack);
    EXPECT_EQ(y.Width(), 0.0f) << "a wanderer keeps its height";
}

TEST_F(EnemyStage, AJumperBobsUpAndDownOnTheSpot) {
    Enemy& enemy = CreateEnemy(false, true);
    const glm::vec3 placed = enemy.position;
    Span x;
    Span y;
    for (int update = 0; update < 400; ++update) {
        Frame();
        x.See(enemy.position.x - placed.x);
        y.See(enemy.position.y - placed.y);
    }
    // 400 steps of 0.025 are more than a whole turn of the phase: the full bob.
    EXPECT_NEAR(y.Width(), kJumpReach, 0.2f);
    EXPECT_LE(std::max(-y.lowest, y.highest), kJumpReach + kSlack);
    EXPECT_EQ(x.Width(), 0.0f);
}

TEST_F(EnemyStage, AFaintedWandererStandsStill) {
    Enemy& enemy = CreateEnemy(true, false);
    enemy.waitDuration = 5;
    ASSERT_GT(RunUntil([&] { return StateOf(enemy) == EnemyState::kWander; }), 0);
    RunFrames(40);
    Touch(enemy, Tumble::Physics::ContactKind::kPlayer);
    ASSERT_GT(RunUntil([&] { return StateOf(enemy) == EnemyState::kFaint; }, 3), 0);
    Frame();
    const float stunnedAt = enemy.position.x;
    RunFrames(10);
    EXPECT_EQ(enemy.position.x, stunnedAt);
}

} // namespace
