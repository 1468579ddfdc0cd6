#pragma once

#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/fixture_material.hpp"
#include "game/physics/world_base.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

// Small helpers that put simple bodies into a test's physics world.
namespace PhysicsTest {

using Tumble::Physics::BodyFlags;
using Tumble::Physics::FixtureMaterial;
using Tumble::Physics::Module::Body;

inline constexpr float kFrameRate = 30.0f;
inline constexpr FixtureMaterial kSolid{1.0f, 0.0f, 0.5f};
inline constexpr FixtureMaterial kFixed{0.0f, 0.0f, 0.5f};
inline constexpr BodyFlags kUpright{true, false};

/// Runs the stage's per-frame step `frames` times.
inline void StepFrames(Tumble::Physics::World::Base& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        world.Step(kFrameRate);
    }
}

/// A dynamic box that gravity leaves where it is put, so overlaps last.
inline void BuildHoveringBox(Body& body, b2Vec2 position, float halfSize = 0.5f) {
    if (Tumble::Physics::BuildBoxBody(body, position, b2Vec2(halfSize, halfSize), kSolid, kUpright)) {
        body.GetBody()->SetGravityScale(0.0f);
    }
}

/// Moves a body far away from everything else.
inline void SendAway(Body& body) {
    body.GetBody()->SetTransform(b2Vec2(1000.0f, 1000.0f), 0.0f);
}

/// The first fixture's Box2D fixture.
inline b2Fixture& FirstFixture(const Body& body) {
    return *body.GetFixture(0)->fixture;
}

} // namespace PhysicsTest
