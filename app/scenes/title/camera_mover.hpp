#pragma once

#include <glm/vec3.hpp>

// The title's camera: it glides in a straight line, without turning, from where it stands to
// a new eye point, its longest axis covering exactly `speed` per frame, and writes every step
// into the camera manager.
class CameraMover {
public:
    /// Hands the eye and look-at to the camera manager and stands still there.
    void Apply();
    /// Glides toward targetEye at newSpeed (a speed of 0 or less keeps the last one). Refused
    /// (false) while a glide runs.
    bool StartMove(const glm::vec3& targetEye, float newSpeed);
    /// One step of the glide; the last step, when at most `speed` remains, lands on the target.
    void Update();
    /// Whether a glide runs.
    bool IsMoving() const { return moving; }

    glm::vec3 eye{-2.5f, 22.5f, -42.65f};
    glm::vec3 lookAt{-2.5f, 22.5f, 0.0f};
    /// The glide's step per unit of speed: its longest axis is 1.
    glm::vec3 direction{0.0f};
    float speed = 1.0f;
    glm::vec3 targetEye = eye;
    glm::vec3 targetLookAt = lookAt;

private:
    void ShowOnCamera() const;

    bool moving = false;
};
