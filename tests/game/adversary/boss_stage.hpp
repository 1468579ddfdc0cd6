#pragma once

#include "engine/core/random_numbers.hpp"
#include "game/adversary/boss.hpp"
#include "game/adversary/boss_states.hpp"
#include "game/adversary/break_object.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_material.hpp"
#include "tests/game/adversary/shared_states.hpp"
#include "tests/game/player/player_stage.hpp"
#include "tests/support/frame_running.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The boss stage's elements on the player's small stage, run frame by frame in the boss stage's
// order: physics step, player, materials, bosses (with the second boss's arrival), breakable
// objects. The player stands far to the left of the arena, out of the boss's reach. Item
// stand-ins are weightless sensors of the item kind that nothing pushes; a test takes one away
// to end its touch.
class BossStage : public testing::Test, public FrameRunning<BossStage, 3000> {
protected:
    friend class FrameRunning<BossStage, 3000>;

    BossStage() : stage(PlayerStage::Options{.groundUnderStart = true, .files = {}, .stageNumber = kBossStageNumber}) {
        // No model files here: keep the failed model cached so each clip change does not load
        // (and report) it again.
        stage.graphics.animations->Acquire("Boss");
        Karst::Random::SeedRandomNumbers(kSeed);
        stage.storage->CreateMaterials();
        stage.storage->CreateItemLists();
        stage.storage->CreateBoss();
        stage.storage->CreateBreakObjectList();
        gameState.playerFrozen = true;
    }

    void Frame() { stage.Frame(); }

    /// The live bosses, in update order.
    std::vector<Boss*> Bosses() const {
        std::vector<Boss*> live;
        for (Boss* boss : stage.storage->bosses->list) {
            live.push_back(boss);
        }
        return live;
    }

    Boss& FirstBoss() const { return *Bosses().at(0); }

    /// The index of the state the boss's machine runs; -1 for none.
    static std::int32_t StateOf(const Boss& boss) {
        return StateIndexOf<BossStateStorage>(boss, BossState::kPop, BossState::kDeath);
    }

    /// The shared state object at `index`, as its class.
    template <typename State>
    static State& SharedState(std::int32_t index) {
        return SharedStateOf<BossStateStorage, State>(index);
    }

    /// Runs frames until the boss is in state `index`; the number run, or -1.
    int RunUntilState(const Boss& boss, std::int32_t index, int limit = 3000) {
        return RunUntil([&] { return StateOf(boss) == index; }, limit);
    }

    /// A weightless item stand-in over the boss, on the default filter as items' attacking
    /// bodies are; it meets the boss from the next physics step on.
    Tumble::Physics::Module::MaterialBody* StrikeWithItem(const Boss& boss) {
        auto& item = items.emplace_back(std::make_unique<Tumble::Physics::Module::MaterialBody>());
        Tumble::Physics::BuildBoxBody(*item, b2Vec2(boss.position.x, boss.position.y), b2Vec2(1.0f, 1.0f),
                                      Tumble::Physics::FixtureMaterial{1.0f, 0.0f, 0.0f},
                                      Tumble::Physics::BodyFlags{true, false});
        item->GetFixture(0)->fixture->SetSensor(true);
        item->GetBody()->SetGravityScale(0.0f);
        item->SetKind(Tumble::Physics::ContactKind::kItem);
        return item.get();
    }

    /// Takes every item stand-in out of the world.
    void RemoveItems() { items.clear(); }

    /// One hit that the boss recovers from or is broken by: the item touches the boss until it
    /// is in Damage, then goes. The frames run.
    int HitOnce(const Boss& boss) {
        StrikeWithItem(boss);
        const int frames = RunUntilState(boss, BossState::kDamage, 100);
        RemoveItems();
        return frames;
    }

    /// The hit effects requested so far.
    std::vector<EffectRequest> HitEffects() const {
        std::vector<EffectRequest> made;
        for (const auto& effect : EffectManager::Instance()->Effects()) {
            if (effect->Request().type == kEffectEnemyHit) {
                made.push_back(effect->Request());
            }
        }
        return made;
    }

    std::size_t BreakObjectCount() const { return stage.storage->breakObjects->Size(); }
    std::size_t MaterialCount() const { return stage.storage->materials->live.Size(); }

    static constexpr std::uint32_t kSeed = 4321;

    /// The player's stage with the boss stage's passes after the player's update.
    class StageWithBoss final : public PlayerStage {
    public:
        explicit StageWithBoss(const Options& options) : PlayerStage(options) {}
        void UpdateFamiliesAfterPlayer() override {
            RunFamilyPass(storage->materials);
            RunFamilyPass(storage->items);
            RunBossPass(*storage);
            UpdateAndReap(storage->breakObjects);
        }
    };

    StageWithBoss stage;
    std::list<std::unique_ptr<Tumble::Physics::Module::MaterialBody>> items;
};
