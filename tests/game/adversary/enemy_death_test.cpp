/*
 * Follows enemies from an item's strike to their removal, checking the life refill, the defeat
 * count and the effects on the way. The tests create enemies on the EnemyStage fixture, lay a
 * contact on them with Touch, and step frames until StateOf reports the wanted state. Life,
 * defeats and effects add up in state the enemies share, so results are compared with values read
 * before the strike or with totals for the whole test.
 */
#include "tests/game/adversary/enemy_stage.hpp"

#include "game/effect/effect_type.hpp"
#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"

#include <gtest/gtest.h>

namespace {

/// An enemy brought into a state before the item strikes.
struct DeathCase {
    const char* name;
    bool wanders;
    bool jumps;
    /// The state it is in when struck.
    std::int32_t struckIn;
};

TEST_F(EnemyStage, AnItemKillsAnEnemyInAnyStateForOneRefillAndOneDefeatAndItLeavesOnTheEighthDeathFrame) {
    const DeathCase cases[] = {
        {"waiting", false, false, EnemyState::kWait},
        {"wandering", true, false, EnemyState::kWander},
        {"bobbing", false, true, EnemyState::kJump},
        {"fainted", false, false, EnemyState::kFaint},
    };
    for (const DeathCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Kept as a pointer because it outlives the enemy: after removal it serves as an address
        // to look up and is not dereferenced.
        Enemy* enemy = &CreateEnemy(test.wanders, test.jumps);
        if (test.struckIn == EnemyState::kWander) {
            enemy->waitDuration = 5;
        }
        if (test.struckIn == EnemyState::kFaint) {
            Touch(*enemy, Tumble::Physics::ContactKind::kPlayer);
        }
        ASSERT_GT(RunUntil([&] { return StateOf(*enemy) == test.struckIn; }), 0);

        // Baselines are read anew in each round, since the four kills run on one stage and their
        // refills and defeats accumulate.
        const float lifeBefore = gameState.patientLife;
        const std::int32_t defeatsBefore = gameState.enemiesDefeated;
        const int hitsBefore = EffectsOfType(kEffectEnemyHit);
        const int vanishingsBefore = EffectsOfType(kEffectEnemyHeavyHit);
        // The item stays on it until it is gone: a second refill would show.
        Touch(*enemy, Tumble::Physics::ContactKind::kItem);
        // The limit of 3 is one more than the latest update accepted below, so a strike that lands
        // late fails on its count.
        const int struckAfter = RunUntil([&] { return StateOf(*enemy) == EnemyState::kDeath; }, 3);
        ASSERT_GE(struckAfter, 1);
        ASSERT_LE(struckAfter, 2);
        EXPECT_EQ(gameState.patientLife, lifeBefore + 1800.0f);
        EXPECT_EQ(gameState.enemiesDefeated, defeatsBefore + 1);
        EXPECT_EQ(EffectsOfType(kEffectEnemyHit) - hitsBefore, 1);

        RunFrames(7);
        ASSERT_TRUE(IsLive(enemy)) << "seven death frames run in play";
        EXPECT_EQ(EffectsOfType(kEffectEnemyHeavyHit) - vanishingsBefore, 0);
        Frame();
        EXPECT_FALSE(IsLive(enemy)) << "the eighth takes it out of play";
        EXPECT_FALSE(ProcessWide<CElementDrawer>::Instance()->Contains(enemy));
        EXPECT_EQ(EffectsOfType(kEffectEnemyHeavyHit) - vanishingsBefore, 1);
        // The item has been touching throughout the death frames, so an unchanged total shows that
        // the strike counted once.
        EXPECT_EQ(gameState.patientLife, lifeBefore + 1800.0f);
        EXPECT_EQ(gameState.enemiesDefeated, defeatsBefore + 1);
        // Drops this round's contacts before the next enemy is created.
        touchers.clear();
    }
}

TEST_F(EnemyStage, AnEnemyDefeatedNearFullLifeRefillsPastTheFullGauge) {
    Enemy& enemy = CreateEnemy(false, false);
    gameState.patientLife = 17500.0f;
    Touch(enemy, Tumble::Physics::ContactKind::kItem);
    RunFrames(3);
    // The exact sum 17500 + 1800 = 19300 appears only if the refill is added without a cap.
    EXPECT_EQ(gameState.patientLife, 19300.0f) << "the life bar caps it, not the enemy";
}

TEST_F(EnemyStage, EnemiesDyingTogetherShareTheirDeathCountSoTheLaterOneLeavesSooner) {
    CreateEnemies({Row(kAwayX, kAwayRowY, false, false), Row(kAwayX + 60.0f, kAwayRowY, false, false)});
    Enemy* first = &EnemyAt(0);
    Enemy* second = &EnemyAt(1);
    Touch(*first, Tumble::Physics::ContactKind::kItem);
    const int firstDies = RunUntil([&] { return StateOf(*first) == EnemyState::kDeath; });
    ASSERT_GT(firstDies, 0);
    RunFrames(2);
    Touch(*second, Tumble::Physics::ContactKind::kItem);
    // Both times are counted in updates from the first enemy's touch. If each strike took 2
    // updates, firstDies would be 2 and secondDies 2 + 2 + 2 = 6.
    const int secondDies = firstDies + 2 + RunUntil([&] { return StateOf(*second) == EnemyState::kDeath; });
    ASSERT_TRUE(IsLive(first));

    int firstGone = -1;
    int secondGone = -1;
    // Twelve updates leave room beyond the eight that a lone enemy needs, so a late departure is
    // still recorded.
    for (int update = secondDies + 1; update <= secondDies + 12; ++update) {
        Frame();
        if (firstGone < 0 && !IsLive(first)) {
            firstGone = update;
        }
        if (secondGone < 0 && !IsLive(second)) {
            secondGone = update;
        }
    }
    EXPECT_EQ(EffectsOfType(kEffectEnemyHeavyHit), 2);
    // Alone, each would leave eight updates after it began dying. The second's start reset the
    // count for both, and each counts for both afterwards.
    ASSERT_GT(firstGone, 0);
    ASSERT_GT(secondGone, 0);
    // With deaths beginning at updates 2 and 6, separate counts would give departures at 10 and
    // 14; the shared count puts the first after 10 and the second before 14.
    EXPECT_GT(firstGone, firstDies + 8) << "the reset kept the first longer";
    EXPECT_LT(secondGone, secondDies + 8) << "counting for both let the second go sooner";
    EXPECT_EQ(gameState.enemiesDefeated, 2);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife + 2 * 1800.0f);
}

} // namespace
