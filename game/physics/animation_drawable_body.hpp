#pragma once

#include "engine/graphics/animation_instance.hpp"
#include "game/physics/drawable_body.hpp"

// The body of a character (the player, an enemy, a boss), drawn as its animated model.
namespace Tumble::DirectX::Animation {

using DrawableBody = Interface::DrawableBody<Karst::DirectX::Animation::Instance>;

} // namespace Tumble::DirectX::Animation
