/*
 * Turns the player's position into a view each frame. SetUp must run before Init, which picks the
 * first state and may replace the distance in the parameters that SetUp filled. From then on the
 * framing test sets a point and a flag, the current state passes a goal of its choice to
 * FollowGoal, the floor test corrects the result, and the camera manager receives it.
 */
#include "game/layer/game_camera.hpp"

#include "engine/data/parameter_table.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera_states.hpp"
#include "game/player/player.hpp"

#include <cmath>
#include <numbers>

namespace {

constexpr float kDefaultDistance = 65.0f;
constexpr glm::vec3 kLookAlongDepth{0.0f, 0.0f, -1.0f};
constexpr float kDefaultFollowDivisor = 10.0f;

constexpr const char* kStageOneCameraTable = "Resource/CSV/ParamData/CameraParam.csv";
constexpr const char* kBossCameraTable = "Resource/CSV/ParamData/BossCameraParam.csv";

// Fields are set by name because the record declares them as minX, maxY, maxX, minY, and its
// virtual destructor rules out aggregate initialisation.
GameCameraChasePointParameter ChasePoint(float minX, float minY, float maxX, float maxY, glm::vec3 offset) {
    GameCameraChasePointParameter point;
    point.minX = minX;
    point.minY = minY;
    point.maxX = maxX;
    point.maxY = maxY;
    point.offsetX = offset.x;
    point.offsetY = offset.y;
    point.offsetZ = offset.z;
    return point;
}

// Stage 1's two framing rectangles: the climb to the first plateau and the high ground after it.
std::vector<GameCameraChasePointParameter> StageOneChasePoints() {
    return {ChasePoint(276.0f, -15.7f, 431.0f, 91.0f, {0.0f, -5.0f, -25.0f}),
            ChasePoint(510.0f, 95.0f, 810.0f, 300.0f, {0.0f, 20.0f, -25.0f})};
}

/// While riding, the camera looks well ahead of the bike.
constexpr glm::vec3 kRideFraming{100.0f, 20.0f, -25.0f};
/// The eye never drops below the ground line seen at the camera's slope (pi / 8).
constexpr float kFloorSlope = std::numbers::pi_v<float> / 8.0f;
constexpr float kFloorDrop = 12.0f;

} // namespace

void CGameCamera::SetUp(const glm::vec3& position, std::int32_t mode) {
    parameter.eye = position;
    parameter.lookAt = position;
    parameter.distance = kDefaultDistance;
    parameter.eyeDirection = kLookAlongDepth;
    parameter.followDivisor = kDefaultFollowDivisor;
    parameter.stateIndex = mode;
}

void CGameCamera::Init() {
    HandViewToCameraManager();
    stateMachine = std::make_unique<CElementStateMachine<CGameCamera>>(this);
    stateMachine->Start(EnsureStateStorage<CGameCameraStateStorage>().GetState(parameter.stateIndex));
    chasePoints = StageOneChasePoints();
    const char* table = gameState.stageNumber == kFirstStageNumber  ? kStageOneCameraTable
                        : gameState.stageNumber == kBossStageNumber ? kBossCameraTable
                                                                    : nullptr;
    // The distance from SetUp stays in force when the stage has no table or the table yields no
    // number.
    if (table != nullptr) {
        parameter.distance = ParameterTable(table).Number(0).value_or(parameter.distance);
    }
}

void CGameCamera::Uninit() {
    stateMachine.reset();
    chasePoints.clear();
}

// The state reads the flag that the framing test sets, and FollowGoal overwrites the eye, so the
// floor test has to come after the state and the hand-over last.
void CGameCamera::Update() {
    TestFramingZones();
    if (stateMachine) {
        stateMachine->Update();
    }
    KeepEyeAboveFloor();
    HandViewToCameraManager();
}

glm::vec3 CGameCamera::PlayerPosition() const {
    const CPlayer* player = RunningPlayer();
    return player != nullptr ? player->parameter.position : glm::vec3(0.0f);
}

void CGameCamera::FollowGoal(const glm::vec3& goal, float k) {
    glm::vec3 target = goal;
    if (parameter.lockX) {
        target.x = parameter.lookAt.x;
    }
    if (parameter.lockY) {
        target.y = parameter.lookAt.y;
    }
    // Covers the fraction k of what remains, so the approach slows near the goal: with k 0.1, a
    // look-at at 0 and a goal at 100 give 10, then 19. A locked axis has no difference left and
    // stays.
    parameter.lookAt += (target - parameter.lookAt) * k;
    parameter.eye = parameter.lookAt + parameter.distance * parameter.eyeDirection;
}

void CGameCamera::TestFramingZones() {
    // The boss stage steers the framing itself.
    if (gameState.stageNumber != kFirstStageNumber) {
        return;
    }
    const CPlayer* player = RunningPlayer();
    if (player == nullptr) {
        return;
    }
    const glm::vec3 p = player->parameter.position;
    if (player->parameter.rideRequest) {
        parameter.framingPoint = p + kRideFraming;
        parameter.framingActive = 1;
        return;
    }
    // Edges count as outside, and the first match ends the search. A player at x 300, y 0 is in
    // the first rectangle and gets a point at y -5, with z 25 less than the player's.
    for (const GameCameraChasePointParameter& zone : chasePoints) {
        if (zone.minX < p.x && p.x < zone.maxX && zone.minY < p.y && p.y < zone.maxY) {
            parameter.framingPoint = p + glm::vec3(zone.offsetX, zone.offsetY, zone.offsetZ);
            parameter.framingActive = 1;
            return;
        }
        parameter.framingActive = 0;
    }
}

void CGameCamera::KeepEyeAboveFloor() {
    // With the player at z 0 and the eye at z -65, the slope gives about 26.9; less the drop of
    // 12, the floor is near 14.9.
    const float floor = std::tan(kFloorSlope) * (PlayerPosition().z - parameter.eye.z) - kFloorDrop;
    if (floor > parameter.eye.y) {
        // Eye and look-at take the same height, which keeps the view level; the next easing step
        // starts from this raised look-at.
        parameter.eye.y = floor;
        parameter.lookAt.y = floor;
    }
}

void CGameCamera::HandViewToCameraManager() const {
    if (auto* camera = Karst::DirectX::Camera::Manager::Instance()) {
        camera->eye = parameter.eye;
        camera->lookAt = parameter.lookAt;
        camera->Update();
    }
}
