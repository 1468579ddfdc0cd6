#pragma once

#include "game/silhouette/silhouette_material.hpp"

// The three material shapes: what each looks like, how its body is built and where it rests.

/// A wheel: two make a bike, with a triangle an air horn, with a stick a bomb.
class CCircleMaterial final : public CSilhouetteMaterialBase {
public:
    CCircleMaterial() : CSilhouetteMaterialBase(MaterialKind::Circle) {}
    std::unique_ptr<CSilhouetteMaterialBase> Clone() const override;
    /// A circle of radius size.
    void CreateBody(glm::vec2 position, float size, float density, float restitution, float friction) override;
    /// A circle looks the same turned: nothing is built.
    void CreateTurnedBody(glm::vec2, float, float, float, float) override {}

protected:
    glm::vec2 BoardHalfSize() const override;
    float PlacementRaise() const override;
    const char* PlaceAtTexture() const override;
    EffectType GlowEffect() const override { return kEffectCircleGlow; }
};

/// Two make a jump stool, with a stick a flask; the boss drops them.
class CTriangleMaterial final : public CSilhouetteMaterialBase {
public:
    CTriangleMaterial() : CSilhouetteMaterialBase(MaterialKind::Triangle) {}
    std::unique_ptr<CSilhouetteMaterialBase> Clone() const override;
    /// A triangle pointing up, as wide and as high as twice the size.
    void CreateBody(glm::vec2 position, float size, float density, float restitution, float friction) override;
    /// The same triangle pointing down.
    void CreateTurnedBody(glm::vec2 position, float size, float density, float restitution,
                          float friction) override;

protected:
    /// A triangle the boss dropped falls from the start.
    bool MayMove() const override;
    glm::vec2 BoardHalfSize() const override;
    float PlacementRaise() const override;
    const char* PlaceAtTexture() const override;
    EffectType GlowEffect() const override { return kEffectTriangleGlow; }
    bool PlacedAtIsDisposable() const override { return true; }
};

/// Two crossed make a nurse call.
class CStickMaterial final : public CSilhouetteMaterialBase {
public:
    CStickMaterial() : CSilhouetteMaterialBase(MaterialKind::Stick) {}
    std::unique_ptr<CSilhouetteMaterialBase> Clone() const override;
    /// An upright box, a third of the size wide and one and a half times it high (half-extents).
    void CreateBody(glm::vec2 position, float size, float density, float restitution, float friction) override;
    /// The same box lying down.
    void CreateTurnedBody(glm::vec2 position, float size, float density, float restitution,
                          float friction) override;

protected:
    glm::vec2 BoardHalfSize() const override;
    float PlacementRaise() const override;
    const char* PlaceAtTexture() const override;
    EffectType GlowEffect() const override { return kEffectStickGlow; }
};
