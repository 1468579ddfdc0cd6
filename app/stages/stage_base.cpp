#include "app/stages/stage_base.hpp"

#include "game/game_state.hpp"

namespace {

/// The stage clock counts a second every 60 frames, as the assistant's remarks expect.
constexpr int kFramesPerStageTick = 60;

} // namespace

void StageBase::CountStageTime() {
    if (frameCounter % kFramesPerStageTick == 0) {
        ++gameState.stageFrames;
    }
    ++frameCounter;
}

bool StageBase::FadeOutFinished(int frames) {
    fades.Arm(true, frames);
    return fades.CurrentFinished();
}
