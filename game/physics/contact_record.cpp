/*
 * Keeps a fixture's contact counts per kind and finds the record behind a fixture.
 */
#include "game/physics/contact_record.hpp"

#include <box2d/b2_fixture.h>

namespace Tumble::Physics {

void ContactRecord::CountTouch(std::int32_t otherKind) {
    // A kind not yet in the map starts at 0, so its first touch gives 1.
    ++touching[otherKind];
}

bool ContactRecord::DropTouch(std::int32_t otherKind) {
    const auto entry = touching.find(otherKind);
    if (entry == touching.end()) {
        return false;
    }
    // Two touches drop to one and the entry stays; the next drop erases it.
    if (--entry->second <= 0) {
        touching.erase(entry);
    }
    return true;
}

std::int32_t ContactRecord::GetTouchingKinds() const {
    std::int32_t kinds = 0;
    for (const auto& [otherKind, count] : touching) {
        if (count != 0) {
            // Touching kinds 4 and 32 gives 36.
            kinds |= otherKind;
        }
    }
    return kinds;
}

ContactRecord* RecordOf(b2Fixture* fixture) {
    if (fixture == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<ContactRecord*>(fixture->GetUserData().pointer);
}

} // namespace Tumble::Physics
