#pragma once

#include "engine/graphics/cover_marks.hpp"
#include "game/element/element_base.hpp"

#include <glm/vec3.hpp>
#include <optional>

// An element placed in the 3-D scene: it knows its depth in camera space, which is the only
// key of the draw order, and how to join and leave the running stage's draw list.
class C3DElementBase : public CElementBase {
public:
    /// Camera-space depth; the drawer draws the largest first. Elements that are drawn
    /// refresh it in their Update.
    float viewDepth = 0.0f;

    /// Sets `viewDepth` to the camera-space depth of a point at `worldPosition`, seen through
    /// the camera manager's current view (the identity view while there is no camera manager).
    void UpdateViewDepth(const glm::vec3& worldPosition);

    /// The world z of the plane this element draws in, for an element drawn as flat boards
    /// facing the camera alone; nothing for any other (a model reaches in front of its depth).
    virtual std::optional<float> FlatPlaneZ() const { return std::nullopt; }
    /// Whether every pixel this element draws comes out fully opaque, wherever it stands.
    virtual bool DrawsOnlyOpaque() const { return false; }
    /// Adds to marks where this element's drawing this frame will hide everything behind it;
    /// most elements add nothing.
    virtual void MarkCover(Karst::DirectX::Primitive::CoverMarks&) {}

protected:
    C3DElementBase() = default;
    C3DElementBase(const C3DElementBase&) = default;

    /// Appends this element to the running stage's draw list; nothing while there is no drawer.
    void AddToDrawer();
    /// Takes this element out of the running stage's draw list, if it is in it.
    void RemoveFromDrawer();
};
