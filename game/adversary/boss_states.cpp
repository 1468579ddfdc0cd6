/*
 * Decides what a boss does each frame and when it changes state. Enter picks a clip and resets the
 * state's frame counter; Execute steers the boss and tests for the next state. Waits and sweeps
 * alternate until an item's touch leads into the hit, and progress reaches the rest of the stage
 * through gameState. The counters sit in shared objects, so a boss entering a state also restarts
 * the count for another boss already in it.
 */
#include "game/adversary/boss_states.hpp"

#include "engine/core/random_numbers.hpp"
#include "game/adversary/boss.hpp"
#include "game/game_state.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

constexpr std::int32_t kBossIdleClip = 0;
constexpr std::int32_t kBossHurtClip = 1;
constexpr std::int32_t kBossLeavingClip = 2;
constexpr std::int32_t kBossDescentClip = 3;
constexpr float kBossDescentTimeStep = 0.245f;
constexpr float kBossWaitTimeStep = 0.5f;
constexpr float kBossHurtTimeStep = 0.3f;

constexpr glm::vec2 kBossStill{0.0f, 0.0f};

} // namespace

void BossPopState::Enter(Boss* boss) {
    popFrames = 0;
    boss->PlayClip(kBossDescentClip, kBossDescentTimeStep);
    boss->Move(kBossStill);
}

// The frame count ends the appearance, not the height: the boss goes on to wait wherever it has
// got to, and BossWaitState::Enter stops it there.
void BossPopState::Execute(Boss* boss) {
    boss->Move(boss->position.y > kStopHeight ? glm::vec2(0.0f, -kDescentSpeed) : kBossStill);
    if (popFrames < kPopFrames) {
        if (popFrames >= kCurtainsFrame) {
            gameState.curtainsOpening = true;
        }
        ++popFrames;
    } else {
        boss->ChangeState(BossState::kWait);
        gameState.playerFrozen = false;
    }
}

void BossWaitState::Enter(Boss* boss) {
    waitFrames = 0;
    boss->PlayClip(kBossIdleClip, kBossWaitTimeStep);
    boss->Move(kBossStill);
}

void BossWaitState::Execute(Boss* boss) {
    // Tested before the touch, yet no hit is lost: touchedItem stays set, and the first Execute of
    // the sweep answers it.
    if (waitFrames >= kWaitFrames) {
        boss->ChangeState(BossState::kSideToSide);
    } else if (boss->touchedItem) {
        boss->ChangeState(BossState::kDamage);
    } else {
        ++waitFrames;
    }
}

void BossSideToSideState::Enter(Boss* boss) {
    boss->PlayClip(kBossIdleClip);
    sideFrames = 0;
    movingRight = Karst::Random::RandomNumber() % 2 == 0;
    movingLeft = !movingRight;
}

void BossSideToSideState::Execute(Boss* boss) {
    if (movingRight) {
        // With its home at x = 18 the boss turns once past 48 on the right or -12 on the left.
        if (boss->position.x > boss->homePosition.x + kSweepReach) {
            movingRight = false;
            movingLeft = true;
        } else {
            boss->Move(glm::vec2(kSweepSpeed, 0.0f));
        }
    }
    // Tested after the right-hand turn, so a turn made just now moves the boss left at once.
    if (movingLeft) {
        if (boss->position.x < boss->homePosition.x - kSweepReach) {
            movingRight = true;
            movingLeft = false;
        } else {
            boss->Move(glm::vec2(-kSweepSpeed, 0.0f));
        }
    }
    if (sideFrames != 0 && sideFrames % kDropInterval == 0) {
        boss->Drop();
    }
    const std::int32_t draw = Karst::Random::RandomNumber();
    // The draw is new each frame: a remainder of 50 ends the sweep at frame 450 or later. The
    // chances add up, so sweeps tend to end well before 599.
    if (sideFrames >= kShortestSweep + draw % kSweepSpread) {
        boss->ChangeState(BossState::kWait);
    } else if (boss->touchedItem) {
        boss->ChangeState(BossState::kDamage);
    } else {
        ++sideFrames;
    }
}

void BossDamageState::Enter(Boss* boss) {
    boss->PlayClip(kBossHurtClip, kBossHurtTimeStep);
    // Only entering counts a hit: an item still touching during the hit adds none.
    ++hits;
    damageFrames = 0;
    boss->Move(kBossStill);
    boss->RequestHitEffect();
}

void BossDamageState::Execute(Boss* boss) {
    const bool broken = hits >= kBreakingHits;
    if (broken) {
        gameState.bossBroken = true;
    }
    // Update tests for touches right after this, so an item still in contact sets touchedItem
    // again and leads to another hit.
    if (damageFrames > kDamageFrames && !broken) {
        boss->ChangeState(BossState::kWait);
        boss->touchedItem = false;
        return;
    }
    // A broken boss waits here, however long it takes the stage to raise the backdrop.
    if (broken && damageFrames > kDamageFrames && gameState.backdropRaised) {
        boss->ChangeState(BossState::kDeath);
        boss->touchedItem = false;
        gameState.playerFrozen = true;
        return;
    }
    ++damageFrames;
}

void BossDeathState::Enter(Boss* boss) {
    boss->PlayClip(kBossLeavingClip);
    deathFrames = 0;
    exitTarget = kExitPoint;
}

void BossDeathState::Execute(Boss* boss) {
    const glm::vec3 toExit = exitTarget - boss->position;
    const float distance = glm::length(toExit);
    // From (48, 32, 0) the gap is (-30, 168) and the distance about 170.7, giving a velocity near
    // (-2.6, 14.8), which is 15 in length. The distance includes z, which Move never changes, so
    // arrival needs a boss placed within 1 of the exit's depth.
    if (distance > kArrivalDistance) {
        boss->Move(glm::vec2(toExit.x, toExit.y) * (kExitSpeed / distance));
        return;
    }
    boss->Move(kBossStill);
    if (deathFrames >= kLingerFrames && !boss->removeFlag) {
        boss->removeFlag = true;
        gameState.playerFrozen = false;
        gameState.hariboteTriggered = true;
    }
    ++deathFrames;
}
