#pragma once

#include "game/effect/effect_type.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/placement_rows.hpp"
#include "game/physics/animation_drawable_body.hpp"

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

// The ordinary adversary of stage 1: an animated figure standing in its depth level that idles,
// wanders or bobs by the flags of its placement, faints for a while when the player runs into
// it and dies when an item strikes it, refilling the patient's life. It never hurts the player
// itself: its sensors carry the enemy kind, and the player's own logic reacts to touching that.
// Every enemy shares one prototype and one set of state objects (EnemyStateStorage), so what a
// state object counts is counted for all enemies in that state together.
class Enemy final : public C3DElementBase {
public:
    /// A placed enemy's feet stand this far above its placement row's point.
    static constexpr float kPlacementRaise = 5.0f;

    /// Everything zero: no body, no state machine (the factory's prototype).
    Enemy() = default;
    /// Copies the placement, the flags and the timers; the body and the model start empty and
    /// the state machine absent, so a clone is made ready by its own Init.
    Enemy(const Enemy& other);
    /// Leaves the draw list, if it is still in it; the body leaves the world.
    ~Enemy() override;
    Enemy& operator=(const Enemy&) = delete;

    /// Model, scale, the two sensor fixtures of the enemy kind, Wait as the first state, the
    /// draw list and the depth-of-field shader.
    void Init() override;
    /// Leaves the draw list; the body and the state machine go with the enemy.
    void Uninit() override;
    /// Runs the state, keeps the focus on the player's depth, counts the state's time, notes
    /// what touches the body and moves the model to `position`.
    void Update() override;
    /// Draws the model at the body, focused on the player's depth.
    void Draw() override;
    /// The model's faces come out opaque or not wherever it stands.
    bool DrawsOnlyOpaque() const override { return body.DrawsOnlyOpaque(); }
    /// A new enemy with this one's placement; the caller owns it.
    std::unique_ptr<Enemy> Clone() const;

    /// Takes the place and the two behaviour flags from a character placement row: the row's
    /// point raised by kPlacementRaise, in world units; the row's type and layer are not used.
    void Place(const CharacterPlacementRow& row);
    /// Changes to the state at `index` of the enemies' storage; nothing for an index it lacks.
    void ChangeState(std::int32_t index);
    /// Sets the body's velocity; nothing without a body.
    void SetVelocity(glm::vec2 velocity);
    /// Copies the body's x and y into `position`; z stays. Nothing without a body.
    void ReadBackPosition();
    /// Asks the effect manager (when there is one) for effect `type` at `position`.
    void RequestEffect(EffectType type) const;
    /// Selects clip `clip` of the model and plays it at `timeStep` per frame.
    void PlayClip(std::int32_t clip, float timeStep);

    /// The model and the physics body.
    Tumble::DirectX::Animation::DrawableBody body;
    /// Where the enemy is: placed, then read back from the body by the states.
    glm::vec3 position{0.0f};
    /// From the placement: alternates waiting and wandering.
    bool wanderType = false;
    /// From the placement: bobs up and down.
    bool jumpType = false;
    /// Set while the player touches the body; cleared only when the enemy comes out of a faint.
    bool touchedPlayer = false;
    /// Set once an item touches the body; never cleared.
    bool touchedItem = false;
    /// Set by the death state; the family pass then takes the enemy out of play and deletes it.
    bool removeFlag = false;
    /// Frames to wait, drawn on every entry into Wait.
    std::int32_t waitDuration = 0;
    /// Frames to wander, drawn on every entry into Wander.
    std::int32_t wanderDuration = 0;
    /// Frames since the last entry into Wait or Wander; every update adds one.
    std::int32_t stateTimer = 0;
    /// The depth the model is focused at: the player's, as of the last update.
    float focusDepth = 0.0f;
    std::unique_ptr<CElementStateMachine<Enemy>> stateMachine;

private:
    void BuildBody();
};

/// The enemies' drawing scale: cell 1 of the character-scale table at `path`. 1 when the table is
/// missing, holds fewer than two cells or cell 1 is not a positive number; the fallback is said on
/// stderr unless `fallbackSaid` is already set, and then sets it.
float ReadEnemyScale(const std::filesystem::path& path, bool& fallbackSaid);
