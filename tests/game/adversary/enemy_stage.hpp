#pragma once

#include "engine/core/random_numbers.hpp"
#include "game/adversary/enemy.hpp"
#include "game/adversary/enemy_states.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/player/chara_scale.hpp"
#include "tests/game/adversary/shared_states.hpp"
#include "tests/game/player/player_stage.hpp"
#include "tests/support/frame_running.hpp"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The player's small stage with enemies, run frame by frame as stage 1 runs them: physics step,
// player, then the enemies' pass (update, then reap). The player lands on its ground around
// x -64; enemies are placed far to its right unless a test wants them met. Touchers stand in for
// whatever touches an enemy: weightless sensors of a chosen kind that nothing pushes.
class EnemyStage : public testing::Test, public FrameRunning<EnemyStage, 1000> {
protected:
    // The loops run the fixture's own frame.
    friend class FrameRunning<EnemyStage, 1000>;

    /// The character-scale table of the game's data: the player 10 tenths, the enemies 1.
    static constexpr const char* kCharaScale = "PlayerScale,EnemyScale\nfloat,float\n10,1\n";
    /// Far from the player's ground, in the air: enemies there meet only the touchers.
    static constexpr float kAwayX = 40.0f;
    static constexpr float kAwayRowY = 15.0f;

    EnemyStage() : EnemyStage(PlayerStage::Options{.files = {{kCharaScalePath, kCharaScale}}}) {}

    explicit EnemyStage(const PlayerStage::Options& options) : stage(options) {
        // No model files here: keep the failed model cached so each clip change does not load
        // (and report) it again.
        stage.graphics.animations->Acquire("Enemy");
        // The waits and wanders are drawn from the game's stream: the same draws on every run.
        Karst::Random::SeedRandomNumbers(kSeed);
    }

    /// A character placement row as the stage file gives it (world units).
    static CharacterPlacementRow Row(float x, float y, bool wanders, bool jumps, const char* type = "Enemy") {
        CharacterPlacementRow row;
        row.type = type;
        row.x = x;
        row.y = y;
        row.wanders = wanders;
        row.jumps = jumps;
        return row;
    }

    /// Makes the enemies of `rows` through the storage, as a stage does.
    void CreateEnemies(const std::vector<CharacterPlacementRow>& rows) {
        stage.storage->placements.characters = rows;
        stage.storage->CreateEnemies();
    }

    /// One enemy, away from the player.
    Enemy& CreateEnemy(bool wanders, bool jumps) {
        CreateEnemies({Row(kAwayX, kAwayRowY, wanders, jumps)});
        return EnemyAt(0);
    }

    /// One frame of stage 1's update and draw.
    void Frame() { stage.Frame(); }

    /// The live enemies, in update order.
    std::vector<Enemy*> Enemies() const {
        std::vector<Enemy*> live;
        for (Enemy* enemy : *stage.storage->enemies) {
            live.push_back(enemy);
        }
        return live;
    }

    Enemy& EnemyAt(std::size_t index) const { return *Enemies().at(index); }

    /// Whether `enemy` is still in play (compared by address only: a reaped enemy is gone).
    bool IsLive(const Enemy* enemy) const {
        const std::vector<Enemy*> live = Enemies();
        return std::find(live.begin(), live.end(), enemy) != live.end();
    }

    /// The index of the state the enemy's machine runs; -1 for none.
    static std::int32_t StateOf(const Enemy& enemy) {
        return StateIndexOf<EnemyStateStorage>(enemy, EnemyState::kWait, EnemyState::kDeath);
    }

    /// The shared state object at `index`, as its class.
    template <typename State>
    static State& SharedState(std::int32_t index) {
        return SharedStateOf<EnemyStateStorage, State>(index);
    }

    /// Runs frames until the enemy's state differs from the one it had; the number run, or -1.
    int RunUntilStateChanges(const Enemy& enemy, int limit = 1000) {
        const std::int32_t before = StateOf(enemy);
        return RunUntil([&] { return StateOf(enemy) != before; }, limit);
    }

    /// A weightless sensor of `kind` over the enemy's place, wide enough to keep touching it
    /// wherever it wanders or bobs; it meets the enemy from the next physics step on.
    Tumble::Physics::Module::MaterialBody& Touch(const Enemy& enemy, std::int32_t kind) {
        auto& toucher = touchers.emplace_back(std::make_unique<Tumble::Physics::Module::MaterialBody>());
        const Tumble::Physics::FixtureMaterial weighty{1.0f, 0.0f, 0.0f};
        Tumble::Physics::BuildBoxBody(*toucher, b2Vec2(enemy.position.x, enemy.position.y), b2Vec2(12.0f, 12.0f),
                                      weighty, Tumble::Physics::BodyFlags{true, false});
        toucher->GetFixture(0)->fixture->SetSensor(true);
        toucher->GetBody()->SetGravityScale(0.0f);
        toucher->SetKind(kind);
        return *toucher;
    }

    /// The effects of `type` requested so far.
    int EffectsOfType(std::int32_t type) const {
        int count = 0;
        for (const auto& [madeType, position] : stage.Effects()) {
            count += madeType == type ? 1 : 0;
        }
        return count;
    }

    static constexpr std::uint32_t kSeed = 1234;

    /// The player's stage with the enemies' pass after the player's update.
    class StageWithEnemies final : public PlayerStage {
    public:
        explicit StageWithEnemies(const Options& options) : PlayerStage(options) {}
        void UpdateFamiliesAfterPlayer() override { UpdateAndReap(storage->enemies); }
    };

    StageWithEnemies stage;
    std::list<std::unique_ptr<Tumble::Physics::Module::MaterialBody>> touchers;
};
