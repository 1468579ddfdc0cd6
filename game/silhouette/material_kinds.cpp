/*
 * Gives each of the three shapes its Box2D body, its picture size and the height at which it
 * rests. The upright and the turned bodies of a shape go through one shared builder, so they
 * differ only in the measures passed in. Every body built here is marked as ground. Sizes are
 * half-measures throughout, so body, picture and resting height have to change together when a
 * shape's proportions change.
 */
#include "game/silhouette/material_kinds.hpp"

#include "game/physics/body_builders.hpp"
#include "game/physics/contact_kind.hpp"

#include <array>

namespace {

using Tumble::Physics::BodyFlags;
using Tumble::Physics::FixtureMaterial;

/// Materials never spin, and may sleep while they rest.
constexpr BodyFlags kMaterialBodyFlags{true, true};

/// A stick is a third of a material's size wide and one and a half times it high.
constexpr float kStickThinness = 1.0f / 3.0f;
// With size 6 the stick has half-extents 2 and 9, so it is 4 wide and 18 high.
constexpr float kStickLength = 1.5f;

b2Vec2 ToBox2D(glm::vec2 position) {
    return b2Vec2(position.x, position.y);
}

void GiveGroundKind(Tumble::Physics::Module::Body& body) {
    body.SetKind(Tumble::Physics::ContactKind::kGround);
}

// The points lie around the middle of the triangle's bounding square, which is the body's origin.
// A `direction` of 1 points it up and -1 points it down.
void BuildTriangle(Tumble::Physics::Module::Body& body, glm::vec2 position, float size, float direction,
                   FixtureMaterial material) {
    // Negating both coordinates is a half turn, not a mirror image, so the points keep their
    // winding. Size 3 gives (-3, -3), (3, -3), (0, 3) upright and (3, 3), (-3, 3), (0, -3) turned.
    const float s = size * direction;
    const std::array<b2Vec2, 3> points{b2Vec2(-s, -s), b2Vec2(s, -s), b2Vec2(0.0f, s)};
    Tumble::Physics::BuildTriangleBody(body, ToBox2D(position), points, material, kMaterialBodyFlags);
    GiveGroundKind(body);
}

// Lying or standing is decided by the caller through the order of the two half-extents; the body
// itself is not rotated.
void BuildStick(Tumble::Physics::Module::Body& body, glm::vec2 position, b2Vec2 halfSize,
                FixtureMaterial material) {
    Tumble::Physics::BuildBoxBody(body, ToBox2D(position), halfSize, material, kMaterialBodyFlags);
    GiveGroundKind(body);
}

} // namespace

std::unique_ptr<CSilhouetteMaterialBase> CCircleMaterial::Clone() const {
    return std::make_unique<CCircleMaterial>(*this);
}

void CCircleMaterial::CreateBody(glm::vec2 position, float size, float density, float restitution,
                                 float friction) {
    Tumble::Physics::BuildCircleBody(body, ToBox2D(position), size,
                                     FixtureMaterial{EffectiveDensity(density), restitution, friction},
                                     kMaterialBodyFlags);
    GiveGroundKind(body);
}

glm::vec2 CCircleMaterial::BoardHalfSize() const {
    return glm::vec2(parameter.size, parameter.size);
}

float CCircleMaterial::PlacementRaise() const {
    return parameter.size;
}

const char* CCircleMaterial::PlaceAtTexture() const {
    return "Resource/Texture/CollisionTestCircle.png";
}

std::unique_ptr<CSilhouetteMaterialBase> CTriangleMaterial::Clone() const {
    return std::make_unique<CTriangleMaterial>(*this);
}

void CTriangleMaterial::CreateBody(glm::vec2 position, float size, float density, float restitution,
                                   float friction) {
    BuildTriangle(body, position, size, 1.0f, FixtureMaterial{EffectiveDensity(density), restitution, friction});
}

// Takes the density as given, while the upright body passes it through EffectiveDensity first.
void CTriangleMaterial::CreateTurnedBody(glm::vec2 position, float size, float density, float restitution,
                                         float friction) {
    BuildTriangle(body, position, size, -1.0f, FixtureMaterial{density, restitution, friction});
}

bool CTriangleMaterial::MayMove() const {
    // The flag alone is enough to let a triangle move, even where the base rule would hold it.
    return CSilhouetteMaterialBase::MayMove() || parameter.noRespawnFlag != 0;
}

glm::vec2 CTriangleMaterial::BoardHalfSize() const {
    return glm::vec2(parameter.size, parameter.size);
}

// The base lies one size below the origin, so raising the triangle by that much rests it on the
// placement point.
float CTriangleMaterial::PlacementRaise() const {
    return parameter.size;
}

const char* CTriangleMaterial::PlaceAtTexture() const {
    return "Resource/Texture/Material/OBJ_tri3.png";
}

std::unique_ptr<CSilhouetteMaterialBase> CStickMaterial::Clone() const {
    return std::make_unique<CStickMaterial>(*this);
}

void CStickMaterial::CreateBody(glm::vec2 position, float size, float density, float restitution,
                                float friction) {
    BuildStick(body, position, b2Vec2(size * kStickThinness, size * kStickLength),
               FixtureMaterial{EffectiveDensity(density), restitution, friction});
}

void CStickMaterial::CreateTurnedBody(glm::vec2 position, float size, float density, float restitution,
                                      float friction) {
    // The upright half-extents swapped: size 6 gives 9 by 2.
    BuildStick(body, position, b2Vec2(size * kStickLength, size * kStickThinness),
               FixtureMaterial{density, restitution, friction});
}

glm::vec2 CStickMaterial::BoardHalfSize() const {
    return glm::vec2(parameter.size * kStickThinness, parameter.size * kStickLength);
}

float CStickMaterial::PlacementRaise() const {
    // Half the stick's height, so size 6 is raised by 9 and its lower end meets the placement
    // point.
    return parameter.size * kStickLength;
}

const char* CStickMaterial::PlaceAtTexture() const {
    return "Resource/Texture/SilhouetteMaterial/bou1.png";
}
