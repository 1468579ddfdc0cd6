/*
 * Shoots a textured board out along an angle. Init places, turns and first slides it; then the
 * base class runs Grow, which lengthens and moves it, and later Fade, which only moves it and
 * lowers its alpha. Growth is added per frame, so a longer duration also makes a longer streak.
 */
#include "game/effect/extend_line.hpp"

#include "engine/graphics/device_manager.hpp"

#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kExtendLineLife = 30;
// The size record of the board (half-width and half-height), and its width in the slide.
constexpr float kLineBoardSize = 10.0f;
constexpr float kGrowthPerFrame = 0.1f;
constexpr float kDriftPerFrame = 0.1f;

} // namespace

void ExtendLine::Init(const EffectRequest& requested) {
    BeginLife(requested, kExtendLineLife, {0.7f, 0.3f});
    board.CreateBoard(request.name, {kLineBoardSize, kLineBoardSize, {}}, request.position, 0, 0.0f);
    board.rotation = {request.angle, 0.0f, 0.0f};
    board.SetRotation(board.rotation);
    Slide(request.scale);
}

void ExtendLine::Draw() {
    if (Karst::DirectX::Manager* manager = Karst::DirectX::Manager::Instance()) {
        manager->SetNormalBlendMode();
    }
    board.Draw();
}

void ExtendLine::RunPhase(std::int32_t index) {
    static constexpr std::array<void (ExtendLine::*)(), 2> kPhases{&ExtendLine::Grow, &ExtendLine::Fade};
    RunFromTable(*this, kPhases, index);
}

void ExtendLine::Grow() {
    // Lengthened before the slide, so the first frame moves by the new length: 10 × 0.1 × 1.1 ×
    // 0.5 = 0.55.
    lengthScale += kGrowthPerFrame;
    board.SetScale(lengthScale, 1.0f, 1.0f);
    Slide(kDriftPerFrame);
}

void ExtendLine::Fade() {
    board.SetAlpha(1.0f - PhaseProgress());
    Slide(kDriftPerFrame);
}

void ExtendLine::Slide(float amount) {
    // The step grows with the streak's length; at length 1, Init's slide with scale 1 moves the
    // board 5 units.
    const float distance = kLineBoardSize * amount * lengthScale * 0.5f;
    board.SetPosition(board.Position() + glm::vec3(distance * std::cos(request.angle),
                                                   distance * std::sin(request.angle), 0.0f));
}
