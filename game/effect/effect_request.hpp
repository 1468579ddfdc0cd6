#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_type.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Karst::Interface {
class DrawableInstance;
}

// What a part of the game fills in to start a short-lived effect (a spark, a burst, an item's
// flash, a screen-filling animation) and hands to the effect manager. Every field has a default,
// so a caller sets only what its effect needs; which fields count depends on the type.
struct EffectRequest {
    glm::vec3 position{0.0f};
    /// Direction of a growing line, in radians.
    float angle = 0.0f;
    /// Which effect to make: an EffectType, kept as a plain number because any number may be asked for.
    std::int32_t type = kEffectBlank;
    float scale = 1.0f;
    /// Frames the effect runs; 0 leaves the class's own life.
    std::int32_t duration = 0;
    /// A texture file, a texture-animation folder or a mesh name, depending on the class.
    std::string name;
    /// The size record handed to a board's CreateBoard: half-width, half-height, three spare values.
    Karst::DirectX::Primitive::BoardSizeRecord boardSize;
    /// Draws per picture of a texture animation.
    std::int32_t frameWait = 1;
    float alpha = 1.0f;
    /// A drawable whose position an animated board keeps to (not owned; it must outlive the effect).
    const Karst::Interface::DrawableInstance* follow = nullptr;
};
