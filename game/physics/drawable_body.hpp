#pragma once

#include "engine/graphics/drawable_instance.hpp"
#include "game/physics/material_body.hpp"

#include <box2d/b2_body.h>

#include <concepts>
#include <string>

#include <glm/vec3.hpp>

// A body that is also what the player sees of it: the animated model of a character or the
// textured board of a material, item or object. Drawing it first moves the drawable to
// where the body is, so a character or a material is always drawn where it stands.
//
// What the drawable T must offer:
//  - derive from `Karst::Interface::DrawableInstance` (`SetPosition`, `SetRotation`, `world`,
//    `visible`, a virtual `Draw()` that draws only while `visible`);
//  - `Load(path)`, which gives it its texture or model;
//  - optionally a `glm::vec3 rotation` member (a board keeps its rotation there before
//    applying it); when present, the body's angle is written into it too;
//  - optionally a `resourceName` string (the engine's drawables have one); when present,
//    `AttachBody` refuses a drawable that already holds a resource.
namespace Tumble::Interface {

template <typename T>
concept BodyDrawable = std::derived_from<T, Karst::Interface::DrawableInstance> &&
                       requires(T& drawable, const std::string& path) { drawable.Load(path); };

template <BodyDrawable T>
class DrawableBody : public Physics::Module::MaterialBody, public T {
public:
    DrawableBody() = default;
    /// A copy has an empty body and a copy of the drawable (only for drawables that copy).
    DrawableBody(const DrawableBody&) = default;
    DrawableBody& operator=(const DrawableBody&) = delete;
    ~DrawableBody() override = default;

    /// Moves the drawable to the body (x, y, `drawZ`) and turns it by the body's angle in the
    /// screen plane, each unless switched off, then draws it. Without a Box2D body the
    /// drawable stays where its owner put it.
    void Draw() override {
        if (const b2Body* body = GetBody()) {
            if (syncPosition) {
                const b2Vec2 position = body->GetPosition();
                T::SetPosition(glm::vec3(position.x, position.y, drawZ));
            }
            if (syncRotation) {
                Turn(body->GetAngle());
            }
        }
        T::Draw();
    }

    /// Takes over the source's world, Box2D body and fixtures (the source is left empty) and
    /// gives the drawable the resource at `path`. False, and nothing changes, when this object
    /// already has a Box2D body or a resource, the source has no Box2D body or is this object.
    virtual bool AttachBody(Physics::Module::Body& source, const std::string& path) {
        if (GetBody() != nullptr || HoldsResource() || !TakeOver(source)) {
            return false;
        }
        T::Load(path);
        return true;
    }

    /// Copy the body's position to the drawable when drawing.
    bool syncPosition = true;
    /// Copy the body's angle to the drawable when drawing.
    bool syncRotation = true;
    /// The drawable's z: the body itself is flat.
    float drawZ = 0.0f;

private:
    void Turn(float angle) {
        const glm::vec3 screenPlaneTurn(angle, 0.0f, 0.0f);
        if constexpr (requires(T& drawable) { drawable.rotation = screenPlaneTurn; }) {
            T::rotation = screenPlaneTurn;
        }
        T::SetRotation(screenPlaneTurn);
    }

    bool HoldsResource() const {
        if constexpr (requires(const T& drawable) { drawable.resourceName.empty(); }) {
            return !T::resourceName.empty();
        } else {
            return false;
        }
    }
};

} // namespace Tumble::Interface
