#include "tests/game/adversary/enemy_stage.hpp"

#include "game/effect/effect_type.hpp"
#include "game/physics/contact_kind.hpp"

#include <gtest/gtest.h>

namespace {

using Tumble::Physics::ContactKind::kItem;
using Tumble::Physics::ContactKind::kPlayer;

/// When the first change of state comes.
enum class FirstChange {
    Never,
    /// On the first update after Init.
    AtOnce,
    /// On the first update whose timer has reached the wait drawn on Init.
    WhenTheWaitIsUp,
    /// Within two updates of something touching it.
    OnTouch,
};

struct FirstChangeCase {
    const char* name;
    bool wanders;
    bool jumps;
    /// What touches the enemy from the 30th update on; 0 for nothing.
    std::int32_t touchKind;
    FirstChange when;
    std::int32_t nextState;
};

constexpr int kTouchFromUpdate = 30;

TEST_F(EnemyStage, AnEnemysFirstChangeOfStateFollowsItsFlagsAndWhatTouchesIt) {
    const FirstChangeCase cases[] = {
        {"no flags: waits for good", false, false, 0, FirstChange::Never, EnemyState::kWait},
        {"wanderer: wanders when its wait is up", true, false, 0, FirstChange::WhenTheWaitIsUp, EnemyState::kWander},
        {"jumper: bobs at once", false, true, 0, FirstChange::AtOnce, EnemyState::kJump},
        {"both flags: bobs at once", true, true, 0, FirstChange::AtOnce, EnemyState::kJump},
        {"no flags, the player runs in: faints", false, false, kPlayer, FirstChange::OnTouch, EnemyState::kFaint},
        {"wanderer, the player runs in: faints", true, false, kPlayer, FirstChange::OnTouch, EnemyState::kFaint},
        {"no flags, an item strikes: dies", false, false, kItem, FirstChange::OnTouch, EnemyState::kDeath},
        {"wanderer, an item strikes: dies", true, false, kItem, FirstChange::OnTouch, EnemyState::kDeath},
    };
    for (const FirstChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        Enemy& enemy = CreateEnemy(test.wanders, test.jumps);
        ASSERT_EQ(StateOf(enemy), EnemyState::kWait);
        const std::int32_t waitDrawn = enemy.waitDuration;
        EXPECT_GE(waitDrawn, 200);
        EXPECT_LE(waitDrawn, 299);

        int changedAt = -1;
        for (int update = 1; update <= 400 && changedAt < 0; ++update) {
            if (test.touchKind != 0 && update == kTouchFromUpdate) {
                Touch(enemy, test.touchKind);
            }
            Frame();
            if (StateOf(enemy) != EnemyState::kWait) {
                changedAt = update;
            }
        }
        switch (test.when) {
        case FirstChange::Never:
            EXPECT_EQ(changedAt, -1);
            break;
        case FirstChange::AtOnce:
            EXPECT_EQ(changedAt, 1);
            break;
        case FirstChange::WhenTheWaitIsUp:
            // The timer starts at 0 on Init and reads `waitDrawn` in the update after that many.
            EXPECT_EQ(changedAt, waitDrawn + 1);
            break;
        case FirstChange::OnTouch:
            EXPECT_GE(changedAt, kTouchFromUpdate);
            EXPECT_LE(changedAt, kTouchFromUpdate + 2);
            break;
        }
        if (changedAt > 0) {
            EXPECT_EQ(StateOf(enemy), test.nextState);
        }
        touchers.clear();
    }
}

TEST_F(EnemyStage, AWandererAlternatesBetweenFreshlyDrawnWaitsAndWanders) {
    Enemy& enemy = CreateEnemy(true, false);
    const std::int32_t firstWait = enemy.waitDuration;
    ASSERT_EQ(RunUntilStateChanges(enemy), firstWait + 1);
    ASSERT_EQ(StateOf(enemy), EnemyState::kWander);

    const std::int32_t wander = enemy.wanderDuration;
    EXPECT_GE(wander, 200);
    EXPECT_LE(wander, 279);
    EXPECT_EQ(RunUntilStateChanges(enemy), wander) << "back to Wait once it has wandered its time";
    ASSERT_EQ(StateOf(enemy), EnemyState::kWait);

    const std::int32_t secondWait = enemy.waitDuration;
    EXPECT_GE(secondWait, 200);
    EXPECT_LE(secondWait, 299);
    EXPECT_EQ(RunUntilStateChanges(enemy), secondWait);
    EXPECT_EQ(StateOf(enemy), EnemyState::kWander);
    EXPECT_NE(enemy.wanderDuration, wander) << "every wander is drawn anew";
}

TEST_F(EnemyStage, AFaintLastsUntilSixtyFramesAfterTheWaitBeganWithItsEffectOnEntryAndTenFramesLater) {
    Enemy& enemy = CreateEnemy(false, false);
    RunFrames(8);
    Tumble::Physics::Module::MaterialBody& player = Touch(enemy, kPlayer);
    const int faintAfter = RunUntilStateChanges(enemy);
    ASSERT_EQ(StateOf(enemy), EnemyState::kFaint);
    const int faintedAt = 8 + faintAfter;
    EXPECT_EQ(EffectsOfType(kEffectEnemyDefeat), 1) << "the faint's effect on entry";

    // The faint counts its frames from 0 on the update after it began; the effect shows again
    // when that count stands at ten.
    RunFrames(10);
    EXPECT_EQ(EffectsOfType(kEffectEnemyDefeat), 1);
    Frame();
    EXPECT_EQ(EffectsOfType(kEffectEnemyDefeat), 2) << "and again ten frames into the faint";

    // The player steps away; the enemy stays stunned all the same.
    player.Destroy();
    const int backAfter = RunUntilStateChanges(enemy);
    EXPECT_EQ(StateOf(enemy), EnemyState::kWait);
    // The limit counts from the wait that began on Init: the first update whose timer is past 60.
    EXPECT_EQ(faintedAt + 11 + backAfter, 62);
    EXPECT_FALSE(enemy.touchedPlayer);
    EXPECT_EQ(EffectsOfType(kEffectEnemyDefeat), 2);

    RunFrames(100);
    EXPECT_EQ(StateOf(enemy), EnemyState::kWait) << "nothing touches it any more";
}

TEST_F(EnemyStage, APlayerWhoStaysOnALongWaitingEnemyKnocksItOutBrieflyThenForTheFullSixtyFrames) {
    Enemy& enemy = CreateEnemy(false, false);
    RunFrames(100);
    Touch(enemy, kPlayer);
    ASSERT_GT(RunUntilStateChanges(enemy), 0);
    ASSERT_EQ(StateOf(enemy), EnemyState::kFaint);

    // The wait was already over 60 frames old: out of the faint on the next update...
    Frame();
    EXPECT_EQ(StateOf(enemy), EnemyState::kWait);
    // ...and, still touched, back into it, now counted from that fresh wait.
    Frame();
    EXPECT_EQ(StateOf(enemy), EnemyState::kFaint);
    EXPECT_EQ(RunUntilStateChanges(enemy), 60);
    EXPECT_EQ(EffectsOfType(kEffectEnemyDefeat), 3) << "once for the brief faint, twice for the long one";
}

TEST_F(EnemyStage, WanderersShareTheEndOfAWanderSoALaterWandererStopsWithTheFirst) {
    CreateEnemies({Row(kAwayX, kAwayRowY, true, false), Row(kAwayX + 60.0f, kAwayRowY, true, false)});
    Enemy& first = EnemyAt(0);
    Enemy& second = EnemyAt(1);
    first.waitDuration = 10;
    second.waitDuration = 20;
    ASSERT_GT(RunUntil([&] { return StateOf(second) == EnemyState::kWander; }), 0);
    ASSERT_EQ(StateOf(first), EnemyState::kWander);
    // The first wanders 15 more frames; the second has just begun 250.
    first.wanderDuration = first.stateTimer + 15;
    second.wanderDuration = 250;

    EXPECT_LE(RunUntilStateChanges(first), 16);
    EXPECT_EQ(StateOf(first), EnemyState::kWait);
    EXPECT_EQ(StateOf(second), EnemyState::kWait) << "the second wanderer stopped in the same update";
}

TEST_F(EnemyStage, EnemiesWaitingAtTheSameTimeCountTheirFramesTogether) {
    CreateEnemies({Row(kAwayX, kAwayRowY, false, false), Row(kAwayX + 60.0f, kAwayRowY, false, false)});
    auto& wait = SharedState<EnemyWaitState>(EnemyState::kWait);
    const std::int32_t before = wait.frames;
    RunFrames(10);
    EXPECT_EQ(wait.frames - before, 20);
}

} // namespace
