#pragma once

#include "game/element/3d_element_base.hpp"
#include "game/physics/primitive_drawable_body.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

// A falling board the boss drops into the arena. It falls at a steady speed, strikes the player
// as an enemy does, vanishes from sight once it has touched the player (but goes on falling),
// and leaves the stage when it has fallen far enough below the arena.
class BreakObject final : public C3DElementBase {
public:
    /// Its speed downwards, in units per second of physics time; gravity never adds to it.
    static constexpr float kFallSpeed = 30.0f;
    /// At or below this height it is removed.
    static constexpr float kRemovalHeight = -40.0f;

    BreakObject() = default;
    /// A clone copies the placement and the flags; its body and board are made by its Init.
    BreakObject(const BreakObject& other);
    /// Leaves the draw list, if it is still in it.
    ~BreakObject() override;

    /// The board of half size `size` at `position`, the dynamic sensor body of enemy kind in the
    /// same place, the draw list.
    void Init() override;
    /// Leaves the draw list.
    void Uninit() override;
    /// Hides the board once the player has touched it, follows the board's position, keeps the
    /// fall speed, and marks itself for removal at or below the removal height.
    void Update() override;
    /// The board where the body is.
    void Draw() override;
    /// The board's plane.
    std::optional<float> FlatPlaneZ() const override { return body.FacingPlaneZ(); }
    /// A new object with this one's placement.
    std::unique_ptr<BreakObject> Clone() const;

    /// Physics body and the drawn board in one.
    Tumble::DirectX::Primitive::DrawableBody body;
    /// Written by its creator before Init; afterwards where the board was last drawn.
    glm::vec3 position{0.0f};
    /// Half width and half height of the board and the body; written by its creator before Init.
    glm::vec2 size{0.0f};
    /// Read by the reap step.
    bool removeFlag = false;
};

/// Makes a breakable object at `position` with half size `size` in the running stage's
/// `breakObjects` (the boss's drop). Null, with a message on stderr, while the stage has no
/// such list.
BreakObject* DropBreakObject(const glm::vec3& position, const glm::vec2& size);
