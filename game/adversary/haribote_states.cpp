#include "game/adversary/haribote_states.hpp"

#include "engine/core/random_numbers.hpp"
#include "game/adversary/haribote_boss.hpp"
#include "game/adversary/haribote_enemy.hpp"
#include "game/game_state.hpp"

namespace {

constexpr std::int32_t kHariboteAttackClip = 0;
constexpr float kHariboteAttackTimeStep = 1.2f;
/// A burst lands up to this far left of or below the figure and up to one less right or above.
constexpr std::int32_t kHariboteBurstSpread = 8;
constexpr float kHariboteBurstOffset = 4.0f;

/// A random offset of -kHariboteBurstOffset to kHariboteBurstOffset - 1.
float HariboteBurstOffset() {
    return static_cast<float>(Karst::Random::RandomNumber() % kHariboteBurstSpread) - kHariboteBurstOffset;
}

} // namespace

void HariboteBossWaitState::Enter(HariboteBoss*) {
    waitFrames = 0;
    gameState.hariboteWaiting = true;
}

void HariboteBossWaitState::Execute(HariboteBoss* boss) {
    if (waitFrames >= kWaitLength) {
        boss->ChangeState(HariboteBossState::kAttack);
    }
    ++waitFrames;
}

void HariboteBossAttackState::Enter(HariboteBoss* boss) {
    boss->body.ChangeAnimation(kHariboteAttackClip);
    boss->body.timeStep = kHariboteAttackTimeStep;
    gameState.hariboteWaiting = false;
    attackFrames = 0;
}

void HariboteBossAttackState::Execute(HariboteBoss* boss) {
    if (gameState.finalLayerMoveArmed) {
        boss->spawnPulse = false;
        boss->ChangeState(HariboteBossState::kDeath);
        return;
    }
    if (attackFrames >= kReleaseBackdropFrames) {
        gameState.bossBroken = false;
        gameState.backdropRaised = false;
    }
    boss->spawnPulse = attackFrames % kSpawnInterval == 0;
    ++attackFrames;
}

void HariboteBossDeathState::Enter(HariboteBoss*) {
    deathFrames = 0;
}

void HariboteBossDeathState::Execute(HariboteBoss* boss) {
    // Both numbers are drawn every frame, burst or not, so the stream moves the same either way.
    const float offsetX = HariboteBurstOffset();
    const float offsetY = HariboteBurstOffset();
    const glm::vec3 at = boss->GetStatus().position;
    if (deathFrames % kBurstInterval == 0 && deathFrames >= kFirstBurstFrames) {
        HariboteBase::RequestEffect(kEffectEnemyHit, glm::vec3(at.x + offsetX, at.y + offsetY, at.z),
                                    kBurstScale);
    }
    ++deathFrames;
}

void HariboteEnemyWaitState::Enter(HariboteEnemy*) {
    frames = 0;
}

void HariboteEnemyWaitState::Execute(HariboteEnemy*) {
    ++frames;
}
