/*
 * Checks how character placement rows become enemies on the small test stage, and how the scale
 * table reaches them. Rows pass through the storage's CreateEnemies, and the tests then read back
 * positions, bodies, drawer entries and states, running frames where contact with the player
 * matters. ReadEnemyScale is also called directly on temporary files, with a flag owned by the
 * caller that limits the fallback message to one. Two fixtures derived from EnemyStage differ from
 * it just in the table handed over at construction, which has to be in place before the enemies
 * are made.
 */
#include "game/effect/effect_type.hpp"
#include "game/game_state.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/chara_scale.hpp"
#include "game/player/player_state_storage.hpp"
#include "tests/game/adversary/enemy_stage.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST_F(EnemyStage, EveryCharacterRowBecomesAWaitingEnemyFiveAboveItsPointInFileOrder) {
    // Every character row is an enemy, whatever type it names.
    CreateEnemies({
        Row(10.0f, 2.0f, true, false),
        Row(50.0f, -3.0f, false, false, "Germ"),
        Row(90.0f, 7.5f, false, true),
    });
    const std::vector<Enemy*> made = Enemies();
    // A wrong count ends the test here, because the checks below index three elements.
    ASSERT_EQ(made.size(), 3u);

    // Placement keeps x and adds 5 to the row's y: 2 gives 7, -3 gives 2 and 7.5 gives 12.5, all
    // at depth 0.
    EXPECT_EQ(made[0]->position, glm::vec3(10.0f, 7.0f, 0.0f));
    EXPECT_TRUE(made[0]->wanderType);
    EXPECT_FALSE(made[0]->jumpType);
    EXPECT_EQ(made[1]->position, glm::vec3(50.0f, 2.0f, 0.0f));
    EXPECT_EQ(made[2]->position, glm::vec3(90.0f, 12.5f, 0.0f));
    EXPECT_FALSE(made[2]->wanderType);
    EXPECT_TRUE(made[2]->jumpType);

    for (const Enemy* enemy : made) {
        EXPECT_EQ(StateOf(*enemy), EnemyState::kWait);
        EXPECT_TRUE(ProcessWide<CElementDrawer>::Instance()->Contains(enemy));
        const b2Body* body = enemy->body.GetBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetPosition(), b2Vec2(enemy->position.x, enemy->position.y));
        EXPECT_EQ(body->GetType(), b2_kinematicBody) << "moved by its states, pushed by nothing";
        for (const auto& holder : enemy->body.GetFixtures()) {
            EXPECT_TRUE(holder->fixture->IsSensor());
            EXPECT_EQ(holder->record.kind, Tumble::Physics::ContactKind::kEnemy);
            EXPECT_EQ(holder->fixture->GetFilterData().categoryBits, 0x0800);
        }
    }
}

TEST_F(EnemyStage, AStageWithoutCharacterRowsHasAnEmptyEnemyList) {
    EXPECT_FALSE(stage.storage->enemies.has_value()) << "no list before the stage asks for one";
    // Even without rows the call must make the list, which Enemies() dereferences unchecked.
    CreateEnemies({});
    ASSERT_TRUE(stage.storage->enemies.has_value());
    EXPECT_TRUE(stage.storage->enemies->IsEmpty());
    // No expectation follows: the frames just have to run with an empty list.
    RunFrames(3);
}

TEST_F(EnemyStage, APlayerRunningIntoAnEnemyIsHurtByItsOwnLogicWhileTheEnemyFaints) {
    // An enemy where the player lands: its feet on the player's ground.
    CreateEnemies({Row(PlayerStage::kStartX, PlayerStage::kGroundTop - Enemy::kPlacementRaise, false, false)});
    Enemy& enemy = EnemyAt(0);
    const float lifeBefore = gameState.patientLife;
    float lifeWhenHurt = lifeBefore;
    bool hurt = false;
    bool fainted = false;
    ASSERT_GT(RunUntil([&] {
                  // Life is read in the first frame that shows the damage state, so a later change
                  // of life cannot distort the 1200 expected below.
                  if (!hurt && stage.Player().parameter.stateIndex == CPlayerStateStorage::kDamage) {
                      hurt = true;
                      lifeWhenHurt = gameState.patientLife;
                  }
                  // Latched, because the hurt and the faint may show in different frames and the
                  // faint may already be over when the other is seen.
                  fainted = fainted || StateOf(enemy) == EnemyState::kFaint;
                  return hurt && fainted;
              }),
              0);
    EXPECT_EQ(lifeWhenHurt, lifeBefore - 1200.0f);
    EXPECT_TRUE(stage.HasEffect(kEffectPlayerDamaged));
    // At least one, since a faint shows its effect on entry and again ten frames in, and the run
    // may stop before or after the second.
    EXPECT_GE(EffectsOfType(kEffectEnemyDefeat), 1) << "the enemy's faint";
    EXPECT_EQ(gameState.enemiesDefeated, 0) << "fainting is no defeat";
}

// One table text with the scale it must yield and whether reading it must report the fallback.
struct ScaleCase {
    const char* name;
    /// The table's text; null for no file.
    const char* table;
    float scale;
    // True when both the `said` flag and a message naming the file are expected.
    bool fallback;
};

TEST(EnemyScale, CellOneOfTheCharacterScaleTableScalesEnemiesAndAnUnusableTableFallsBackToOne) {
    const ScaleCase cases[] = {
        {"the game's table", "PlayerScale,EnemyScale\nfloat,float\n10,1\n", 1.0f, false},
        {"a larger enemy", "PlayerScale,EnemyScale\nfloat,float\n10,2.5\n", 2.5f, false},
        {"no file", nullptr, 1.0f, true},
        {"one cell only", "PlayerScale\nfloat\n10\n", 1.0f, true},
        {"no rows", "PlayerScale,EnemyScale\nfloat,float\n", 1.0f, true},
        {"a zero scale", "PlayerScale,EnemyScale\nfloat,float\n10,0\n", 1.0f, true},
    };
    for (const ScaleCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own folder, so "no file" cannot find a table written by an earlier
        // case.
        TempFolder folder;
        const std::filesystem::path path = folder.path / "CharaScale.csv";
        if (test.table != nullptr) {
            folder.Write("CharaScale.csv", test.table);
        }
        bool said = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReadEnemyScale(path, said), test.scale);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, test.fallback);
        EXPECT_EQ(message.find("CharaScale.csv") != std::string::npos, test.fallback) << message;
    }
}

TEST(EnemyScale, TheFallbackIsSaidOnceHoweverManyEnemiesReadTheTable) {
    TempFolder folder;
    const std::filesystem::path missing = folder.path / "CharaScale.csv";
    const std::filesystem::path shortTable = folder.Write("Short.csv", "PlayerScale\nfloat\n10\n");
    // One flag is shared by all three reads: the first failure sets it, and the later ones stay
    // silent even though the short table fails for another reason.
    bool said = false;
    testing::internal::CaptureStderr();
    ReadEnemyScale(missing, said);
    ReadEnemyScale(shortTable, said);
    ReadEnemyScale(missing, said);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
}

class EnemyStageWithoutScaleTable : public EnemyStage {
protected:
    // Default options supply no scale table, unlike the default constructor of EnemyStage.
    EnemyStageWithoutScaleTable() : EnemyStage(PlayerStage::Options{}) {}
};

TEST_F(EnemyStageWithoutScaleTable, EnemiesAreDrawnUnscaledAndTheMissingTableIsSaidAtMostOnce) {
    testing::internal::CaptureStderr();
    CreateEnemies({Row(kAwayX, kAwayRowY, false, false), Row(kAwayX + 60.0f, kAwayRowY, false, false)});
    const std::string messages = testing::internal::GetCapturedStderr();
    for (const Enemy* enemy : Enemies()) {
        EXPECT_EQ(enemy->body.scale, glm::vec3(1.0f));
    }
    std::size_t mentions = 0;
    // Each search starts one past the last hit; starting at the hit itself would find it forever.
    for (std::size_t at = messages.find("CharaScale"); at != std::string::npos;
         at = messages.find("CharaScale", at + 1)) {
        ++mentions;
    }
    // Zero mentions pass too; what is ruled out is one message per enemy.
    EXPECT_LE(mentions, 1u) << messages;
}

class EnemyStageWithLargeEnemies : public EnemyStage {
protected:
    EnemyStageWithLargeEnemies()
        : EnemyStage(PlayerStage::Options{
              .files = {{kCharaScalePath, "PlayerScale,EnemyScale\nfloat,float\n10,2.5\n"}}}) {}
};

TEST_F(EnemyStageWithLargeEnemies, EveryEnemyIsDrawnAtTheTablesScale) {
    CreateEnemies({Row(kAwayX, kAwayRowY, false, false), Row(kAwayX + 60.0f, kAwayRowY, true, false)});
    for (const Enemy* enemy : Enemies()) {
        // The single table cell applies to all three axes, whatever the enemy's wander flag.
        EXPECT_EQ(enemy->body.scale, glm::vec3(2.5f));
    }
}

} // namespace
