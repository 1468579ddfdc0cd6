#include "tests/game/adversary/boss_stage.hpp"

#include <algorithm>
#include <string>

namespace {

using BossTimeline = BossStage;

constexpr float kBossStepPerFrame = BossPopState::kDescentSpeed / 30.0f;

TEST_F(BossTimeline, TheBossComesDownToItsHeightAndHoversThere) {
    Boss& boss = FirstBoss();
    EXPECT_FLOAT_EQ(boss.position.y, Boss::kArenaEntry.y);
    RunFrames(300);
    EXPECT_LE(boss.position.y, BossPopState::kStopHeight);
    EXPECT_GT(boss.position.y, BossPopState::kStopHeight - 2.0f * kBossStepPerFrame);
    const float hoverHeight = boss.position.y;
    RunFrames(50);
    // Gravity is cancelled: a boss that stopped descending neither falls nor drifts.
    EXPECT_NEAR(boss.position.y, hoverHeight, 1e-3f);
    EXPECT_FLOAT_EQ(boss.position.x, Boss::kArenaEntry.x);
}

TEST_F(BossTimeline, CurtainsOpenFromFrame240AndThePlayerIsFreedAfter360) {
    Boss& boss = FirstBoss();
    RunFrames(240);
    EXPECT_FALSE(gameState.curtainsOpening);
    Frame();
    EXPECT_TRUE(gameState.curtainsOpening);
    RunFrames(119);
    EXPECT_TRUE(gameState.playerFrozen);
    EXPECT_EQ(StateOf(boss), BossState::kPop);
    Frame();
    EXPECT_FALSE(gameState.playerFrozen);
    EXPECT_EQ(StateOf(boss), BossState::kWait);
}

TEST_F(BossTimeline, TheSweepStartsAfterNinetyFramesOfWaiting) {
    Boss& boss = FirstBoss();
    ASSERT_GT(RunUntilState(boss, BossState::kWait), 0);
    EXPECT_EQ(RunUntilState(boss, BossState::kSideToSide), 91);
}

TEST_F(BossTimeline, TheFirstDropFallsSixtyFramesIntoTheSweepFromBelowTheBoss) {
    Boss& boss = FirstBoss();
    ASSERT_GT(RunUntilState(boss, BossState::kSideToSide), 0);
    RunFrames(60);
    EXPECT_EQ(BreakObjectCount(), 0u);
    Frame();
    ASSERT_EQ(BreakObjectCount(), 1u);
    const BreakObject& dropped = *stage.storage->breakObjects->Front();
    EXPECT_NEAR(dropped.position.x, boss.position.x, 1e-3f);
    EXPECT_NEAR(dropped.position.y, boss.position.y - 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dropped.size.x, 1.0f);
    EXPECT_FLOAT_EQ(dropped.size.y, 3.0f);
}

// Each frame says what fell: a breakable object (B) or a triangle (T). The count of drops since
// the last triangle carries over from one sweep to the next.
TEST_F(BossTimeline, FiveBreakableObjectsThenATriangleThenFourAndATriangle) {
    std::string drops;
    std::size_t breakObjects = 0;
    std::size_t materials = 0;
    const int frames = RunUntil(
        [&] {
            if (BreakObjectCount() > breakObjects) {
                drops += 'B';
            }
            if (MaterialCount() > materials) {
                drops += 'T';
            }
            breakObjects = BreakObjectCount();
            materials = MaterialCount();
            return drops.size() >= 16;
        },
        3000);
    ASSERT_GT(frames, 0) << drops;
    EXPECT_EQ(drops, "BBBBBTBBBBTBBBBT");
}

TEST_F(BossTimeline, ATriangleFallsOnThePlayersLevel) {
    Boss& boss = FirstBoss();
    boss.dropCount = boss.dropsPerTriangle;
    stage.Player().parameter.depthLevel = 2;
    boss.Drop();
    ASSERT_EQ(MaterialCount(), 1u);
    const CSilhouetteMaterialBase& triangle = *stage.storage->materials->live.Front();
    EXPECT_EQ(triangle.parameter.depthLevel, 2);
    EXPECT_NEAR(triangle.parameter.position.x, boss.position.x, 1e-3f);
    EXPECT_EQ(boss.dropCount, 1);
    EXPECT_EQ(BreakObjectCount(), 0u);
}

// The sweep turns once it is beyond 30 units either side of home (a turn to the right moves
// only from the next frame, so it overshoots by a few frames' travel) and ends somewhere from its 400th to its
// 599th frame, on a fresh random draw each frame.
TEST_F(BossTimeline, SweepsStayWithinTheirReachAndLastFourHundredToSixHundredFrames) {
    Boss& boss = FirstBoss();
    const float reach = BossSideToSideState::kSweepReach + 3.0f * BossSideToSideState::kSweepSpeed / 30.0f;
    for (int sweep = 0; sweep < 4; ++sweep) {
        ASSERT_GT(RunUntilState(boss, BossState::kSideToSide), 0);
        float lowest = boss.position.x;
        float highest = boss.position.x;
        const int length = RunUntil(
            [&] {
                lowest = std::min(lowest, boss.position.x);
                highest = std::max(highest, boss.position.x);
                return StateOf(boss) != BossState::kSideToSide;
            },
            1000);
        EXPECT_EQ(StateOf(boss), BossState::kWait);
        EXPECT_GE(length, 401) << "sweep " << sweep;
        EXPECT_LE(length, 600) << "sweep " << sweep;
        EXPECT_GE(lowest, boss.homePosition.x - reach);
        EXPECT_LE(highest, boss.homePosition.x + reach);
        EXPECT_LT(lowest, boss.homePosition.x - 20.0f);
        EXPECT_GT(highest, boss.homePosition.x + 20.0f);
    }
}

} // namespace
