#pragma once

#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

// Decides where the view looks: every frame it eases a look-at point towards a goal that its
// state picks (the player, a fixed framing point, or the player seen from above in the boss
// stage), keeps the eye a fixed distance behind it and not too low, and hands both to the
// engine's camera manager.

/// The camera's goal-following settings and its current eye and look-at.
struct GameCameraParameter {
    virtual ~GameCameraParameter() = default;
    std::int32_t unused = 0;
    glm::vec3 eye{0.0f};
    glm::vec3 lookAt{0.0f};
    /// The ControlChase state's goal.
    glm::vec3 framingPoint{0.0f};
    /// From look-at to eye.
    float distance = 0.0f;
    glm::vec3 eyeDirection{0.0f};
    std::int32_t stateIndex = 0;
    /// Goal-following divides the remaining way by this (ControlChase and Boss).
    float followDivisor = 0.0f;
    /// Added to the player's position by Chase.
    glm::vec3 followOffset{0.0f};
    /// The framing point is in force.
    std::uint8_t framingActive = 0;
    /// Keep the look-at's x where it is.
    std::uint8_t lockX = 0;
    /// Keep the look-at's y where it is.
    std::uint8_t lockY = 0;
};

/// A rectangle of the stage in which the camera frames a point near the player instead of
/// chasing it.
struct GameCameraChasePointParameter {
    virtual ~GameCameraChasePointParameter() = default;
    float minX = 0.0f;
    float maxY = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    float unused = 0.0f;
};

class CGameCamera final : public C3DElementBase {
public:
    /// The camera's state indices.
    enum State : std::int32_t { kIdle = 0, kChase = 1, kControlChase = 2, kBoss = 3 };

    CGameCamera() = default;
    ~CGameCamera() override = default;

    /// Eye and look-at at position, distance 65, looking along +z, starting in state mode.
    void SetUp(const glm::vec3& position, std::int32_t mode);
    /// Hands the view to the camera manager, starts the state machine, makes the chase points and
    /// reads the stage's camera distance.
    void Init() override;
    /// Deletes the state machine and the chase points.
    void Uninit() override;
    /// Framing test, state, eye-height floor, then the camera manager's view.
    void Update() override;
    /// The camera's settings, for the stages that steer it.
    GameCameraParameter& GetParameter() { return parameter; }

    /// Eases the look-at towards goal by factor k (locked axes stay) and puts the eye behind it.
    void FollowGoal(const glm::vec3& goal, float k);
    /// The running player's position, or the origin without a player.
    glm::vec3 PlayerPosition() const;

    GameCameraParameter parameter;
    std::vector<GameCameraChasePointParameter> chasePoints;
    std::unique_ptr<CElementStateMachine<CGameCamera>> stateMachine;

private:
    void TestFramingZones();
    void KeepEyeAboveFloor();
    void HandViewToCameraManager() const;
};
