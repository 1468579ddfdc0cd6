#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/physics/drawable_body.hpp"

// The body of a material, an item or a stage object, drawn as a textured board that follows it.
namespace Tumble::DirectX::Primitive {

using DrawableBody = Interface::DrawableBody<Karst::DirectX::Primitive::BoardPolygon>;

} // namespace Tumble::DirectX::Primitive
