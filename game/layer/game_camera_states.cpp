/*
 * Picks the camera's goal and easing rate for each state and decides when to switch. The states
 * keep their data in the camera's parameters: the framing flag moves Chase and Boss to
 * ControlChase, and its clearing sends ControlChase back to the state before it.
 */
#include "game/layer/game_camera_states.hpp"

#include "game/layer/game_camera.hpp"

namespace {

constexpr float kChaseFactor = 0.1f;
constexpr float kControlChaseDivisor = 50.0f;
constexpr float kBossDivisor = 10.0f;
/// The boss stage looks down on the player from this far above.
constexpr glm::vec3 kBossLookAbove{0.0f, 25.0f, 0.0f};

void ChangeTo(CGameCamera* camera, std::int32_t index) {
    camera->stateMachine->ChangeState(EnsureStateStorage<CGameCameraStateStorage>().GetState(index));
}

} // namespace

void CGameCameraIdleState::Execute(CGameCamera* camera) {
    ChangeTo(camera, CGameCamera::kChase);
}

void CGameCameraChaseState::Execute(CGameCamera* camera) {
    camera->FollowGoal(camera->PlayerPosition() + camera->parameter.followOffset, kChaseFactor);
    if (camera->parameter.framingActive) {
        ChangeTo(camera, CGameCamera::kControlChase);
    }
}

// Boss and ControlChase share the one divisor field, so each writes its own value on entry.
void CGameCameraControlChaseState::Enter(CGameCamera* camera) {
    camera->parameter.stateIndex = CGameCamera::kControlChase;
    camera->parameter.followDivisor = kControlChaseDivisor;
}

void CGameCameraControlChaseState::Execute(CGameCamera* camera) {
    // A divisor of 50 covers 2 percent of the remaining way per frame, against 10 percent in Chase
    // and Boss, so the view drifts gently to the framing point.
    camera->FollowGoal(camera->parameter.framingPoint, 1.0f / camera->parameter.followDivisor);
    if (!camera->parameter.framingActive) {
        camera->stateMachine->RevertToPreviousState();
    }
}

void CGameCameraBossState::Enter(CGameCamera* camera) {
    camera->parameter.stateIndex = CGameCamera::kBoss;
    camera->parameter.followDivisor = kBossDivisor;
}

void CGameCameraBossState::Execute(CGameCamera* camera) {
    camera->FollowGoal(camera->PlayerPosition() + kBossLookAbove, 1.0f / camera->parameter.followDivisor);
    if (camera->parameter.framingActive) {
        ChangeTo(camera, CGameCamera::kControlChase);
    }
}
