/*
 * Gives every item the same groundwork: placement, board, body, countdown and the marks that end
 * it. A class's Place goes through PlaceAs, which fills the parameter that the board, the body and
 * the tests here then read. From then on one counter drives the waits, lifetimes and delays, so an
 * item can time only one thing at once. Nothing here deletes an item: the methods only raise
 * removeFlag, and the item pass acts on it.
 */
#include "game/silhouette/silhouette_item.hpp"

#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/player.hpp"

#include <array>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace {

/// The prototype names by item code.
constexpr std::array<std::string_view, 8> kPrototypeNames{
    "Bike", "JumpStool", "AirHorn", "NurseCall", "Bomb", "Flask", "FlaskBullet", "AirHornBullet",
};

} // namespace

// The code is used directly as the index, so the table must keep the order of ItemKind: 4 gives
// "Bomb", while -1 and 8 give an empty view.
std::string_view ItemPrototypeName(std::int32_t kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= kPrototypeNames.size()) {
        return {};
    }
    return kPrototypeNames[static_cast<std::size_t>(kind)];
}

// The board and the body are not taken over, so a clone never shares a Box2D body with its source.
CSilhouetteItemBase::CSilhouetteItemBase(const CSilhouetteItemBase& other)
    : C3DElementBase(other), parameter(other.parameter) {}

CSilhouetteItemBase::~CSilhouetteItemBase() {
    RemoveFromDrawer();
}

// The mode is fixed, whereas a material passes its own drawMode: an item has no look for other
// depth levels.
void CSilhouetteItemBase::Draw() {
    DrawWithDepthMode(static_cast<std::int32_t>(DepthMode::Active), drawable);
}

bool CSilhouetteItemBase::CreateBody(glm::vec2 position, float size,
                                     Tumble::Physics::FixtureMaterial material) {
    return Tumble::Physics::BuildCircleBody(body, b2Vec2(position.x, position.y), size, material, kBodyFlags);
}

std::int32_t CSilhouetteItemBase::RequestEffect(EffectType type) const {
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return 0;
    }
    EffectRequest request;
    request.type = type;
    request.position = parameter.position;
    // Counted before Create so that growth proves an effect was made: 3 before and 4 after returns
    // the new effect's life, 3 and 3 returns 0.
    const std::size_t before = effects->Count();
    effects->Create(request);
    // A request that made nothing has no duration: the last effect in the list is another's.
    return effects->Count() > before ? effects->LatestLife() : 0;
}

// Unlike RequestEffect it does not check whose effect is last, so ask right after making one.
std::int32_t CSilhouetteItemBase::LatestEffectDuration() {
    const EffectManager* effects = EffectManager::Instance();
    return effects != nullptr ? effects->LatestLife() : 0;
}

// From 3 the calls return false, false, true, and false from then on. A counter that starts at 0
// never returns true, so an item waiting on it would never finish.
bool CSilhouetteItemBase::CountDown() {
    if (parameter.counter <= 0) {
        return false;
    }
    return --parameter.counter == 0;
}

void CSilhouetteItemBase::ActiveExecute() {
    if (CountDown()) {
        parameter.removeFlag = 1;
    }
}

void CSilhouetteItemBase::BulletExecute() {
    const bool finished = CountDown();
    // The force is the weight reversed: mass 2 under gravity -10 gets +20 upwards. It has to be
    // applied again each frame, the last one included, or the bullet starts to drop.
    if (b2Body* physics = body.GetBody()) {
        const float gravity = physics->GetWorld()->GetGravity().y;
        physics->ApplyForceToCenter(b2Vec2(0.0f, -physics->GetMass() * gravity), true);
    }
    if (finished) {
        parameter.removeFlag = 1;
    }
}

// With the centre at y 10, size 4 and height 2, the feet must lie between 14 and 16, both ends
// excluded. Depth levels are not compared here.
bool CSilhouetteItemBase::PlayerStandsOn(float height) const {
    const CPlayer* player = RunningPlayer();
    if (player == nullptr) {
        return false;
    }
    const glm::vec3& feet = player->parameter.position;
    const glm::vec3& centre = parameter.position;
    const float halfSize = parameter.size;
    const float top = centre.y + halfSize;
    return feet.x > centre.x - halfSize && feet.x < centre.x + halfSize && feet.y > top &&
           feet.y < top + height;
}

void CSilhouetteItemBase::SetVelocityOf(const Tumble::Physics::Module::Body& target, glm::vec2 velocity) {
    if (b2Body* physics = target.GetBody()) {
        physics->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

glm::vec2 CSilhouetteItemBase::VelocityOf(const Tumble::Physics::Module::Body& target) {
    if (const b2Body* physics = target.GetBody()) {
        const b2Vec2 velocity = physics->GetLinearVelocity();
        return glm::vec2(velocity.x, velocity.y);
    }
    return glm::vec2(0.0f);
}

void CSilhouetteItemBase::ShowOnceAppeared() {
    CountDown();
    // Tests the counter and not CountDown's result, which stays false for a counter that began at
    // 0 and would leave the board hidden.
    if (parameter.counter <= 0) {
        drawable.visible = true;
    }
}

// The counter is left untouched, so an item that waits must set its own.
void CSilhouetteItemBase::PlaceAs(ItemKind kind, const glm::vec3& position, std::int32_t depthLevel,
                                  float size) {
    parameter.itemKind = kind;
    parameter.position = position;
    parameter.depthLevel = depthLevel;
    parameter.size = size;
    parameter.stateIndex = 0;
    parameter.removeFlag = 0;
}

void CSilhouetteItemBase::CreateItemBoard(const std::optional<std::string>& texturePath) {
    Karst::DirectX::Primitive::BoardSizeRecord half;
    // These are half extents: size 3 makes a board 6 wide and 6 high.
    half.halfWidth = parameter.size;
    half.halfHeight = parameter.size;
    drawable.CreateBoard(texturePath, half, parameter.position, 0, 0.0f);
    // Drawn by the drawer inside the depth-of-field capture; the device manager's pass would
    // draw it a second time over the composite.
    drawable.autoDraw = false;
}

void CSilhouetteItemBase::RemoveIfPlayerChangedLevel() {
    const CPlayer* player = RunningPlayer();
    if (player != nullptr && player->parameter.depthLevel != parameter.depthLevel) {
        parameter.removeFlag = 1;
    }
}

// Box2D knows only x and y, so z stays as placed. Without a body the board is still moved to the
// stored position.
void CSilhouetteItemBase::FollowBody() {
    if (const b2Body* physics = body.GetBody()) {
        const b2Vec2 at = physics->GetPosition();
        parameter.position.x = at.x;
        parameter.position.y = at.y;
    }
    drawable.SetPosition(parameter.position);
}

void CSilhouetteItemBase::MakeAttackingSensor(Tumble::Physics::Module::Body& target) {
    // Only fixtures already on the body are changed, so call this after the body is built; one
    // added later would still be solid.
    for (const auto& holder : target.GetFixtures()) {
        if (holder->fixture != nullptr) {
            holder->fixture->SetSensor(true);
        }
    }
    target.SetKind(Tumble::Physics::ContactKind::kItem);
}
