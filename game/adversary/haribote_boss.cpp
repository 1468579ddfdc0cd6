/*
 * Sets up and drives a hanging figure. A clone carries only plain data such as its place and
 * flags, so PlaceAtEntry must come before Init, which builds the model and body at that place.
 * From then on Update hands each frame to the figure's own state machine, and the shared state
 * objects steer the figure back through ChangeState.
 */
#include "game/adversary/haribote_boss.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/haribote_states.hpp"
#include "game/game_state.hpp"
#include "game/physics/body_builders.hpp"

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

namespace {

constexpr const char* kHariboteBossModel = "Boss";
constexpr std::int32_t kHariboteBossFirstClip = 0;
constexpr float kHariboteBossScale = 2.5f;
/// The pass that draws skinned models with their bones.
constexpr std::int32_t kHariboteBossDrawPass = 5;
/// Weightless, so the body is static: the figures hang where they appeared.
constexpr Tumble::Physics::FixtureMaterial kHariboteBossMaterial{0.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kHariboteBossFlags{true, true};
constexpr glm::vec2 kHariboteBossHalfSize{1.0f, 1.0f};

} // namespace

HariboteBoss::~HariboteBoss() = default;

std::unique_ptr<HariboteBase> HariboteBoss::Clone() const {
    return std::make_unique<HariboteBoss>(*this);
}

void HariboteBoss::PlaceAtEntry() {
    position = glm::vec3(kEntryX, kEntryY, gameState.playerPosition.z);
}

void HariboteBoss::Init() {
    body.Load(kHariboteBossModel);
    body.ChangeAnimation(kHariboteBossFirstClip);
    body.drawZ = position.z;
    body.SetPosition(position);
    body.SetScale(kHariboteBossScale, kHariboteBossScale, kHariboteBossScale);
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
    body.drawPass = kHariboteBossDrawPass;
    // The model stays where it appeared: the body is static and the figure never moves.
    body.syncPosition = false;
    Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y),
                                  b2Vec2(kHariboteBossHalfSize.x, kHariboteBossHalfSize.y),
                                  kHariboteBossMaterial, kHariboteBossFlags);

    stateMachine = std::make_unique<CElementStateMachine<HariboteBoss>>(this);
    stateMachine->Start(EnsureStateStorage<HariboteBossStateStorage>().GetState(HariboteBossState::kWait));
    AddToDrawer();
}

void HariboteBoss::Update() {
    if (stateMachine) {
        // Four figures waiting together add four to the shared count per frame, so the 31st call
        // is the first to see 30, in the eighth frame.
        stateMachine->Update();
    }
    // Follows the player only after the state has run, so a burst requested by the state uses the
    // depth of the previous update.
    position.z = gameState.playerPosition.z;
    focusDepth = gameState.playerPosition.z;
    UpdateViewDepth(position);
}

void HariboteBoss::ChangeState(std::int32_t index) {
    // The states call this from inside Execute, and the rest of that Execute still runs: Wait
    // counts once more after asking for Attack.
    if (CElementStateBase<HariboteBoss>* state =
            EnsureStateStorage<HariboteBossStateStorage>().GetState(index);
        state != nullptr && stateMachine) {
        stateMachine->ChangeState(state);
    }
}
