#include "game/effect/animation_effect.hpp"

#include "engine/graphics/drawable_instance.hpp"

#include <optional>

namespace {

// A request without a size gets a board big enough to be seen.
constexpr Karst::DirectX::Primitive::BoardSizeRecord kDefaultBoardSize{100.0f, 100.0f, {}};
// The board is drawn twice a frame (here and in the device manager's pass), so the animation
// has played through after half its draws.
constexpr std::int64_t kDrawsPerFrame = 2;

} // namespace

void AnimationEffect::Init(const EffectRequest& requested) {
    BeginLife(requested, kLifeFromAnimation, {1.0f});
    const bool sizeGiven = request.boardSize.halfWidth != 0.0f || request.boardSize.halfHeight != 0.0f;
    board.CreateBoard(std::nullopt, sizeGiven ? request.boardSize : kDefaultBoardSize, request.position, 0,
                      0.0f);
    board.LoadFolder(request.name);
    if (!board.animations.empty()) {
        board.animations.front()->framesPerImage = DrawsPerPicture(request.frameWait);
    }
    board.SetScale(request.scale, request.scale, request.scale);
    board.SetAlpha(request.alpha);
    ResolveLife(static_cast<std::int64_t>(board.CelCount()) * request.frameWait / kDrawsPerFrame);
}

void AnimationEffect::Draw() {
    if (const Karst::Interface::DrawableInstance* followed = request.follow) {
        // Hidden with what it follows, so the device manager's pass skips it as well.
        board.visible = followed->visible;
        if (!followed->visible) {
            return;
        }
        board.SetPosition(followed->Position());
    }
    board.Draw();
}
