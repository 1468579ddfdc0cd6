#pragma once

// How heavy, bouncy and slippery a fixture is. A body built together with its first
// fixture is dynamic when that fixture's density is above 0 and static otherwise.
namespace Tumble::Physics {

struct FixtureMaterial final {
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;
};

/// The material of every layer piece: weightless (so the piece is static), dead and frictionless.
inline constexpr FixtureMaterial kLayerMaterial{0.0f, 0.0f, 0.0f};

} // namespace Tumble::Physics
