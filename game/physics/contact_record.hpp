#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <map>

class b2Fixture;

namespace Tumble::Physics::Module {
class Body;
}

// What one fixture is and what it touches. Every fixture the game makes carries one (its
// user data points to it); the world's contact listener keeps it up to date, and elements
// learn about their collisions only by reading it.
namespace Tumble::Physics {

struct ContactRecord final {
    /// Counts one more contact with a fixture of that kind.
    void CountTouch(std::int32_t otherKind);
    /// Counts one contact less; the entry goes when its count reaches 0. False (and nothing
    /// changes) when there is no entry for that kind.
    bool DropTouch(std::int32_t otherKind);
    /// The OR of every kind this fixture touches now; 0 when it touches nothing.
    std::int32_t GetTouchingKinds() const;

    /// What this fixture is (`ContactKind` bits); 0 until its element sets it.
    std::int32_t kind = 0;
    /// The body the fixture belongs to; set when the fixture is added to it.
    Module::Body* owner = nullptr;
    /// The other fixture of the latest contact event; cleared when that fixture's body is destroyed.
    b2Fixture* lastOther = nullptr;
    /// The latest world contact point reported for this fixture, valid once `hasPoint` is set.
    b2Vec2 lastPoint{0.0f, 0.0f};
    bool hasPoint = false;
    /// Contact count per kind of the fixtures touching this one; only positive counts are kept.
    std::map<std::int32_t, std::int32_t> touching;
};

/// The record a fixture's user data points to; null for a fixture made without one.
ContactRecord* RecordOf(b2Fixture* fixture);

} // namespace Tumble::Physics
