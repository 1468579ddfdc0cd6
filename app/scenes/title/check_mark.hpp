#pragma once

#include "engine/graphics/sprite_instance.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

// The red-pencil tick beside a menu's chosen plate. It is drawn stroke by stroke, one of its
// five pieces more each frame, with a scratch of the pencil as it starts; moved to another
// plate it vanishes and is drawn again there. It waits for its menu to be shown before drawing.
class CheckMark {
public:
    static constexpr int kStrokeCount = 5;

    /// Gives the five pieces their pictures, over every other title picture, all hidden.
    void SetUp();
    /// Moves the tick to position; at a new position it vanishes and is drawn again.
    void MoveTo(const glm::vec3& position);
    /// Hides the tick at position and draws it again once its menu is shown.
    void Redraw(const glm::vec3& position);
    /// One frame: while its menu is shown, draws one more stroke (sounding at the first).
    void Update(bool menuShown);
    /// How many pieces show.
    std::int32_t StrokesShown() const { return strokesShown; }

    std::array<Karst::DirectX::Sprite::Instance, kStrokeCount> strokes;

private:
    glm::vec3 position{0.0f};
    std::int32_t strokesShown = 0;
    bool drawing = false;
};
