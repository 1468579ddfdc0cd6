/*
 * Ties a Box2D body and its fixtures to the game's own records through user data pointers. Create
 * stores the Body's address in the b2Body, AddFixture stores each record's address in its
 * b2Fixture, and BodyOf reads the former back. Those pointers must be cut or redirected before a
 * Body or record goes away, which is the work of Destroy, Orphan and TakeOver. The b2World is held
 * by plain pointer and must outlive the bodies built in it.
 */
#include "game/physics/body.hpp"

#include "game/physics/collision_filter_table.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>

namespace Tumble::Physics::Module {

// Copies nothing: the user data of a b2Body can name only one Body, so a copy needs its own
// Create.
Body::Body(const Body& /*other*/) {}

Body::~Body() {
    Destroy();
}

BodyFixture* Body::GetFixture(std::size_t index) const {
    return index < fixtures.size() ? fixtures[index].get() : nullptr;
}

// Refuses when a body is already held, so Destroy must come first to rebuild. The world now holds
// this object's address, so the Body must stay where it is in memory unless TakeOver moves the
// link.
bool Body::Create(b2World& world, const b2BodyDef& definition) {
    if (physicsBody != nullptr) {
        return false;
    }
    b2Body* created = world.CreateBody(&definition);
    if (created == nullptr) {
        std::cerr << "quillowby: a body cannot be created while the physics world steps\n";
        return false;
    }
    created->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    physicsWorld = &world;
    physicsBody = created;
    fixtures.clear();
    return true;
}

// Takes ownership even when it refuses: a holder that is not added is deleted with its shape. The
// filter is not set here, so a fixture added after ApplyFilter starts with Box2D's default one.
BodyFixture* Body::AddFixture(std::unique_ptr<BodyFixture> holder) {
    if (holder == nullptr || holder->fixture != nullptr) {
        return nullptr;
    }
    if (physicsBody == nullptr || holder->shape == nullptr) {
        std::cerr << "quillowby: a fixture needs a built body and a shape; it was dropped\n";
        return nullptr;
    }
    b2FixtureDef definition;
    definition.shape = holder->shape.get();
    definition.density = holder->material.density;
    definition.restitution = holder->material.restitution;
    definition.friction = holder->material.friction;
    definition.isSensor = false;
    // The record lives inside the heap-allocated holder, so its address stays valid when the
    // fixtures vector grows or is moved.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&holder->record);
    holder->fixture = physicsBody->CreateFixture(&definition);
    if (holder->fixture == nullptr) {
        std::cerr << "quillowby: a fixture cannot be created while the physics world steps\n";
        return nullptr;
    }
    // An owner from the start: whoever reads a contact's other fixture finds its body even
    // when that body's element never gave it a kind (the ground anchor, for one).
    holder->record.owner = this;
    fixtures.push_back(std::move(holder));
    return fixtures.back().get();
}

void Body::Destroy() {
    if (physicsBody == nullptr) {
        Orphan();
        return;
    }
    if (physicsWorld->IsLocked()) {
        // Box2D refuses to remove a body inside a step. Cutting every link to our records keeps
        // the listener away from them; the body stays in the world as a ghost.
        std::cerr << "quillowby: a body was destroyed while the physics world stepped; it stays as a ghost\n";
        Orphan();
        return;
    }
    // Must run while the world pointer and the fixture list are still there, since it uses both to
    // find the references.
    ForgetAsLastOther();
    // From here on BodyOf gives null for this body, also in the end-contact callbacks that
    // DestroyBody triggers.
    physicsBody->GetUserData().pointer = 0;
    // Removing the body ends its contacts through the listener while our records still
    // exist, so the fixtures it touched stop counting it.
    physicsWorld->DestroyBody(physicsBody);
    physicsBody = nullptr;
    physicsWorld = nullptr;
    fixtures.clear();
}

void Body::SetKind(std::int32_t kind) {
    for (const auto& holder : fixtures) {
        if (holder->record.owner == nullptr) {
            holder->record.owner = this;
        }
        if (holder->record.kind != kind) {
            // Must come before the record takes the new kind, because the old one is read from it
            // to find the touches to move. Going from kind 1 to 4, a touching fixture drops one
            // touch of 1 and counts one of 4.
            MoveTouchesToKind(*holder, kind);
            holder->record.kind = kind;
        }
    }
}

// An unknown entry changes no fixture. Only fixtures already added are reached, so call it after
// the body is fully built.
bool Body::ApplyFilter(std::int32_t entry) {
    const std::optional<b2Filter> filter = CollisionFilterOf(entry);
    if (!filter) {
        std::cerr << "quillowby: collision filter entry " << entry
                  << " does not exist (0 to 15); the filter stays as it was\n";
        return false;
    }
    for (const auto& holder : fixtures) {
        holder->fixture->SetFilterData(*filter);
    }
    return true;
}

// Merges the fixtures' bit masks: 2 on one and 4 on another give 6, and a body without fixtures
// gives 0.
std::int32_t Body::GetTouchingKinds() const {
    std::int32_t kinds = 0;
    for (const auto& holder : fixtures) {
        kinds |= holder->GetTouchingKinds();
    }
    return kinds;
}

// Moves the b2Body over without removing it from the world, so its contacts and the touch counts
// in the records survive. It refuses itself, an empty source and a target that already has a body.
// The fixtures' user data needs no change, as the records keep their addresses; only the body's
// pointer and each record's owner do.
bool Body::TakeOver(Body& source) {
    if (&source == this || physicsBody != nullptr || source.physicsBody == nullptr) {
        return false;
    }
    physicsWorld = std::exchange(source.physicsWorld, nullptr);
    physicsBody = std::exchange(source.physicsBody, nullptr);
    fixtures = std::move(source.fixtures);
    source.fixtures.clear();
    physicsBody->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    for (const auto& holder : fixtures) {
        holder->record.owner = this;
    }
    return true;
}

void Body::Orphan() {
    if (physicsBody != nullptr) {
        physicsBody->GetUserData().pointer = 0;
        for (b2Fixture* fixture = physicsBody->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            // Has to happen before fixtures.clear() frees the records these pointers lead to.
            fixture->GetUserData().pointer = 0;
        }
    }
    physicsBody = nullptr;
    physicsWorld = nullptr;
    fixtures.clear();
}

void Body::MoveTouchesToKind(const BodyFixture& holder, std::int32_t kind) const {
    if (physicsBody == nullptr) {
        return;
    }
    // The fixtures touching this one counted it under its old kind; their end events will
    // look for the new one.
    for (b2ContactEdge* edge = physicsBody->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        const bool isA = contact->GetFixtureA() == holder.fixture;
        // The list holds the contacts of all the body's fixtures, including pairs whose bounding
        // boxes merely overlap, so both other fixtures' contacts and those not touching are passed
        // over.
        if (!contact->IsTouching() || (!isA && contact->GetFixtureB() != holder.fixture)) {
            continue;
        }
        ContactRecord* other = RecordOf(isA ? contact->GetFixtureB() : contact->GetFixtureA());
        // The new kind is counted only if a touch of the old one was dropped, which keeps the
        // other record's total unchanged.
        if (other != nullptr && other->DropTouch(holder.record.kind)) {
            other->CountTouch(kind);
        }
    }
}

// Walks every fixture in the world and clears each lastOther that points at one of ours, since
// DestroyBody frees those fixtures and the pointers would dangle.
void Body::ForgetAsLastOther() const {
    const auto isOurs = [this](const b2Fixture* fixture) {
        return std::any_of(fixtures.begin(), fixtures.end(),
                           [fixture](const auto& holder) { return holder->fixture == fixture; });
    };
    for (b2Body* other = physicsWorld->GetBodyList(); other != nullptr; other = other->GetNext()) {
        for (b2Fixture* fixture = other->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            ContactRecord* record = RecordOf(fixture);
            if (record != nullptr && record->lastOther != nullptr && isOurs(record->lastOther)) {
                record->lastOther = nullptr;
            }
        }
    }
}

// Null also comes back for a body whose link was cut by Destroy or Orphan. Any other value is
// taken to be a Body, so code that creates a b2Body directly in such a world must not store
// something else there.
Body* BodyOf(b2Body* body) {
    if (body == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Body*>(body->GetUserData().pointer);
}

} // namespace Tumble::Physics::Module
