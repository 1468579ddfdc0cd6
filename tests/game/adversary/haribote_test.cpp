/*
 * Checks the four hanging figures and the minions they toss, frame by frame on HariboteStage.
 * Setting flags in the global gameState drives the figures from appearing through tossing to
 * falling apart, and the tests compare the exact frames in which minions or effect requests
 * appear. Those numbers rest on counts the four figures share, so they depend on the number of
 * figures and on the order of the stage's pass: update, spawn, toss, reap. Minions are also tossed
 * directly, to check their speed, what bursts them and when they leave the list.
 */
#include "game/adversary/haribote_factory.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/element_drawer.hpp"
#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"
#include "tests/game/adversary/haribote_stage.hpp"

#include <box2d/b2_body.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Where a minion is tossed from in these tests: clear of the player's ground, low enough to
/// fall below the player within a few seconds.
constexpr glm::vec3 kHariboteTossPoint{20.0f, 10.0f, 0.0f};

TEST(HariboteBosses, FourAppearTogetherOnceTheBossHasFlownAwayAndNeverAgain) {
    HariboteStage stage;
    stage.RunFrames(5);
    EXPECT_TRUE(stage.storage->haribote->list.IsEmpty());

    gameState.hariboteTriggered = true;
    stage.Frame();

    const std::vector<HariboteBoss*> bosses = stage.Bosses();
    ASSERT_EQ(bosses.size(), 4u);
    for (const HariboteBoss* boss : bosses) {
        // The stage updates the list before it spawns the figures, so in their first frame they
        // have not yet been updated and still hang exactly at the entry point.
        EXPECT_EQ(boss->position,
                  glm::vec3(HariboteBoss::kEntryX, HariboteBoss::kEntryY, gameState.playerPosition.z));
        EXPECT_TRUE(ProcessWide<CElementDrawer>::Instance()->Contains(boss));
    }
    EXPECT_TRUE(gameState.hariboteWaiting);

    // The flag stays set for the rest of the stage; the figures are not made again.
    stage.RunFrames(200);
    EXPECT_EQ(stage.Bosses().size(), 4u);
    EXPECT_FALSE(stage.Minions().empty());
}

TEST(HariboteBosses, KeepToThePlayersDepth) {
    HariboteStage stage;
    gameState.hariboteTriggered = true;
    stage.Frame();
    gameState.playerPosition.z = 2.0f;
    // The player's own update writes its depth back every frame; the figures follow what it says.
    stage.Player().Update();
    // Read after the player's update, because that may replace the 2 written above; the figures
    // are compared with the value that remains.
    const float playerDepth = gameState.playerPosition.z;

    // The list is updated directly instead of through a whole frame, so the player cannot change
    // the depth between the reading and the comparison.
    stage.storage->haribote->list.UpdateEach();

    for (const HariboteBoss* boss : stage.Bosses()) {
        EXPECT_EQ(boss->position.z, playerDepth);
        EXPECT_EQ(boss->focusDepth, playerDepth);
    }
}

// The four figures advance one shared wait count and one shared attack count, four steps a frame:
// they appear in frame 1, all four are tossing from frame 10, and the first figure's pulse falls
// 13 frames later and then every 25 frames.
TEST(HariboteBosses, FirstFigureTossesAMinionEveryTwentyFiveFramesOnTheSharedCount) {
    HariboteStage stage;
    gameState.hariboteTriggered = true;

    const std::vector<int> tosses = stage.FramesWhereGrows(80, [&] { return stage.Minions().size(); });

    // At four steps a frame, 25 frames are 100 counts. The next toss would fall in frame 98,
    // beyond the 80 run.
    EXPECT_EQ(tosses, (std::vector<int>{23, 48, 73}));
    EXPECT_FALSE(gameState.hariboteWaiting);
    for (const HariboteEnemy* minion : stage.Minions()) {
        EXPECT_TRUE(ProcessWide<CElementDrawer>::Instance()->Contains(minion));
    }
}

TEST(HariboteBosses, LetTheBrokenBossAndRaisedBackdropGoOnceTheSharedAttackCountReaches420) {
    HariboteStage stage;
    // Both flags are set up front so that their clearing can be seen.
    gameState.bossBroken = true;
    gameState.backdropRaised = true;
    gameState.hariboteTriggered = true;

    // The figures appear in frame 1 and all attack from frame 10; four steps a frame later, a
    // figure sees the shared count at 420 in frame 115.
    const int frames = stage.RunUntil([] { return !gameState.bossBroken; });

    // 420 counts at four a frame take 105 frames, which added to frame 10 gives 115. A run that
    // hits its limit also fails here.
    EXPECT_EQ(frames, 115);
    EXPECT_FALSE(gameState.backdropRaised);
}

TEST(HariboteBosses, FallApartOnceTheFinalLayerMoveIsArmedBurstingEveryFifteenFramesFromLateOn) {
    HariboteStage stage;
    gameState.hariboteTriggered = true;
    stage.RunFrames(30);
    const std::size_t minionsBefore = stage.Minions().size();
    // Without a minion already in the list, the unchanged count checked below would say nothing
    // about reaping.
    ASSERT_GT(minionsBefore, 0u);

    gameState.finalLayerMoveArmed = true;
    const std::vector<int> bursts =
        stage.FramesWhereGrows(380, [&] { return stage.RequestsOf(kEffectEnemyHit).size(); });

    // The figures share one death count, four steps a frame from the arming frame on; only the
    // first figure sees its multiples of 60, the first of them past 1290 in the 332nd frame.
    EXPECT_EQ(bursts, (std::vector<int>{332, 347, 362, 377}));
    // Once the move is armed, no further minion is tossed and none is reaped.
    EXPECT_EQ(stage.Minions().size(), minionsBefore);
    for (const EffectRequest& burst : stage.RequestsOf(kEffectEnemyHit)) {
        EXPECT_GE(burst.position.x, HariboteBoss::kEntryX - 4.0f);
        EXPECT_LE(burst.position.x, HariboteBoss::kEntryX + 3.0f);
        EXPECT_GE(burst.position.y, HariboteBoss::kEntryY - 4.0f);
        EXPECT_LE(burst.position.y, HariboteBoss::kEntryY + 3.0f);
    }
}

TEST(HariboteMinions, AreTossedUpwardsWithAWholeSidewaysSpeedFromMinusSixToOne) {
    HariboteStage stage;
    // One slot for each whole speed from -6 to 1. The stage seeds the random stream, so the 64
    // tosses draw the same speeds on every run.
    std::vector<bool> speedSeen(8, false);
    for (int toss = 0; toss < 64; ++toss) {
        HariboteEnemy& minion =
            stage.TossMinionFrom(glm::vec3(HariboteEnemy::kEntryX, HariboteEnemy::kEntryY, 0.0f));
        // Read before any frame runs, so gravity has not yet changed the toss speed.
        const b2Vec2 velocity = minion.body.GetBody()->GetLinearVelocity();
        EXPECT_EQ(velocity.y, HariboteEnemy::kTossSpeedY);
        ASSERT_EQ(velocity.x, std::round(velocity.x));
        ASSERT_GE(velocity.x, -6.0f);
        ASSERT_LE(velocity.x, 1.0f);
        // Speed -6 lands in slot 0 and speed 1 in slot 7; the range assertions above keep the
        // index inside the vector.
        speedSeen[static_cast<std::size_t>(velocity.x + 6.0f)] = true;
    }
    EXPECT_EQ(speedSeen, std::vector<bool>(8, true));
}

// One kind of toucher and whether contact with it bursts the minion.
struct HariboteTouchCase {
    const char* what;
    std::int32_t kind;
    bool bursts;
};

class HariboteMinionTouch : public testing::TestWithParam<HariboteTouchCase> {};

TEST_P(HariboteMinionTouch, BurstsOnlyOnThePlayerAndStaysInPlay) {
    HariboteStage stage;
    ASSERT_TRUE(stage.Settle());
    HariboteEnemy& minion = stage.TossMinionFrom(kHariboteTossPoint);
    stage.AddToucher(b2Vec2(kHariboteTossPoint.x, kHariboteTossPoint.y), GetParam().kind);

    stage.RunFrames(3);

    // A burst hides the minion and requests the heavy-hit effect, but does not take it out of the
    // list.
    EXPECT_EQ(minion.body.visible, !GetParam().bursts);
    EXPECT_EQ(stage.RequestsOf(kEffectEnemyHeavyHit).empty(), !GetParam().bursts);
    EXPECT_TRUE(stage.Holds(&minion));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HariboteMinionTouch,
    testing::Values(HariboteTouchCase{"player", Tumble::Physics::ContactKind::kPlayer, true},
                    HariboteTouchCase{"item", Tumble::Physics::ContactKind::kItem, false},
                    HariboteTouchCase{"ground", Tumble::Physics::ContactKind::kGround, false},
                    HariboteTouchCase{"enemy", Tumble::Physics::ContactKind::kEnemy, false}),
    [](const testing::TestParamInfo<HariboteTouchCase>& touchCase) {
        // The text becomes part of the test's name, so it must be unique and made of letters,
        // digits or underscores.
        return std::string(touchCase.param.what);
    });

TEST(HariboteMinions, BurstOneShowsItsEffectInEveryFrameOfContactAndLeavesOnlyWhenFarBelowThePlayer) {
    HariboteStage stage;
    ASSERT_TRUE(stage.Settle());
    HariboteEnemy& minion = stage.TossMinionFrom(kHariboteTossPoint);
    auto& player = stage.AddToucher(b2Vec2(kHariboteTossPoint.x, kHariboteTossPoint.y),
                                    Tumble::Physics::ContactKind::kPlayer);

    const std::vector<int> shown =
        stage.FramesWhereGrows(5, [&] { return stage.RequestsOf(kEffectEnemyHeavyHit).size(); });
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
    const glm::vec3 at = stage.RequestsOf(kEffectEnemyHeavyHit).back().position;
    EXPECT_NEAR(at.x, minion.position.x, 0.5f);
    EXPECT_NEAR(at.y, minion.position.y, 0.5f);

    player.Destroy();
    stage.RunFrames(2);
    // Counted two frames after the toucher is gone, so effects from the ending contact are not
    // mistaken for later ones.
    const std::size_t effectsAfterContact = stage.RequestsOf(kEffectEnemyHeavyHit).size();

    float lastSeen = minion.position.y;
    // Kept for comparing addresses: once the minion is reaped, neither this pointer nor `minion`
    // may be dereferenced.
    const HariboteEnemy* const tossed = &minion;
    const int frames = stage.RunUntil([&] {
        // This check must come before the reads below, which need a live minion.
        if (!stage.Holds(tossed)) {
            return true;
        }
        EXPECT_FALSE(tossed->body.visible);
        lastSeen = tossed->position.y;
        return false;
    });

    ASSERT_GT(frames, 0);
    const float removalLine = gameState.playerPosition.y - HariboteEnemy::kFallBelowPlayer;
    // The last height seen in play lies above the removal line by less than 2, so the minion goes
    // as soon as it crosses, not some frames later.
    EXPECT_GT(lastSeen, removalLine);
    EXPECT_LT(lastSeen, removalLine + 2.0f);
    EXPECT_EQ(stage.RequestsOf(kEffectEnemyHeavyHit).size(), effectsAfterContact);
    EXPECT_FALSE(ProcessWide<CElementDrawer>::Instance()->Contains(tossed));
}

TEST(HariboteMinions, StayInPlayAfterFallingOnceTheFinalLayerMoveIsArmed) {
    HariboteStage stage;
    ASSERT_TRUE(stage.Settle());
    gameState.finalLayerMoveArmed = true;
    HariboteEnemy& minion = stage.TossMinionFrom(kHariboteTossPoint);

    // Reading the flag through the reference relies on the minion staying in the list, which is
    // what the armed move ensures.
    ASSERT_GT(stage.RunUntil([&] { return minion.removeFlag; }), 0);
    stage.RunFrames(30);

    EXPECT_TRUE(stage.Holds(&minion));
    EXPECT_LT(minion.position.y, gameState.playerPosition.y - HariboteEnemy::kFallBelowPlayer);
}

TEST(HariboteList, IsLeftAloneWhileTheStageHasNone) {
    HariboteStage stage;
    stage.storage->haribote.reset();
    gameState.hariboteTriggered = true;

    // Called one by one, because the stage's own frame dereferences the list that was just reset.
    // The trigger is set, so the missing list is what holds the figures back.
    stage.storage->SpawnHariboteBosses();
    stage.storage->SpawnHariboteEnemy();
    stage.storage->ReapHaribote();

    EXPECT_FALSE(stage.storage->haribote.has_value());
}

} // namespace
