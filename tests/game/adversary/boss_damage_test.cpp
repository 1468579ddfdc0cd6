#include "tests/game/adversary/boss_stage.hpp"

namespace {

using BossDamage = BossStage;

TEST_F(BossDamage, AnItemHitCountsOnceAndTheBossRecoversAfterSixtyFrames) {
    Boss& boss = FirstBoss();
    ASSERT_GT(RunUntilState(boss, BossState::kWait), 0);
    // The item stays on the boss through the whole hit: only entering Damage counts a hit.
    StrikeWithItem(boss);
    ASSERT_GT(RunUntilState(boss, BossState::kDamage, 5), 0);
    auto& damage = SharedState<BossDamageState>(BossState::kDamage);
    EXPECT_EQ(damage.hits, 1);
    ASSERT_EQ(HitEffects().size(), 1u);
    // Twice the size an ordinary hit effect is shown at.
    EffectRequest ordinary;
    ordinary.type = kEffectEnemyHit;
    EffectManager::Instance()->Create(ordinary);
    ASSERT_EQ(HitEffects().size(), 2u);
    EXPECT_FLOAT_EQ(HitEffects()[0].scale, 2.0f * HitEffects()[1].scale);
    EXPECT_NEAR(HitEffects()[0].position.x, boss.position.x, 1e-3f);
    EXPECT_EQ(RunUntil([&] { return damage.hits != 1 || StateOf(boss) != BossState::kDamage; }), 62);
    EXPECT_EQ(StateOf(boss), BossState::kWait);
    EXPECT_EQ(damage.hits, 1);
    EXPECT_FALSE(gameState.bossBroken);
    // Still touched, it takes its second hit on its next frame in Wait.
    Frame();
    EXPECT_EQ(StateOf(boss), BossState::kDamage);
    EXPECT_EQ(damage.hits, 2);
}

TEST_F(BossDamage, ASweepingBossIsHitToo) {
    Boss& boss = FirstBoss();
    ASSERT_GT(RunUntilState(boss, BossState::kSideToSide), 0);
    StrikeWithItem(boss);
    EXPECT_GT(RunUntilState(boss, BossState::kDamage, 5), 0);
    EXPECT_EQ(SharedState<BossDamageState>(BossState::kDamage).hits, 1);
}

// The whole end of the boss: broken by the second hit, it waits in Damage for the backdrop, then
// rises out of the arena with the player frozen, lingers, is removed and brings the papier-mâché
// boss exactly once.
TEST_F(BossDamage, TheSecondHitBreaksTheBossWhichLeavesOnlyOnceTheBackdropIsUp) {
    Boss& boss = FirstBoss();
    ASSERT_GT(RunUntilState(boss, BossState::kWait), 0);
    ASSERT_GT(HitOnce(boss), 0);
    ASSERT_GT(RunUntilState(boss, BossState::kWait), 0);
    EXPECT_FALSE(gameState.bossBroken);
    ASSERT_GT(HitOnce(boss), 0);
    Frame();
    EXPECT_TRUE(gameState.bossBroken);

    RunFrames(500);
    EXPECT_EQ(StateOf(boss), BossState::kDamage);
    EXPECT_FALSE(gameState.playerFrozen);

    gameState.backdropRaised = true;
    Frame();
    EXPECT_EQ(StateOf(boss), BossState::kDeath);
    EXPECT_TRUE(gameState.playerFrozen);
    EXPECT_FALSE(boss.touchedItem);

    const Boss* leaving = &boss;
    float lastY = boss.position.y;
    bool alwaysRose = true;
    const int frames = RunUntil([&] {
        if (Bosses().empty()) {
            return true;
        }
        alwaysRose = alwaysRose && (leaving->position.y >= lastY || leaving->position.y > 199.0f);
        lastY = leaving->position.y;
        return false;
    });
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(alwaysRose);
    EXPECT_NEAR(lastY, BossDeathState::kExitPoint.y, 1.0f);
    EXPECT_TRUE(gameState.hariboteTriggered);
    EXPECT_FALSE(gameState.playerFrozen);

    gameState.hariboteTriggered = false;
    RunFrames(60);
    EXPECT_FALSE(gameState.hariboteTriggered);
}

TEST_F(BossDamage, TheSecondBossArrivesOnceOnTheTriggerAtTheArenaEntry) {
    RunFrames(10);
    ASSERT_EQ(Bosses().size(), 1u);
    gameState.bossTriggered = true;
    Frame();
    ASSERT_EQ(Bosses().size(), 2u);
    EXPECT_TRUE(stage.storage->bosses->createdFlag);
    const Boss& second = *Bosses()[1];
    EXPECT_FLOAT_EQ(second.position.y, Boss::kArenaEntry.y);
    EXPECT_FLOAT_EQ(second.homePosition.x, Boss::kArenaEntry.x);
    EXPECT_EQ(StateOf(second), BossState::kPop);
    RunFrames(30);
    EXPECT_EQ(Bosses().size(), 2u);
}

// Hits live in the shared damage state: an item that touches two bosses at once hits each of
// them once, and those two hits break the boss.
TEST_F(BossDamage, HitsOnTwoBossesCountTogether) {
    gameState.bossTriggered = true;
    Frame();
    ASSERT_EQ(Bosses().size(), 2u);
    Boss& first = *Bosses()[0];
    Boss& second = *Bosses()[1];
    ASSERT_GT(RunUntil([&] { return StateOf(first) == BossState::kWait && StateOf(second) == BossState::kWait; }), 0);
    StrikeWithItem(second);
    ASSERT_GT(RunUntil([&] { return StateOf(first) == BossState::kDamage && StateOf(second) == BossState::kDamage; },
                       5),
              0);
    EXPECT_EQ(SharedState<BossDamageState>(BossState::kDamage).hits, 2);
    EXPECT_EQ(HitEffects().size(), 2u);
    Frame();
    EXPECT_TRUE(gameState.bossBroken);
}

} // namespace
