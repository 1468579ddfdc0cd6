#pragma once

#include "game/physics/body.hpp"

// The body of an element that is simulated but not drawn through its body: layer pieces,
// checkpoint trigger boxes, the second bodies of items. Drawn bodies derive from it too.
namespace Tumble::Physics::Module {

class MaterialBody : public Body {
public:
    MaterialBody() = default;
    /// A copy starts empty, like every body.
    MaterialBody(const MaterialBody&) = default;
    MaterialBody& operator=(const MaterialBody&) = delete;
    ~MaterialBody() override = default;
};

} // namespace Tumble::Physics::Module
