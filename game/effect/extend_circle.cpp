/*
 * Spreads a textured board from a point by setting its scale from the share of life gone. The base
 * class picks the phase; both phases grow the board, and the second also lowers its alpha.
 */
#include "game/effect/extend_circle.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kExtendCircleLife = 60;
// The size record of the board: half-width and half-height.
constexpr float kCircleBoardSize = 10.0f;

} // namespace

void ExtendCircle::Init(const EffectRequest& requested) {
    BeginLife(requested, kExtendCircleLife, {0.7f, 0.3f});
    board.CreateBoard(request.name, {kCircleBoardSize, kCircleBoardSize, {}}, request.position, 0, 0.0f);
}

void ExtendCircle::Draw() {
    board.Draw();
}

void ExtendCircle::RunPhase(std::int32_t index) {
    static constexpr std::array<void (ExtendCircle::*)(), 2> kPhases{&ExtendCircle::Grow,
                                                                     &ExtendCircle::GrowAndFade};
    RunFromTable(*this, kPhases, index);
}

void ExtendCircle::Grow() {
    // Measured over the whole life, not the phase, so growth runs on smoothly when the phase
    // changes: scale 2 at half the life gives 1.
    currentScale = request.scale * std::clamp(Progress(), 0.0f, 1.0f);
    board.SetScale(currentScale, currentScale, 1.0f);
}

void ExtendCircle::GrowAndFade() {
    // Fades by the phase's own progress, so a quarter of the way through it alpha is 0.75.
    board.SetAlpha(1.0f - PhaseProgress());
    Grow();
}
