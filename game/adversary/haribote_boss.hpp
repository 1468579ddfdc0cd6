#pragma once

#include "game/adversary/haribote_base.hpp"
#include "game/element/element_state_machine.hpp"

#include <cstdint>
#include <memory>

// One of the four papier-mâché figures that appear high above the arena once the boss has
// flown away. It never moves and hurts nothing itself: while attacking it pulses, and the
// stage's list work tosses a minion on the first figure's pulse. The figures share their state
// objects (HariboteBossStateStorage), so all four advance one counter per state together.
class HariboteBoss final : public HariboteBase {
public:
    /// Where the figures enter: high over the arena's middle (z follows the player).
    static constexpr float kEntryX = 18.0f;
    static constexpr float kEntryY = 200.0f;

    /// Everything zero: no body, no state machine (the factory's prototype).
    HariboteBoss() = default;
    /// Copies the place and the flags; the body, the model and the state machine are made by Init.
    HariboteBoss(const HariboteBoss& other) : HariboteBase(other) {}
    ~HariboteBoss() override;

    /// The boss's model, a static box body on the default filter, Wait, the draw list.
    void Init() override;
    /// Runs the state and keeps the figure, and the focus, at the player's depth.
    void Update() override;
    /// A new figure with this one's place; the caller owns it.
    std::unique_ptr<HariboteBase> Clone() const override;
    /// High over the arena, at the player's depth.
    void PlaceAtEntry() override;

    /// Changes to the state at `index` of the figures' storage; nothing for an index it lacks.
    void ChangeState(std::int32_t index);

    std::unique_ptr<CElementStateMachine<HariboteBoss>> stateMachine;
};
