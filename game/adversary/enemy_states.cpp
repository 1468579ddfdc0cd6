#include "game/adversary/enemy_states.hpp"

#include "engine/core/random_numbers.hpp"
#include "game/adversary/enemy.hpp"
#include "game/effect/effect_type.hpp"
#include "game/game_state.hpp"

#include <cmath>

namespace {

constexpr std::int32_t kIdleClip = 0;
constexpr float kIdleTimeStep = 0.4f;
constexpr std::int32_t kFaintClip = 1;
constexpr float kFaintTimeStep = 1.0f;

/// The wander and jump steps follow a sine of a phase that every enemy advances by this much
/// before each step, so enemies out of step with each other still sway together.
constexpr float kPhaseStep = 0.025f;
constexpr float kWanderSpeed = 2.0f;
constexpr float kJumpSpeed = 4.0f;

/// One phase for all wanderers and one for all jumpers, kept for the whole game.
float wanderPhase = 0.0f;
float jumpPhase = 0.0f;

/// Fresh each time: `shortest` plus a random 0 to `spread` − 1 frames.
std::int32_t RandomDuration(std::int32_t shortest, std::int32_t spread) {
    return shortest + Karst::Random::RandomNumber() % spread;
}

void WanderStep(Enemy* enemy) {
    wanderPhase += kPhaseStep;
    enemy->SetVelocity(glm::vec2(kWanderSpeed * std::sin(wanderPhase), 0.0f));
    enemy->ReadBackPosition();
}

void JumpStep(Enemy* enemy) {
    jumpPhase += kPhaseStep;
    enemy->SetVelocity(glm::vec2(0.0f, kJumpSpeed * std::sin(jumpPhase)));
    enemy->ReadBackPosition();
}

/// A touch by the player makes a waiting, wandering or bobbing enemy faint, an item kills it.
/// False when neither touched it.
bool ReactToTouch(Enemy* enemy) {
    if (enemy->touchedPlayer) {
        enemy->ChangeState(EnemyState::kFaint);
        return true;
    }
    if (enemy->touchedItem) {
        enemy->ChangeState(EnemyState::kDeath);
        return true;
    }
    return false;
}

} // namespace

void EnemyWaitState::Enter(Enemy* enemy) {
    enemy->PlayClip(kIdleClip, kIdleTimeStep);
    enemy->SetVelocity(glm::vec2(0.0f));
    enemy->ReadBackPosition();
    enemy->stateTimer = 0;
    enemy->waitDuration = RandomDuration(kShortestWait, kWaitSpread);
}

void EnemyWaitState::Execute(Enemy* enemy) {
    // A timer still at 0 has not waited at all, whatever the wait drawn.
    if (enemy->wanderType && enemy->stateTimer >= enemy->waitDuration && enemy->stateTimer != 0) {
        enemy->ChangeState(EnemyState::kWander);
        return;
    }
    if (enemy->jumpType && !enemy->touchedItem) {
        enemy->ChangeState(EnemyState::kJump);
        return;
    }
    if (!ReactToTouch(enemy)) {
        ++frames;
    }
}

void EnemyWanderState::Enter(Enemy* enemy) {
    finished = false;
    frames = 0;
    // The first number drawn goes unused, so every wander takes two from the stream.
    Karst::Random::RandomNumber();
    enemy->stateTimer = 0;
    enemy->wanderDuration = RandomDuration(kShortestWander, kWanderSpread);
}

void EnemyWanderState::Execute(Enemy* enemy) {
    if (enemy->stateTimer < enemy->wanderDuration) {
        WanderStep(enemy);
    } else {
        finished = true;
    }
    if (finished) {
        enemy->ChangeState(EnemyState::kWait);
        return;
    }
    if (!ReactToTouch(enemy)) {
        ++frames;
    }
}

void EnemyJumpState::Enter(Enemy*) {
    frames = 0;
}

void EnemyJumpState::Execute(Enemy* enemy) {
    JumpStep(enemy);
    if (!ReactToTouch(enemy)) {
        ++frames;
    }
}

void EnemyFaintState::Enter(Enemy* enemy) {
    faintFrames = 0;
    enemy->PlayClip(kFaintClip, kFaintTimeStep);
    enemy->RequestEffect(kEffectEnemyDefeat);
}

void EnemyFaintState::Execute(Enemy* enemy) {
    // The limit counts from the last wait or wander, not from the faint itself.
    if (enemy->stateTimer > kFaintLimit) {
        enemy->ChangeState(EnemyState::kWait);
        enemy->touchedPlayer = false;
        return;
    }
    if (enemy->touchedItem) {
        enemy->ChangeState(EnemyState::kDeath);
        enemy->touchedPlayer = false;
        return;
    }
    if (faintFrames == kSecondEffectFrame) {
        enemy->RequestEffect(kEffectEnemyDefeat);
    }
    enemy->SetVelocity(glm::vec2(0.0f));
    enemy->ReadBackPosition();
    ++faintFrames;
}

void EnemyDeathState::Enter(Enemy* enemy) {
    deathFrames = 0;
    enemy->RequestEffect(kEffectEnemyHit);
    gameState.enemiesDefeated += 1;
    gameState.patientLife += kLifeRefill;
}

void EnemyDeathState::Execute(Enemy* enemy) {
    if (deathFrames < kDeathFrames) {
        ++deathFrames;
        return;
    }
    enemy->RequestEffect(kEffectEnemyHeavyHit);
    enemy->removeFlag = true;
}
