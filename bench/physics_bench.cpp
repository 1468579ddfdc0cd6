// What the physics step of a busy stage costs within the 33.3 ms frame: 300 terrain outline
// pieces spread over five depth levels, 50 moving bodies among them, the contact listener
// counting every contact, stepped as in 1,000 frames of play.

#include "bench_support.hpp"
#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/fixture_material.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/physics/world_base.hpp"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Tumble::Physics::BodyFixture;
using Tumble::Physics::BodyFlags;
using Tumble::Physics::FixtureMaterial;
using Tumble::Physics::Module::Body;
using Tumble::Physics::World::Base;
namespace ContactKind = Tumble::Physics::ContactKind;
namespace FilterEntry = Tumble::Physics::FilterEntry;

constexpr float kFrameRate = 30.0f;
constexpr int kFramesPerRun = 1000;
constexpr int kPieceCount = 300;
constexpr int kMovingBodyCount = 50;
// Every fifth moving body walks like an enemy: pushed again every two seconds.
constexpr int kWalkerEvery = 5;
constexpr int kFramesBetweenPushes = 60;

// The levels a stage shows around the player: one in front, its own, three behind.
constexpr std::array<std::int32_t, 5> kLevels{FilterEntry::kInFrontOfPlayer, FilterEntry::kPlayerLevel,
                                              FilterEntry::kOneLevelBehind, FilterEntry::kTwoLevelsBehind,
                                              FilterEntry::kThreeLevelsBehind};
constexpr int kPiecesPerLevel = kPieceCount / static_cast<int>(kLevels.size());
constexpr int kBodiesPerLevel = kMovingBodyCount / static_cast<int>(kLevels.size());
// Pieces as wide as their spacing: each level is one long stretch of ground.
constexpr float kPieceSpacing = 10.0f;

// A platform outline of five segments, about as many as a terrain piece's export has.
const std::array<b2Vec2, 5> kPlatformOutline{b2Vec2(-5.0f, 0.0f), b2Vec2(5.0f, 0.0f), b2Vec2(5.0f, -1.0f),
                                             b2Vec2(0.0f, -1.5f), b2Vec2(-5.0f, -1.0f)};

constexpr FixtureMaterial kMaterial{1.0f, 0.1f, 0.6f};
constexpr BodyFlags kPieceFlags{true, true};
constexpr BodyFlags kObjectFlags{false, true};
constexpr BodyFlags kWalkerFlags{true, false};

struct Stage {
    std::unique_ptr<Base> world = std::make_unique<Base>();
    std::vector<std::unique_ptr<Body>> pieces;
    std::vector<std::unique_ptr<Body>> moving;
};

// A static piece as the outline loader builds it: a small core circle, then a closed chain.
void AddPiece(Stage& stage, b2Vec2 position, std::int32_t level) {
    auto piece = std::make_unique<Body>();
    Tumble::Physics::BuildCircleBody(*piece, position, 0.01f, Tumble::Physics::kLayerMaterial, kPieceFlags);
    for (std::size_t i = 0; i < kPlatformOutline.size(); ++i) {
        auto edge = std::make_unique<BodyFixture>();
        Tumble::Physics::MakeEdge(*edge, kPlatformOutline[i],
                                  kPlatformOutline[(i + 1) % kPlatformOutline.size()], b2Vec2(0.0f, 0.0f),
                                  Tumble::Physics::kLayerMaterial);
        piece->AddFixture(std::move(edge));
    }
    piece->SetKind(ContactKind::kGround);
    piece->ApplyFilter(level);
    stage.pieces.push_back(std::move(piece));
}

void AddMovingBody(Stage& stage, int index) {
    // Ten neighbours per level, close enough to bump into each other.
    const std::size_t levelIndex = static_cast<std::size_t>(index / kBodiesPerLevel) % kLevels.size();
    const float x = 1.5f * static_cast<float>(index);
    const b2Vec2 position(x, 8.0f + 2.0f * static_cast<float>(index % 4));
    const bool walker = index % kWalkerEvery == 0;
    const BodyFlags flags = walker ? kWalkerFlags : kObjectFlags;
    auto body = std::make_unique<Body>();
    if (index % 2 == 0) {
        Tumble::Physics::BuildBoxBody(*body, position, b2Vec2(0.6f, 0.6f), kMaterial, flags);
    } else {
        Tumble::Physics::BuildCircleBody(*body, position, 0.5f, kMaterial, flags);
    }
    body->SetKind(walker ? ContactKind::kEnemy : ContactKind::kGround);
    body->ApplyFilter(kLevels[levelIndex]);
    stage.moving.push_back(std::move(body));
}

Stage BuildStage() {
    Stage stage;
    for (int i = 0; i < kPieceCount; ++i) {
        const std::int32_t level = kLevels[static_cast<std::size_t>(i / kPiecesPerLevel)];
        const int column = i % kPiecesPerLevel;
        AddPiece(stage, b2Vec2(kPieceSpacing * static_cast<float>(column), 0.0f), level);
    }
    for (int i = 0; i < kMovingBodyCount; ++i) {
        AddMovingBody(stage, i);
    }
    return stage;
}

void PushWalkers(Stage& stage, int frame) {
    const float direction = (frame / kFramesBetweenPushes) % 2 == 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < stage.moving.size(); i += kWalkerEvery) {
        b2Body* walker = stage.moving[i]->GetBody();
        walker->SetLinearVelocity(b2Vec2(3.0f * direction, walker->GetLinearVelocity().y + 4.0f));
    }
}

void PhysicsStepOfABusyStage(benchmark::State& state) {
    double stepMilliseconds = 0.0;
    double stepCpuMilliseconds = 0.0;
    std::int64_t steps = 0;
    std::int64_t contactPoints = 0;
    for (auto _ : state) {
        Stage stage = BuildStage();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        for (int frame = 0; frame < kFramesPerRun; ++frame) {
            if (frame % kFramesBetweenPushes == 0) {
                PushWalkers(stage, frame);
            }
            stage.world->Step(kFrameRate);
            contactPoints += stage.world->GetContactPointCount();
        }
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        stepCpuMilliseconds += CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        benchmark::DoNotOptimize(stage.moving.front()->GetBody()->GetPosition());
        state.SetIterationTime(elapsed / 1000.0);
        stepMilliseconds += elapsed;
        steps += kFramesPerRun;
        // The stage deletes its elements before its world.
        stage.moving.clear();
        stage.pieces.clear();
    }
    const double perStep = stepMilliseconds / static_cast<double>(steps);
    state.counters["ms_per_step"] = perStep;
    state.counters["share_of_frame_budget"] = perStep / kFrameBudgetMilliseconds;
    state.counters["cpu_ms_per_step"] = stepCpuMilliseconds / static_cast<double>(steps);
    state.counters["contact_points_per_step"] =
        static_cast<double>(contactPoints) / static_cast<double>(steps);
}
BENCHMARK(PhysicsStepOfABusyStage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace
