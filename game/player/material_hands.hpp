#pragma once

#include <array>

// What the player's hands reach: the stage's materials, which sit above the player. The stage
// hands the player this when it makes its materials; without it the player carries nothing.
class MaterialHands {
public:
    virtual ~MaterialHands() = default;

    /// Takes hold of the first material, in the stage's order, that may be picked up and whose
    /// centre lies in `area` (left, bottom, right, top; edges included). False when none does.
    virtual bool PickUpWithin(const std::array<float, 4>& area) = 0;
    /// Lets go of every carried material.
    virtual void DropAll() = 0;
    /// Whether a material is in the player's hands.
    virtual bool IsCarrying() const = 0;

protected:
    MaterialHands() = default;
};
