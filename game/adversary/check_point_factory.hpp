#pragma once

#include "game/adversary/check_point.hpp"
#include "game/element/factory.hpp"

// The checkpoint's one prototype, "CheckPoint"; every row of a stage's checkpoint file makes a
// clone of it. Checkpoints have no states.
class CheckPointFactory final : public Factory<CheckPoint> {
public:
    static constexpr const char* kPrototypeName = "CheckPoint";

    CheckPointFactory() = default;

    /// Keeps the checkpoint's prototype.
    void Register() { AddPrototype(kPrototypeName, std::make_unique<CheckPoint>()); }
};
