/*
 * Checks how a Body is built, given fixtures, kinds and filters, torn down and handed over, all
 * against a real Box2D world. The shape builders take no world argument, so a Base must be alive
 * before they run. A fixture starts as a BodyFixture holder, gets its shape from a Make function
 * and passes through AddFixture into the body, which then owns it. The world keeps one anchor body
 * of its own, so body counts start at one, and a refused build must leave the count unchanged.
 */
#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/material_body.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::BodyFixture;
using Tumble::Physics::BuildBody;
using Tumble::Physics::BuildBoxBody;
using Tumble::Physics::BuildCircleBody;
using Tumble::Physics::BuildTriangleBody;
using Tumble::Physics::World::Base;
namespace ContactKind = Tumble::Physics::ContactKind;

// Comparisons such as radius <= 0 are false for NaN, so a plain range check lets it through; the
// cases using it show that it is refused all the same.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// A valid counter-clockwise triangle of area 2, so when a build with it is refused, the shape is
// not the reason.
const std::array<b2Vec2, 3> kTriangle{b2Vec2(-1.0f, -1.0f), b2Vec2(1.0f, -1.0f), b2Vec2(0.0f, 1.0f)};

// The builders have no argument for static or dynamic: density decides. The type field checks that
// choice in the body's state, and falls checks it in its motion.
struct GravityCase {
    const char* name;
    float density;
    b2BodyType type;
    bool falls;
};

void PrintTo(const GravityCase& gravityCase, std::ostream* out) {
    *out << gravityCase.name;
}

class BodyUnderGravity : public testing::TestWithParam<GravityCase> {};

TEST_P(BodyUnderGravity, OnlyABodyWithDensityFalls) {
    const GravityCase& gravityCase = GetParam();
    Base world;
    Body box;
    ASSERT_TRUE(BuildBoxBody(box, b2Vec2(2.0f, 10.0f), b2Vec2(0.5f, 0.5f), {gravityCase.density, 0.0f, 0.5f},
                             kUpright));
    EXPECT_EQ(box.GetBody()->GetType(), gravityCase.type);
    // Taken as thirty steps of 1/30 s, the fall is a little over 5: Box2D updates the speed before
    // it moves the body, giving 10/900 * (1 + 2 + ... + 30) = 5.17, still within the 0.2 allowed.
    StepFrames(world, 30);
    const b2Vec2 position = box.GetBody()->GetPosition();
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    if (gravityCase.falls) {
        // One second of free fall at 10 m/s²: about 5 m.
        EXPECT_NEAR(position.y, 10.0f - 5.0f, 0.2f);
    } else {
        EXPECT_FLOAT_EQ(position.y, 10.0f);
    }
}

// The tiny density guards the border between static and dynamic: only exact zero may stay put, and
// a light body falls as fast as a heavy one.
INSTANTIATE_TEST_SUITE_P(Body, BodyUnderGravity,
                         testing::Values(GravityCase{"DensityZeroStaysStatic", 0.0f, b2_staticBody, false},
                                         GravityCase{"DensityOneFalls", 1.0f, b2_dynamicBody, true},
                                         GravityCase{"TinyDensityFallsAsFast", 0.001f, b2_dynamicBody, true}),
                         [](const testing::TestParamInfo<GravityCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(Body, TheBuiltBodyTakesTheFlagsAndStartsStillUnturnedAndAwake) {
    Base world;
    Body body;
    // The flags are fixed rotation first, then permission to sleep. The second body below swaps
    // both values, so flags that were ignored or exchanged would fail on one of the two.
    ASSERT_TRUE(BuildCircleBody(body, b2Vec2(1.0f, 2.0f), 0.5f, kSolid, {true, false}));
    const b2Body& box = *body.GetBody();
    EXPECT_TRUE(box.IsFixedRotation());
    EXPECT_FALSE(box.IsSleepingAllowed());
    EXPECT_TRUE(box.IsAwake());
    EXPECT_TRUE(box.IsEnabled());
    EXPECT_FALSE(box.IsBullet());
    EXPECT_EQ(box.GetAngle(), 0.0f);
    EXPECT_EQ(box.GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body.GetWorld(), &world.GetWorld());

    Body other;
    ASSERT_TRUE(BuildBody(other, {false, true}, b2Vec2(0.0f, 0.0f), 0.0f));
    EXPECT_FALSE(other.GetBody()->IsFixedRotation());
    EXPECT_TRUE(other.GetBody()->IsSleepingAllowed());
    // BuildBody makes the bare b2Body only; fixtures come later through AddFixture, unlike with
    // the box, triangle and circle builders.
    EXPECT_TRUE(other.GetFixtures().empty());
}

TEST(Body, AnAddedFixtureCarriesItsRecordTheDefaultFilterAndItsMaterial) {
    Base world;
    Body body;
    ASSERT_TRUE(BuildBody(body, kUpright, b2Vec2(0.0f, 0.0f), 1.0f));
    auto holder = std::make_unique<BodyFixture>();
    ASSERT_TRUE(
        Tumble::Physics::MakeBox(*holder, b2Vec2(1.0f, 0.0f), b2Vec2(0.5f, 0.25f), {2.0f, 0.3f, 0.7f}));
    // Ownership moves into the body here; the returned pointer only refers to the holder and is
    // valid while the body keeps it.
    BodyFixture* added = body.AddFixture(std::move(holder));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(body.GetFixture(0), added);
    // An index past the last fixture gives null instead of reading outside the list.
    EXPECT_EQ(body.GetFixture(1), nullptr);

    b2Fixture& fixture = *added->fixture;
    // Compared by address: the Box2D fixture must lead back to the very record inside the holder,
    // since a copy would not follow later changes of owner or kind.
    EXPECT_EQ(Tumble::Physics::RecordOf(&fixture), &added->record);
    EXPECT_EQ(added->record.owner, &body);
    EXPECT_FALSE(fixture.IsSensor());
    // These three values are Box2D's own defaults, under which a fixture collides with everything
    // whose mask accepts category 1.
    EXPECT_EQ(fixture.GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(fixture.GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(fixture.GetFilterData().groupIndex, 0);
    // The material is given as density, restitution, friction. The fixture's density of 2 is
    // separate from the 1 passed to BuildBody, which settled the body's type.
    EXPECT_FLOAT_EQ(fixture.GetDensity(), 2.0f);
    EXPECT_FLOAT_EQ(fixture.GetRestitution(), 0.3f);
    EXPECT_FLOAT_EQ(fixture.GetFriction(), 0.7f);
    EXPECT_EQ(added->offset, b2Vec2(1.0f, 0.0f));
    // The box is centred at its offset.
    EXPECT_TRUE(fixture.TestPoint(b2Vec2(1.4f, 0.2f)));
    // The box spans x 0.5 to 1.5, so 0.4 is just outside. The point (1.4, 0.2) above is inside
    // only because the sizes are half sizes; with full sizes the box would end at x 1.25.
    EXPECT_FALSE(fixture.TestPoint(b2Vec2(0.4f, 0.0f)));
}

TEST(Body, PolygonsAndEdgesCarryTheTenMillimetreSkin) {
    // No world is needed here: the shapes live in their holders until a body takes them.
    BodyFixture box;
    BodyFixture triangle;
    BodyFixture edge;
    BodyFixture circle;
    ASSERT_TRUE(Tumble::Physics::MakeBox(box, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), kSolid));
    ASSERT_TRUE(Tumble::Physics::MakeTriangle(triangle, kTriangle, b2Vec2(0.0f, 0.0f), kSolid));
    ASSERT_TRUE(
        Tumble::Physics::MakeEdge(edge, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 0.0f), kSolid));
    ASSERT_TRUE(Tumble::Physics::MakeCircle(circle, b2Vec2(0.0f, 0.0f), 0.25f, kSolid));
    EXPECT_FLOAT_EQ(box.shape->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(triangle.shape->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(edge.shape->m_radius, 0.01f);
    // A circle uses m_radius for its real radius, so it has no skin on top; for the other shapes
    // the same field is the rounding around their edges.
    EXPECT_FLOAT_EQ(circle.shape->m_radius, 0.25f);
}

TEST(Body, AHolderWithAShapeKeepsIt) {
    BodyFixture holder;
    ASSERT_TRUE(Tumble::Physics::MakeCircle(holder, b2Vec2(0.0f, 0.0f), 0.25f, kSolid));
    // A holder takes one shape only. The radius read next tells which one it has: 0.25 is the
    // circle's, while a box would show 0.01.
    EXPECT_FALSE(Tumble::Physics::MakeBox(holder, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), kSolid));
    EXPECT_FLOAT_EQ(holder.shape->m_radius, 0.25f);
}

TEST(Body, AFixtureCannotBeAddedBeforeTheBodyIsBuiltOrWithoutAShape) {
    Base world;
    Body body;
    auto holder = std::make_unique<BodyFixture>();
    Tumble::Physics::MakeCircle(*holder, b2Vec2(0.0f, 0.0f), 0.25f, kSolid);
    // The shape is valid, so the missing b2Body is the only ground for refusal. After the build
    // below, it is the other way round: the body is ready and the holder is empty or null.
    EXPECT_EQ(body.AddFixture(std::move(holder)), nullptr);
    ASSERT_TRUE(BuildBody(body, kUpright, b2Vec2(0.0f, 0.0f), 1.0f));
    EXPECT_EQ(body.AddFixture(std::make_unique<BodyFixture>()), nullptr);
    EXPECT_EQ(body.AddFixture(nullptr), nullptr);
    EXPECT_TRUE(body.GetFixtures().empty());
}

// Each builder, run on a body that a first build already filled.
struct RebuildCase {
    const char* name;
    // Returns the builder's own result. UnusableShape uses the same type with bodies that are
    // still empty.
    std::function<bool(Body&)> build;
};

void PrintTo(const RebuildCase& rebuildCase, std::ostream* out) {
    *out << rebuildCase.name;
}

class BuiltBody : public testing::TestWithParam<RebuildCase> {};

TEST_P(BuiltBody, RefusesASecondBuildAndKeepsItsFirst) {
    Base world;
    Body body;
    ASSERT_TRUE(BuildCircleBody(body, b2Vec2(1.0f, 1.0f), 0.5f, kSolid, kUpright));
    const b2Body* first = body.GetBody();
    EXPECT_FALSE(GetParam().build(body));
    EXPECT_EQ(body.GetBody(), first);
    EXPECT_EQ(body.GetFixtures().size(), 1u);
    // A build that created its b2Body before noticing the first one would leave three bodies here.
    EXPECT_EQ(world.GetWorld().GetBodyCount(), 2); // with the anchor
}

INSTANTIATE_TEST_SUITE_P(
    Body, BuiltBody,
    testing::Values(
        RebuildCase{"Bare", [](Body& body) { return BuildBody(body, kUpright, b2Vec2(0.0f, 0.0f), 1.0f); }},
        RebuildCase{"Box",
                    [](Body& body) {
                        return BuildBoxBody(body, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), kSolid, kUpright);
                    }},
        RebuildCase{"Triangle",
                    [](Body& body) {
                        return BuildTriangleBody(body, b2Vec2(0.0f, 0.0f), kTriangle, kSolid, kUpright);
                    }},
        RebuildCase{
            "Circle",
            [](Body& body) { return BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 1.0f, kSolid, kUpright); }}),
    [](const testing::TestParamInfo<RebuildCase>& caseInfo) { return std::string(caseInfo.param.name); });

class UnusableShape : public testing::TestWithParam<RebuildCase> {};

// A body without its fixture must not stay behind, so the count is checked as well as the result
// and the pointer.
TEST_P(UnusableShape, BuildsNoBodyAtAll) {
    Base world;
    Body body;
    EXPECT_FALSE(GetParam().build(body));
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_EQ(world.GetWorld().GetBodyCount(), 1); // the anchor alone
}

INSTANTIATE_TEST_SUITE_P(
    Body, UnusableShape,
    testing::Values(
        RebuildCase{"FlatBox",
                    [](Body& body) {
                        // The half height of zero leaves a box without area.
                        return BuildBoxBody(body, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), kSolid, kUpright);
                    }},
        RebuildCase{"NegativeBox",
                    [](Body& body) {
                        return BuildBoxBody(body, b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, 1.0f), kSolid, kUpright);
                    }},
        RebuildCase{"TriangleOnALine",
                    [](Body& body) {
                        // The corners lie on the line y = x: the cross product of (1, 1) and (2,
                        // 2) is 1 * 2 - 1 * 2 = 0, so the triangle has no area.
                        return BuildTriangleBody(body, b2Vec2(0.0f, 0.0f),
                                                 {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), b2Vec2(2.0f, 2.0f)},
                                                 kSolid, kUpright);
                    }},
        RebuildCase{"TriangleWithTwoCornersTogether",
                    [](Body& body) {
                        // The area is small but not zero, 0.001 * 5 / 2 = 0.0025, so a check for
                        // zero area alone would pass it. Box2D merges polygon corners this close
                        // together, which would leave only two.
                        return BuildTriangleBody(
                            body, b2Vec2(0.0f, 0.0f),
                            {b2Vec2(0.0f, 0.0f), b2Vec2(0.001f, 0.0f), b2Vec2(0.0f, 5.0f)}, kSolid, kUpright);
                    }},
        RebuildCase{
            "CircleWithoutRadius",
            [](Body& body) { return BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 0.0f, kSolid, kUpright); }},
        RebuildCase{
            "CircleWithNaNRadius",
            [](Body& body) { return BuildCircleBody(body, b2Vec2(0.0f, 0.0f), kNaN, kSolid, kUpright); }},
        RebuildCase{"NegativeDensity",
                    [](Body& body) {
                        // Zero density already means a static body, so a negative one has no
                        // meaning left and is refused rather than treated as zero.
                        return BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 1.0f, {-1.0f, 0.0f, 0.0f}, kUpright);
                    }},
        RebuildCase{"NaNFriction",
                    [](Body& body) {
                        return BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 1.0f, {1.0f, 0.0f, kNaN}, kUpright);
                    }},
        RebuildCase{
            "PositionNotANumber",
            [](Body& body) { return BuildCircleBody(body, b2Vec2(kNaN, 0.0f), 1.0f, kSolid, kUpright); }}),
    [](const testing::TestParamInfo<RebuildCase>& caseInfo) { return std::string(caseInfo.param.name); });

// This depends on no Base being alive, which holds because the other tests destroy their worlds
// before they end.
TEST(Body, NothingIsBuiltWithoutAWorld) {
    Body body;
    EXPECT_FALSE(BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 1.0f, kSolid, kUpright));
    EXPECT_EQ(body.GetBody(), nullptr);
}

TEST(Body, DestroyingTwiceIsHarmlessAndTheBodyCanBeBuiltAgain) {
    Base world;
    Body body;
    ASSERT_TRUE(BuildCircleBody(body, b2Vec2(0.0f, 5.0f), 1.0f, kSolid, kUpright));
    body.Destroy();
    EXPECT_EQ(body.GetBody(), nullptr);
    // Destroy clears the world pointer, the fixtures and the touching kinds along with the body,
    // so nothing from the first life carries over into a rebuild.
    EXPECT_EQ(body.GetWorld(), nullptr);
    EXPECT_TRUE(body.GetFixtures().empty());
    EXPECT_EQ(body.GetTouchingKinds(), 0);
    EXPECT_EQ(world.GetWorld().GetBodyCount(), 1);
    // The count must stay at one: the second call finds no body and must not remove the anchor.
    body.Destroy();
    EXPECT_EQ(world.GetWorld().GetBodyCount(), 1);

    // Built with a different material this time; a single fixture shows that the old one was not
    // kept beside it.
    ASSERT_TRUE(BuildCircleBody(body, b2Vec2(0.0f, 5.0f), 1.0f, kFixed, kUpright));
    EXPECT_EQ(body.GetFixtures().size(), 1u);
    EXPECT_EQ(world.GetWorld().GetBodyCount(), 2);
}

TEST(Body, DestroyingANeverBuiltBodyIsHarmless) {
    Body body;
    body.Destroy();
    EXPECT_EQ(body.GetBody(), nullptr);
}

TEST(Body, ABodyOutlivingItsWorldIsLeftEmptyInsteadOfDangling) {
    auto world = std::make_unique<Base>();
    Body body;
    ASSERT_TRUE(BuildCircleBody(body, b2Vec2(0.0f, 5.0f), 1.0f, kSolid, kUpright));
    testing::internal::CaptureStderr();
    // The b2World frees its bodies as it goes, so the wrapper's pointer and fixtures must be
    // cleared during this call. The message captured around it reports the body left inside.
    world.reset();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("still in the physics world"), std::string::npos);
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_TRUE(body.GetFixtures().empty());
    // There is neither a body nor a world to reach any more, so this call must return without
    // touching either.
    body.Destroy();
}

// The box covers heights 49.5 to 50.5 and the circle, hung 2 lower, 47.5 to 48.5. The gap between
// them lets one neighbour touch the box alone and the other the circle alone.
TEST(Body, SetKindMarksEveryFixtureAndTheBodyAnswersForAllOfThem) {
    Base world;
    Body body;
    ASSERT_TRUE(BuildBoxBody(body, b2Vec2(0.0f, 50.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright));
    auto second = std::make_unique<BodyFixture>();
    Tumble::Physics::MakeCircle(*second, b2Vec2(0.0f, -2.0f), 0.5f, kSolid);
    body.AddFixture(std::move(second));
    // Without gravity the body stays at its height during the step, so the overlaps are those set
    // up here.
    body.GetBody()->SetGravityScale(0.0f);
    body.SetKind(ContactKind::kPlayer);
    for (const auto& holder : body.GetFixtures()) {
        EXPECT_EQ(holder->record.kind, ContactKind::kPlayer);
        EXPECT_EQ(holder->record.owner, &body);
    }

    Body enemy;
    BuildHoveringBox(enemy, b2Vec2(0.0f, 50.9f));
    enemy.SetKind(ContactKind::kEnemy);
    Body material;
    BuildHoveringBox(material, b2Vec2(0.0f, 47.6f));
    material.SetKind(ContactKind::kGround);
    // Sensors report an overlap without pushing, so the neighbours register their kinds and
    // nothing is moved apart.
    FirstFixture(enemy).SetSensor(true);
    FirstFixture(material).SetSensor(true);
    // Box2D finds contacts while stepping, so the touching kinds are empty until one step has run.
    StepFrames(world, 1);
    EXPECT_EQ(body.GetFixture(0)->GetTouchingKinds(), ContactKind::kEnemy);
    EXPECT_EQ(body.GetFixture(1)->GetTouchingKinds(), ContactKind::kGround);
    // Kinds are bits: each fixture knows only what touches it, and the body joins the answers of
    // its fixtures with OR.
    EXPECT_EQ(body.GetTouchingKinds(), ContactKind::kEnemy | ContactKind::kGround);
}

TEST(Body, ApplyFilterReachesEveryFixture) {
    Base world;
    Body body;
    ASSERT_TRUE(BuildBoxBody(body, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright));
    auto second = std::make_unique<BodyFixture>();
    Tumble::Physics::MakeCircle(*second, b2Vec2(0.0f, -2.0f), 0.5f, kSolid);
    body.AddFixture(std::move(second));
    ASSERT_TRUE(body.ApplyFilter(Tumble::Physics::FilterEntry::kEnemy));
    for (const auto& holder : body.GetFixtures()) {
        EXPECT_EQ(holder->fixture->GetFilterData().categoryBits, 0x0800);
        // The mask is 0x0800 + 0x0004 + 0x0001. It contains the category itself, so two bodies
        // with this filter collide with each other, and it also accepts fixtures still on the
        // default category 0x0001.
        EXPECT_EQ(holder->fixture->GetFilterData().maskBits, 0x0805);
    }
}

TEST(Body, ACopyStartsWithoutABody) {
    Base world;
    Tumble::Physics::Module::MaterialBody prototype;
    Tumble::Physics::Module::MaterialBody built;
    ASSERT_TRUE(BuildCircleBody(built, b2Vec2(0.0f, 0.0f), 1.0f, kSolid, kUpright));
    const Tumble::Physics::Module::MaterialBody copyOfPrototype(prototype);
    // Copying the b2Body pointer would give two owners that both destroy the same body, so the
    // copy starts empty and the original keeps its own.
    const Tumble::Physics::Module::MaterialBody copyOfBuilt(built);
    EXPECT_EQ(copyOfPrototype.GetBody(), nullptr);
    EXPECT_EQ(copyOfBuilt.GetBody(), nullptr);
    EXPECT_TRUE(copyOfBuilt.GetFixtures().empty());
    EXPECT_NE(built.GetBody(), nullptr);
}

TEST(Body, TakeOverMovesTheBodyAndItsFixturesAndLeavesTheSourceEmpty) {
    Base world;
    Body source;
    ASSERT_TRUE(BuildCircleBody(source, b2Vec2(0.0f, 0.0f), 1.0f, kSolid, kUpright));
    source.SetKind(ContactKind::kEnemy);
    b2Body* box = source.GetBody();
    Body target;
    ASSERT_TRUE(target.TakeOver(source));
    // The same b2Body changes hands instead of being rebuilt, so its place and motion in the world
    // are not interrupted.
    EXPECT_EQ(target.GetBody(), box);
    EXPECT_EQ(target.GetWorld(), &world.GetWorld());
    // The way back from the b2Body must lead to the new owner as well, and so must each fixture
    // record; otherwise a contact would still name the emptied source.
    EXPECT_EQ(Tumble::Physics::Module::BodyOf(box), &target);
    ASSERT_EQ(target.GetFixtures().size(), 1u);
    EXPECT_EQ(target.GetFixture(0)->record.owner, &target);
    EXPECT_EQ(target.GetFixture(0)->record.kind, ContactKind::kEnemy);
    EXPECT_EQ(source.GetBody(), nullptr);
    EXPECT_EQ(source.GetWorld(), nullptr);
    EXPECT_TRUE(source.GetFixtures().empty());
    // The source has nothing left to give, and the target already holds a body.
    EXPECT_FALSE(target.TakeOver(source));
    // Taking over from itself must be refused, because emptying the source would empty the target
    // too.
    EXPECT_FALSE(target.TakeOver(target));
}

} // namespace
