/*
 * Runs the Box2D world and translates its callbacks into per-fixture contact records and a list of
 * contact points. Step empties the list and calls Box2D, which calls back into BeginContact,
 * EndContact and PreSolve before it returns; all three find the two records through RecordsOf.
 * Begin and end must accept the same pairs, or the touch counts drift. On destruction the anchor
 * goes first, then the owners of remaining bodies are cut loose, and only then is the Box2D world
 * deleted.
 */
#include "game/physics/world_base.hpp"

#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/contact_record.hpp"
#include "game/physics/shape_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <optional>

namespace Tumble::Physics::World {

namespace {

const b2Vec2 kGravity(0.0f, -10.0f);
constexpr int32 kVelocityIterations = 10;
constexpr int32 kPositionIterations = 8;

constexpr float kGroundAnchorRadius = 0.001f;
constexpr FixtureMaterial kGroundAnchorMaterial{0.0f, 0.5f, 0.8f};
constexpr BodyFlags kGroundAnchorFlags{true, true};

// The two records of a contact between different bodies, or none when a fixture carries no
// record or both belong to one body (such a pair is never counted).
struct RecordPair {
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
    ContactRecord& recordA;
    ContactRecord& recordB;
};

std::optional<RecordPair> RecordsOf(b2Contact& contact) {
    b2Fixture* fixtureA = contact.GetFixtureA();
    b2Fixture* fixtureB = contact.GetFixtureB();
    ContactRecord* recordA = RecordOf(fixtureA);
    ContactRecord* recordB = RecordOf(fixtureB);
    if (recordA == nullptr || recordB == nullptr || fixtureA->GetBody() == fixtureB->GetBody()) {
        return std::nullopt;
    }
    return RecordPair{fixtureA, fixtureB, *recordA, *recordB};
}

void RecordPoint(ContactRecord& record, b2Fixture* other, b2Vec2 point) {
    record.lastOther = other;
    record.lastPoint = point;
    record.hasPoint = true;
}

} // namespace

Base::Base()
    : world(std::make_unique<b2World>(kGravity)), groundBody(std::make_unique<Module::Body>()),
      contactPoints(kMaxContactPoints) {
    world->SetAllowSleeping(true);
    world->SetContactListener(this);
    world->SetDestructionListener(&jointListener);
    BuildGroundBody();
}

Base::~Base() {
    groundBody->Destroy();
    ReleaseLeftovers();
    // Reset by hand because world is declared first and would otherwise be destroyed last, after
    // groundBody and jointListener.
    world.reset();
}

b2World* Base::CurrentWorld() {
    const Base* current = Instance();
    return current != nullptr ? current->world.get() : nullptr;
}

void Base::Step(float hz) {
    contactPointCount = 0;
    float timeStep = 1.0f / hz;
    // An hz of 60 gives 1/60 s. Zero gives infinity and a negative rate a negative time; both
    // become 0, with which Box2D refreshes contacts but moves nothing.
    if (!std::isfinite(timeStep) || timeStep < 0.0f) {
        // The form !(hz > 0) also catches NaN. A positive rate so small that its reciprocal
        // overflows is stepped with 0 too, but without a message. The flag limits the message to
        // once per world.
        if (!reportedBadRate && !(hz > 0.0f)) {
            std::cerr << "quillowby: the physics world was stepped at " << hz
                      << " steps per second; it only updates its contacts\n";
            reportedBadRate = true;
        }
        timeStep = 0.0f;
    }
    world->Step(timeStep, kVelocityIterations, kPositionIterations);
    if (timeStep > 0.0f) {
        ++stepCount;
    }
}

void Base::BeginContact(b2Contact* contact) {
    const std::optional<RecordPair> pair = RecordsOf(*contact);
    if (!pair) {
        return;
    }
    pair->recordB.lastOther = pair->fixtureA;
    pair->recordB.CountTouch(pair->recordA.kind);
    pair->recordA.lastOther = pair->fixtureB;
    pair->recordA.CountTouch(pair->recordB.kind);
}

// Box2D also calls this outside Step, when a body with touching fixtures is destroyed; both
// fixtures still exist at that moment.
void Base::EndContact(b2Contact* contact) {
    const std::optional<RecordPair> pair = RecordsOf(*contact);
    if (!pair) {
        return;
    }
    pair->recordA.DropTouch(pair->recordB.kind);
    pair->recordB.DropTouch(pair->recordA.kind);
}

// Box2D makes this call for touching pairs without a sensor, so sensors get touch counts but no
// points.
void Base::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    const b2Manifold* manifold = contact->GetManifold();
    if (manifold->pointCount <= 0) {
        return;
    }
    b2WorldManifold worldManifold;
    contact->GetWorldManifold(&worldManifold);
    b2PointState oldStates[b2_maxManifoldPoints];
    b2PointState newStates[b2_maxManifoldPoints];
    // Compares the two manifolds: newStates[i] says whether point i is new or persists from the
    // previous update. The call fills oldStates as well, which is not read here.
    b2GetPointStates(oldStates, newStates, oldManifold, manifold);

    const std::optional<RecordPair> pair = RecordsOf(*contact);
    for (int32 i = 0; i < manifold->pointCount; ++i) {
        const b2Vec2 point = worldManifold.points[i];
        KeepContactPoint({contact->GetFixtureA(), contact->GetFixtureB(), worldManifold.normal, point,
                          static_cast<std::int32_t>(newStates[i])});
        // Records take every point, also the ones beyond the step's list and a point exactly
        // at the origin: what an element reads must not depend on how busy the step was.
        if (pair) {
            RecordPoint(pair->recordB, pair->fixtureA, point);
            RecordPoint(pair->recordA, pair->fixtureB, point);
        }
    }
}

std::span<const ContactPoint> Base::GetContactPoints() const {
    // The vector keeps its full size, so the count must bound the view; entries past it do not
    // belong to this step.
    return {contactPoints.data(), static_cast<std::size_t>(contactPointCount)};
}

void Base::BuildGroundBody() {
    BuildBodyIn(*world, *groundBody, kGroundAnchorFlags, b2Vec2(0.0f, 0.0f), kGroundAnchorMaterial.density);
    auto holder = std::make_unique<BodyFixture>();
    MakeCircle(*holder, b2Vec2(0.0f, 0.0f), kGroundAnchorRadius, kGroundAnchorMaterial);
    BodyFixture* anchor = groundBody->AddFixture(std::move(holder));
    anchor->fixture->SetSensor(true);
    // A sensor on the default filter would still report everything that passes the origin;
    // an empty mask makes the anchor meet nothing at all.
    b2Filter meetsNothing;
    meetsNothing.maskBits = 0;
    anchor->fixture->SetFilterData(meetsNothing);
}

void Base::ReleaseLeftovers() {
    int leftovers = 0;
    // Orphan must leave the b2Body in the world's list, since GetNext is read from it afterwards.
    // Bodies without an owner are passed over and not counted.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Module::Body* owner = Module::BodyOf(body)) {
            owner->Orphan();
            ++leftovers;
        }
    }
    // Deleting a b2World frees its joints without calling the destruction listener, so they have
    // to be handled here while the list still exists.
    for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        ForgetJoint(*joint);
    }
    if (leftovers > 0) {
        std::cerr << "quillowby: " << leftovers
                  << " bodies were still in the physics world when it was deleted; they were left empty\n";
    }
}

void Base::KeepContactPoint(const ContactPoint& point) {
    if (contactPointCount >= kMaxContactPoints) {
        return;
    }
    contactPoints[static_cast<std::size_t>(contactPointCount)] = point;
    ++contactPointCount;
}

} // namespace Tumble::Physics::World
