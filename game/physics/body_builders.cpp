/*
 * Builds an element's Box2D body, alone or with its first fixture. The three shape functions share
 * one path: a shape builder fills a new holder, the body is created at the given position, and the
 * holder is added as its fixture. Whether the body is dynamic or static follows from the density
 * passed along, so the holder must be filled before the body is made. A body that already has a
 * Box2D body is refused at the start of each shape function and again just before creation.
 */
#include "game/physics/body_builders.hpp"

#include "game/physics/body.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/physics/world_base.hpp"

#include <box2d/b2_body.h>

#include <iostream>
#include <memory>
#include <utility>

namespace Tumble::Physics {

namespace {

// Builds the body, then adds the holder's fixture; a holder without a shape builds nothing.
bool BuildWithFixture(Module::Body& body, std::unique_ptr<BodyFixture> holder, b2Vec2 position,
                      BodyFlags flags) {
    if (holder->shape == nullptr) {
        return false;
    }
    // Read before the holder is moved into the body, because the body's type must be known when it
    // is created.
    const float density = holder->material.density;
    if (!BuildBody(body, flags, position, density)) {
        return false;
    }
    if (body.AddFixture(std::move(holder)) == nullptr) {
        // The body exists by now. Left without its fixture, it would make GetBody non-null and
        // every later build would be refused.
        body.Destroy();
        return false;
    }
    return true;
}

} // namespace

bool BuildBody(Module::Body& body, BodyFlags flags, b2Vec2 position, float density) {
    b2World* world = World::Base::CurrentWorld();
    if (world == nullptr) {
        // An already built body is refused without the message, just as it would be with a world
        // running.
        if (body.GetBody() == nullptr) {
            std::cerr << "quillowby: a body was built with no physics world running\n";
        }
        return false;
    }
    return BuildBodyIn(*world, body, flags, position, density);
}

bool BuildBodyIn(b2World& world, Module::Body& body, BodyFlags flags, b2Vec2 position, float density) {
    if (body.GetBody() != nullptr) {
        return false;
    }
    // IsValid also rejects infinite coordinates, not just NaN.
    if (!position.IsValid()) {
        std::cerr << "quillowby: a body was placed at a position that is not a number\n";
        return false;
    }
    b2BodyDef definition;
    // A density of 0.5 gives a dynamic body; 0, a negative value or NaN fails the comparison and
    // gives a static one.
    definition.type = density > 0.0f ? b2_dynamicBody : b2_staticBody;
    definition.position = position;
    definition.angle = 0.0f;
    definition.linearVelocity.SetZero();
    definition.angularVelocity = 0.0f;
    definition.linearDamping = 0.0f;
    definition.angularDamping = 0.0f;
    definition.fixedRotation = flags.fixedRotation;
    definition.allowSleep = flags.allowSleep;
    definition.awake = true;
    definition.enabled = true;
    definition.bullet = false;
    definition.gravityScale = 1.0f;
    return body.Create(world, definition);
}

bool BuildBoxBody(Module::Body& body, b2Vec2 position, b2Vec2 halfSize, FixtureMaterial material,
                  BodyFlags flags) {
    if (body.GetBody() != nullptr) {
        return false;
    }
    auto holder = std::make_unique<BodyFixture>();
    // The result is not tested here; BuildWithFixture looks at the holder's shape instead.
    MakeBox(*holder, b2Vec2(0.0f, 0.0f), halfSize, material);
    return BuildWithFixture(body, std::move(holder), position, flags);
}

bool BuildTriangleBody(Module::Body& body, b2Vec2 position, const std::array<b2Vec2, 3>& points,
                       FixtureMaterial material, BodyFlags flags) {
    if (body.GetBody() != nullptr) {
        return false;
    }
    auto holder = std::make_unique<BodyFixture>();
    MakeTriangle(*holder, points, b2Vec2(0.0f, 0.0f), material);
    return BuildWithFixture(body, std::move(holder), position, flags);
}

bool BuildCircleBody(Module::Body& body, b2Vec2 position, float radius, FixtureMaterial material,
                     BodyFlags flags) {
    if (body.GetBody() != nullptr) {
        return false;
    }
    auto holder = std::make_unique<BodyFixture>();
    MakeCircle(*holder, b2Vec2(0.0f, 0.0f), radius, material);
    return BuildWithFixture(body, std::move(holder), position, flags);
}

} // namespace Tumble::Physics
