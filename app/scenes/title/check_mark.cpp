/*
 * Reveals a stack of sprites one per frame through their alpha. Redraw hides them and arms the
 * drawing, and Update then shows them in array order until the last one disarms it. SetUp arms
 * nothing, so no stroke appears before a MoveTo to a new position or a Redraw.
 */
#include "app/scenes/title/check_mark.hpp"

#include "app/scenes/title/title_controls.hpp"
#include "app/stages/hud_sprite.hpp"

namespace {
constexpr std::array<const char*, CheckMark::kStrokeCount> kCheckStrokeTextures{
    "Resource/Model/Title/Check/check0.png", "Resource/Model/Title/Check/check1.png",
    "Resource/Model/Title/Check/check2.png", "Resource/Model/Title/Check/check3.png",
    "Resource/Model/Title/Check/check9.png"};
constexpr float kCheckScale = 0.7f;
/// Drawn after every title picture of priority 0, so the tick lies on its plate.
constexpr std::int32_t kCheckPriority = 1;
} // namespace

void CheckMark::SetUp() {
    for (std::size_t piece = 0; piece < strokes.size(); ++piece) {
        PlaceHudSprite(strokes[piece], kCheckStrokeTextures[piece], position, kCheckPriority);
        strokes[piece].SetScale(kCheckScale, kCheckScale, kCheckScale);
        strokes[piece].alpha = 0.0f;
    }
}

void CheckMark::MoveTo(const glm::vec3& newPosition) {
    // Repeating the same position neither restarts a running drawing nor hides a finished tick.
    if (newPosition != position) {
        Redraw(newPosition);
    }
}

void CheckMark::Redraw(const glm::vec3& newPosition) {
    position = newPosition;
    for (Karst::DirectX::Sprite::Instance& stroke : strokes) {
        stroke.SetPosition(position);
        stroke.alpha = 0.0f;
    }
    strokesShown = 0;
    drawing = true;
}

void CheckMark::Update(bool menuShown) {
    if (!drawing || !menuShown) {
        return;
    }
    if (strokesShown == 0) {
        TitleControls::PlayTitleSound(TitleControls::kSelectDrawSound);
    }
    // The count doubles as the index of the next stroke; clearing drawing at five keeps it inside
    // the array.
    strokes[static_cast<std::size_t>(strokesShown)].alpha = 1.0f;
    ++strokesShown;
    drawing = strokesShown < kStrokeCount;
}
