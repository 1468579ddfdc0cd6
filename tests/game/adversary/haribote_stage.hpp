#pragma once

#include "engine/core/random_numbers.hpp"
#include "game/adversary/haribote_factory.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/factory.hpp"
#include "tests/game/player/player_stage.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// The player's small stage with the papier-mâché list, run as the boss stage runs it: after the
// player, every element of the list updates, the figures are spawned, and while the list holds
// anything the first figure's pulse tosses a minion and finished minions are reaped. The player
// stands on its ground around x -64, far from where the figures hang.
class HariboteStage : public PlayerStage {
public:
    static constexpr std::uint32_t kSeed = 4321;

    HariboteStage()
        : PlayerStage() {
        // No model files here: keep the failed models cached so each clip change does not load
        // (and report) them again.
        graphics.animations->Acquire("Boss");
        graphics.animations->Acquire("Enemy");
        Karst::Random::SeedRandomNumbers(kSeed);
        storage->CreateHariboteList();
    }

    void UpdateFamiliesAfterPlayer() override {
        storage->haribote->list.UpdateEach();
        storage->SpawnHariboteBosses();
        if (!storage->haribote->list.IsEmpty()) {
            storage->SpawnHariboteEnemy();
            storage->ReapHaribote();
        }
    }

    /// The figures in the list, in list order.
    std::vector<HariboteBoss*> Bosses() const { return Of<HariboteBoss>(); }
    /// The minions in the list, in list order.
    std::vector<HariboteEnemy*> Minions() const { return Of<HariboteEnemy>(); }
    /// Whether `minion` is still in the list (by address only: a reaped one is gone).
    bool Holds(const HariboteEnemy* minion) const {
        for (const HariboteEnemy* held : Minions()) {
            if (held == minion) {
                return true;
            }
        }
        return false;
    }

    /// A minion tossed from `at` instead of its entry point, made and appended as the list
    /// work makes them.
    HariboteEnemy& TossMinionFrom(const glm::vec3& at) {
        std::unique_ptr<HariboteBase> made =
            EnsureFactory<HariboteFactory>().Create(HariboteFactory::kEnemyName);
        made->PlaceAtEntry();
        made->position = at;
        made->Init();
        auto& minion = static_cast<HariboteEnemy&>(*made);
        storage->haribote->list.Append(std::move(made));
        return minion;
    }

    /// A weightless sensor of `kind` on the default filter (as the player's body and the items'
    /// attacking bodies are) around `centre`; it meets a minion there from the next step on.
    Tumble::Physics::Module::MaterialBody& AddToucher(b2Vec2 centre, std::int32_t kind) {
        auto& toucher = touchers.emplace_back(std::make_unique<Tumble::Physics::Module::MaterialBody>());
        Tumble::Physics::BuildBoxBody(*toucher, centre, b2Vec2(12.0f, 12.0f),
                                      Tumble::Physics::FixtureMaterial{},
                                      Tumble::Physics::BodyFlags{true, false});
        toucher->GetFixture(0)->fixture->SetSensor(true);
        toucher->SetKind(kind);
        return *toucher;
    }

    /// The requests of effect `type` made so far, oldest first.
    std::vector<EffectRequest> RequestsOf(std::int32_t type) const {
        std::vector<EffectRequest> made;
        for (const auto& effect : EffectManager::Instance()->Effects()) {
            if (effect->Request().type == type) {
                made.push_back(effect->Request());
            }
        }
        return made;
    }

    /// Runs `frames` frames and returns those (counted from 1) in which `count` grew.
    template <typename Count>
    std::vector<int> FramesWhereGrows(int frames, Count count) {
        std::vector<int> grew;
        std::size_t before = count();
        for (int frame = 1; frame <= frames; ++frame) {
            Frame();
            const std::size_t now = count();
            if (now > before) {
                grew.push_back(frame);
            }
            before = now;
        }
        return grew;
    }

private:
    template <typename T>
    std::vector<T*> Of() const {
        std::vector<T*> found;
        for (HariboteBase* element : storage->haribote->list) {
            if (auto* wanted = dynamic_cast<T*>(element)) {
                found.push_back(wanted);
            }
        }
        return found;
    }

    std::list<std::unique_ptr<Tumble::Physics::Module::MaterialBody>> touchers;
};
