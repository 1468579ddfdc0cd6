#pragma once

#include "game/adversary/break_object.hpp"
#include "game/element/factory.hpp"

// The breakable object's one prototype, "BreakObject"; the boss's drops are clones of it.
// Breakable objects have no states.
class BreakObjectFactory final : public Factory<BreakObject> {
public:
    static constexpr const char* kPrototypeName = "BreakObject";

    BreakObjectFactory() = default;

    /// Keeps the breakable object's prototype.
    void Register() { AddPrototype(kPrototypeName, std::make_unique<BreakObject>()); }
};
