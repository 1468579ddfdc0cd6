#pragma once

#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/physics/animation_drawable_body.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

class CElementStorage;

// The adversary of the boss stage. It comes down into the arena, waits, sweeps from side to side
// dropping breakable objects and now and then a triangle the player can use, and only items hurt
// it: the second hit breaks it, and once the stage has raised its backdrop it floats up and away,
// which brings on the papier-mâché boss. It never hurts the player itself: its sensor carries the
// boss kind and its drops the enemy kind, and the player's own logic reacts to those. Every boss
// shares one set of state objects (BossStateStorage), so the hits are counted for all together.
class Boss final : public C3DElementBase {
public:
    /// Where every boss appears: high above the arena's centre, which is also its sweep's centre.
    static constexpr glm::vec3 kArenaEntry{18.0f, 70.0f, 0.0f};
    /// Breakable objects dropped before each triangle.
    static constexpr std::int32_t kDropsPerTriangle = 5;

    /// No body, no state machine (the factory's prototype).
    Boss() = default;
    /// Copies the places, the flags and the drop count; the body and the model start empty and
    /// the state machine absent, so a clone is made ready by its own Init.
    Boss(const Boss& other);
    /// Leaves the draw list, if it is still in it; the body leaves the world.
    ~Boss() override;
    Boss& operator=(const Boss&) = delete;

    /// Model, the hovering sensor of the boss kind, the descent as the first state, the draw list.
    void Init() override;
    /// Leaves the draw list; the body and the state machine go with the boss.
    void Uninit() override;
    /// Runs the state, cancels gravity, keeps the focus, notes an item's touch and moves the
    /// model to `position` (or leaves play once finished).
    void Update() override;
    /// Draws the model at the body with the focus of the last update.
    void Draw() override;
    /// The model's faces come out opaque or not wherever it stands.
    bool DrawsOnlyOpaque() const override { return body.DrawsOnlyOpaque(); }
    /// A new boss copied from this one; the caller owns it.
    std::unique_ptr<Boss> Clone() const;

    /// Puts the boss and the centre of its sweep at `point`.
    void Place(const glm::vec3& point);
    /// Changes to the state at `index` of the bosses' storage; nothing for an index it lacks.
    void ChangeState(std::int32_t index);
    /// Sets the body's velocity, then copies the body's x and y into `position`. Nothing moves
    /// without a body.
    void Move(glm::vec2 velocity);
    /// Selects clip `clip` of the model, looping, at `timeStep` per frame.
    void PlayClip(std::int32_t clip, float timeStep);
    /// Selects clip `clip` of the model, looping, keeping the time step it had.
    void PlayClip(std::int32_t clip);
    /// One drop below the boss: a breakable object while fewer than `dropsPerTriangle` have
    /// fallen since the last triangle, otherwise a triangle on the player's level.
    void Drop();
    /// Asks the effect manager (when there is one) for the hit effect at `position`.
    void RequestHitEffect() const;

    /// The model and the physics body.
    Tumble::DirectX::Animation::DrawableBody body;
    /// The centre of the side-to-side sweep; never changes after placing.
    glm::vec3 homePosition{0.0f};
    /// Where the boss is: placed, then read back from the body by the states.
    glm::vec3 position{0.0f};
    /// Set while an item touches the body; cleared when the boss comes out of Damage.
    bool touchedItem = false;
    /// Set at the end of its departure; the boss pass then takes it out of play and deletes it.
    bool removeFlag = false;
    std::unique_ptr<CElementStateMachine<Boss>> stateMachine;
    std::int32_t dropsPerTriangle = kDropsPerTriangle;
    /// Drops since the last triangle.
    std::int32_t dropCount = 0;
    /// The depth the model is focused at, as of the last update.
    float focusDepth = 0.0f;

private:
    void BuildBody();
    void DropBreakObjectBelow() const;
    void DropTriangleBelow() const;
};

/// The boss stage's pass over its bosses: Update of every boss, the second boss's arrival once
/// the boss trigger is set, then the finished bosses are taken out of play and deleted. Nothing
/// while the stage keeps no bosses.
void RunBossPass(CElementStorage& storage);

/// The hits the stage's bosses have taken together so far (their damage state counts them for
/// all); 0 while no boss was ever made.
std::int32_t BossHitsSoFar();
