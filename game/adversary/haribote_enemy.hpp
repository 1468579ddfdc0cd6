#pragma once

#include "game/adversary/haribote_base.hpp"
#include "game/element/element_state_machine.hpp"

#include <memory>

// A minion tossed by the papier-mâché figures: it arcs up from high over the arena and falls
// through the scene. It carries the minion kind, which the player's own logic takes damage
// from; the minion bursts (vanishes with an effect) when it meets the player, but
// keeps falling, and it leaves play only once it has fallen well below the player.
class HariboteEnemy final : public HariboteBase {
public:
    /// Where minions are tossed from.
    static constexpr float kEntryX = 18.0f;
    static constexpr float kEntryY = 200.0f;
    /// Its upward speed when tossed.
    static constexpr float kTossSpeedY = 10.0f;
    /// Its sideways speed when tossed is a whole number from kTossSlowestX to kTossSlowestX + 7.
    static constexpr float kTossSlowestX = -6.0f;
    /// It is finished once it is this far below the player.
    static constexpr float kFallBelowPlayer = 30.0f;

    /// Everything zero: no body, no state machine (the factory's prototype).
    HariboteEnemy() = default;
    /// Copies the place and the flags; the body, the model and the state machine are made by Init.
    HariboteEnemy(const HariboteEnemy& other) : HariboteBase(other) {}
    ~HariboteEnemy() override;

    /// The enemy model, a light sensor body of the minion kind and filter, tossed upwards with a
    /// random sideways speed, Wait, the draw list.
    void Init() override;
    /// Runs the state, bursts while the player touches it, marks itself finished once
    /// it is far enough below the player, and follows the model.
    void Update() override;
    /// A new minion with this one's place; the caller owns it.
    std::unique_ptr<HariboteBase> Clone() const override;
    /// High over the arena, at depth 0.
    void PlaceAtEntry() override;

    std::unique_ptr<CElementStateMachine<HariboteEnemy>> stateMachine;

private:
    void BuildBody();
};
