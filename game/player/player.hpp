#pragma once

#include "game/effect/effect_type.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/physics/animation_drawable_body.hpp"
#include "game/player/material_hands.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

// The character the player controls: an animated model on a Box2D body whose velocity the
// states set every frame. Fifteen shared states drive it (CPlayerStateStorage); it spawns at the
// stage's start point (or the developer's logged place), respawns at the last checkpoint after a
// fall, steps between depth levels through the layer-effect manager, and writes its position to
// the developer log when the stage ends.

/// Where the player is and what it asked for this frame; read by the states, the camera,
/// the layers and the materials.
struct PlayerParameter {
    virtual ~PlayerParameter() = default;
    /// The model's last drawn position; the spawn position before Init.
    glm::vec3 position{0.0f};
    /// 1 while the model faces left, 0 while it faces right.
    std::int32_t facingLeft = 0;
    std::int32_t stateIndex = 0;
    std::int32_t depthLevel = 0;
    /// Direction of the last level change: 1 backward, 2 forward.
    std::int32_t moveDirection = 0;
    /// Set in a frame in which the player asked for a level change, granted or not.
    std::uint8_t layerMoveRequested = 0;
    /// Set by the bike to make the player ride.
    std::uint8_t rideRequest = 0;
    /// Set by the jump stool.
    std::uint8_t highJumpRequest = 0;
    /// Set from getting up after a hit until the blink ends.
    std::uint8_t invincible = 0;
};

/// The vertical motion the airborne states impose on the body.
struct PlayerMovementParameters {
    virtual ~PlayerMovementParameters() = default;
    float unusedLead = 0.0f;
    float verticalSpeed = 0.0f;
    float unusedMiddle = 0.0f;
    /// Added to verticalSpeed each frame; itself grows by the gravity parameter each frame.
    float verticalStep = 0.0f;
};

/// The area searched for a material to pick up.
struct PlayerHoldParameters {
    virtual ~PlayerHoldParameters() = default;
    /// Left, bottom, right, top (y grows upwards).
    std::array<float, 4> holdRect{};
    glm::vec2 holdCentre{0.0f};
    glm::vec2 holdSize{0.0f};
};

class CPlayer final : public C3DElementBase {
public:
    /// Fixture indices of the player's body.
    static constexpr std::size_t kLowerBodyFixture = 1;
    static constexpr std::size_t kGroundSensorFixture = 5;
    static constexpr std::size_t kDamageSensorFixture = 6;
    /// Below this height the player, or a bike carrying it, has fallen out of the stage.
    static constexpr float kFallOutHeight = -50.0f;

    /// Everything zero except the hold size (14 × 14).
    CPlayer();
    /// Leaves the draw list and the layer-effect manager, if it is still in them.
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    /// The stage's start point, replaced by the logged place when the developer log asks for it;
    /// state index 0. Runs before Init and at the start of every respawn.
    void SpawnSetup();
    /// Model, body, state machine, draw list and the layer-effect manager's player.
    void Init() override;
    /// Writes the developer position log.
    void Uninit() override;
    /// Respawn below the stage, blink, the state machine, the published position and idle time.
    void Update() override;
    /// Draws the model at the body.
    void Draw() override;
    /// The model's faces come out opaque or not wherever it stands.
    bool DrawsOnlyOpaque() const override { return body.DrawsOnlyOpaque(); }
    /// Back to the last respawn point and its depth level after a fall.
    void Respawn();
    /// Builds the Box2D body with its seven fixtures at (position x, position y).
    void BuildPlayerBody();
    /// Whether the ground sensor touches anything.
    bool IsOnGround() const;

    /// The kinds fixture `index` of the body touches; 0 without a body or such a fixture.
    std::int32_t FixtureTouchingKinds(std::size_t index) const;
    /// The body's velocity; zero without a body.
    glm::vec2 GetVelocity() const;
    /// Sets the body's velocity; nothing without a body.
    void SetVelocity(glm::vec2 velocity);
    /// Changes to the state at `index` of the player's state storage. False, with a message the
    /// first time, for an index outside the storage: the player then stays in its state.
    bool ChangeState(std::int32_t index);
    /// Asks the layer-effect manager (when there is one) for a switch one level back or forward,
    /// and records the request in `layerMoveRequested` whether it is granted or not.
    void RequestLayerMove(bool backward);
    /// Asks the effect manager (when there is one) for effect `type` at `position`.
    void RequestEffect(EffectType type) const;
    /// Gives the model the animation resource afresh, selects `clip` and sets whether it loops.
    void PlayAnimation(const std::string& resource, std::int32_t clip, bool looping);
    /// Turns the model to face left or right and records it in `facingLeft`.
    void Face(bool left);

    PlayerParameter parameter;
    PlayerMovementParameters movement;
    PlayerHoldParameters hold;
    std::unique_ptr<CElementStateMachine<CPlayer>> stateMachine;
    /// The model and the physics body.
    Tumble::DirectX::Animation::DrawableBody body;
    /// The stage's materials as the player's hands reach them; null while the stage has none.
    std::unique_ptr<MaterialHands> hands;
    std::int32_t idleFrames = 0;
    std::int32_t blinkFrames = 0;
    float logSpawn = 0.0f;

private:
    void LoadModel();
    void StartStateMachine();
    void RegisterWithLayerEffects();
    void LeaveLayerEffects();
    void UpdateBlink();
    void StopHorizontally();
    void LiftForDeveloper();
    void CountIdleTime();
};

/// The running stage's player, or null outside play or before the stage made it.
CPlayer* RunningPlayer();
