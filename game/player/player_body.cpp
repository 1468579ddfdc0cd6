#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/player/player.hpp"

#include <array>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <memory>
#include <utility>

namespace {

using Tumble::Physics::BodyFixture;
namespace FilterEntry = Tumble::Physics::FilterEntry;

constexpr Tumble::Physics::FixtureMaterial kPlayerMaterial{1.0f, 0.0f, 0.0f};
/// Upright, and never asleep: the states set its velocity every frame.
constexpr Tumble::Physics::BodyFlags kPlayerBodyFlags{true, false};

/// One box fixture of the body: centre relative to the body origin, half size, sensor or not.
struct PlayerBox {
    float centreX;
    float centreY;
    float halfWidth;
    float halfHeight;
    bool sensor;
};

/// Fixtures 1 to 6, in order: lower and upper body, the two small probes beside the centre, the
/// ground sensor and the damage sensor. Fixture 0 is the point at the body origin.
constexpr std::array<PlayerBox, 6> kPlayerBoxes{{
    {0.0f, 1.6f, 2.0f, 1.6f, false},
    {0.0f, 4.8f, 2.0f, 3.2f, false},
    {0.11f, 0.8f, 0.02f, 0.05f, true},
    {-0.11f, 0.8f, 0.02f, 0.05f, true},
    {0.0f, 0.28f, 1.1f, 2.0f, true},
    {0.0f, 4.8f, 2.4f, 4.4f, true},
}};

void AddSensorFlag(BodyFixture* holder, bool sensor) {
    if (holder != nullptr && holder->fixture != nullptr) {
        holder->fixture->SetSensor(sensor);
    }
}

/// A sensor point at the body origin. The shape builders refuse a circle without a radius, so
/// it is made here.
void AddOriginPoint(Tumble::Physics::Module::Body& body) {
    auto point = std::make_unique<b2CircleShape>();
    point->m_p.SetZero();
    point->m_radius = 0.0f;
    auto holder = std::make_unique<BodyFixture>();
    holder->shape = std::move(point);
    holder->material = kPlayerMaterial;
    AddSensorFlag(body.AddFixture(std::move(holder)), true);
}

void AddBox(Tumble::Physics::Module::Body& body, const PlayerBox& box) {
    auto holder = std::make_unique<BodyFixture>();
    const b2Vec2 centre(box.centreX, box.centreY);
    const b2Vec2 halfSize(box.halfWidth, box.halfHeight);
    if (Tumble::Physics::MakeBox(*holder, centre, halfSize, kPlayerMaterial)) {
        AddSensorFlag(body.AddFixture(std::move(holder)), box.sensor);
    }
}

void ApplyFixtureFilter(const Tumble::Physics::Module::Body& body, std::size_t index, std::int32_t entry) {
    const BodyFixture* holder = body.GetFixture(index);
    const auto filter = Tumble::Physics::CollisionFilterOf(entry);
    if (holder != nullptr && holder->fixture != nullptr && filter) {
        holder->fixture->SetFilterData(*filter);
    }
}

} // namespace

void CPlayer::BuildPlayerBody() {
    const b2Vec2 origin(parameter.position.x, parameter.position.y);
    if (!Tumble::Physics::BuildBody(body, kPlayerBodyFlags, origin, kPlayerMaterial.density)) {
        return;
    }
    AddOriginPoint(body);
    for (const PlayerBox& box : kPlayerBoxes) {
        AddBox(body, box);
    }
    body.SetKind(Tumble::Physics::ContactKind::kPlayer);
    body.ApplyFilter(FilterEntry::kPlayerBody);
    ApplyFixtureFilter(body, kGroundSensorFixture, FilterEntry::kPlayerLowerSensor);
    ApplyFixtureFilter(body, kDamageSensorFixture, FilterEntry::kPlayerDamageSensor);
}

bool CPlayer::IsOnGround() const {
    return FixtureTouchingKinds(kGroundSensorFixture) != 0;
}

std::int32_t CPlayer::FixtureTouchingKinds(std::size_t index) const {
    const BodyFixture* holder = body.GetFixture(index);
    return holder != nullptr ? holder->GetTouchingKinds() : 0;
}
