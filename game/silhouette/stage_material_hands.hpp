#pragma once

#include "game/player/material_hands.hpp"

// The player's hands on the running stage's materials: which one may be picked up, and letting
// go of what is carried.
class StageMaterialHands final : public MaterialHands {
public:
    /// The first live material that is resting on the player's level or snapped onto a partner,
    /// is not itself a partner, lies in `area` and (on the boss stage) is no stick.
    bool PickUpWithin(const std::array<float, 4>& area) override;
    /// Clears the hold of every carried material.
    void DropAll() override;
    /// Whether a material is being carried.
    bool IsCarrying() const override;
};
