/*
 * Checks that a drawable joined to a physics body follows it. Drawing first copies the body's
 * position, and its angle as a turn in the screen plane, and then draws; each copy can be switched
 * off by its own flag. Nothing is copied by a world step, so a test has to step first and draw
 * afterwards. Two fakes cover drawables with and without a rotation vector, and the game's own
 * board and model are tried as well. AttachBody is the other way to get a body: it takes one over
 * from a source and loads the resource.
 */
#include "engine/graphics/drawable_instance.hpp"
#include "game/physics/animation_drawable_body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/drawable_body.hpp"
#include "game/physics/primitive_drawable_body.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"
#include "tests/support/float_expectations.hpp"

#include <box2d/b2_body.h>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace PhysicsTest;
using Tumble::Interface::DrawableBody;
using Tumble::Physics::World::Base;

// Stands in for a textured board: keeps its rotation vector and what it was asked to load.
class FakeBoard : public Karst::Interface::DrawableInstance {
public:
    void Load(const std::string& path) override {
        loads.push_back(path);
        // The inherited resourceName lets code that knows just the base class see that something
        // has been loaded.
        resourceName = path;
    }
    void Draw() override {
        // Counts real drawing only. The check for visibility sits here, in the drawable, so a
        // hidden one can still be moved by its body.
        if (visible) {
            ++draws;
        }
    }

    glm::vec3 rotation{0.0f, 0.0f, 0.0f};
    std::vector<std::string> loads;
    int draws = 0;
};

// Stands in for an animated model: no rotation storage.
class FakeModel : public Karst::Interface::DrawableInstance {
public:
    void Load(const std::string& path) override { loads.push_back(path); }
    void Draw() override {
        if (visible) {
            ++draws;
        }
    }

    std::vector<std::string> loads;
    int draws = 0;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Where the drawable's world matrix sends the point one unit along x: shows its turn.
glm::vec3 TurnedUnitX(const Karst::Interface::Transform& transform) {
    // The first column of a glm matrix is the image of the unit x direction. The translation is in
    // the last column, so the position does not affect the result.
    return glm::vec3(transform.world[0]);
}

struct DrawableBodyTest : testing::Test {
    DrawableBodyTest() {
        Tumble::Physics::BuildBoxBody(board, b2Vec2(3.0f, 4.0f), b2Vec2(0.5f, 0.5f), kFixed, kUpright);
        // The builder made the body upright, so the turn is set afterwards. The body is fixed and
        // needs no step to have this position and angle.
        board.GetBody()->SetTransform(b2Vec2(3.0f, 4.0f), kQuarterTurn);
        // A Box2D body has no depth, so z comes from this field and not from the body.
        board.drawZ = 2.0f;
    }

    // Half of pi, since Box2D measures angles in radians.
    static constexpr float kQuarterTurn = 1.5707964f;
    Base world;
    DrawableBody<FakeBoard> board;
};

TEST_F(DrawableBodyTest, DrawingPutsTheBoardWhereTheBodyIsAndTurnsItByTheBodysAngle) {
    board.Draw();
    ExpectNear(board.Position(), glm::vec3(3.0f, 4.0f, 2.0f));
    // The body's angle goes into the x component of the rotation vector; the other two stay zero.
    ExpectNear(board.rotation, glm::vec3(kQuarterTurn, 0.0f, 0.0f));
    // A quarter turn in the screen plane sends x to y.
    ExpectNear(TurnedUnitX(board), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(board.draws, 1);
}

TEST_F(DrawableBodyTest, WithoutPositionSyncTheBoardStaysWhereItsOwnerPutIt) {
    board.syncPosition = false;
    // The z also stays at -3: with syncing off, drawZ of 2 is not applied either.
    board.SetPosition(glm::vec3(-1.0f, -2.0f, -3.0f));
    board.Draw();
    ExpectNear(board.Position(), glm::vec3(-1.0f, -2.0f, -3.0f));
    ExpectNear(board.rotation, glm::vec3(kQuarterTurn, 0.0f, 0.0f));
}

TEST_F(DrawableBodyTest, WithoutRotationSyncTheBoardKeepsItsTurn) {
    board.syncRotation = false;
    board.Draw();
    ExpectNear(board.rotation, glm::vec3(0.0f, 0.0f, 0.0f));
    // The matrix is checked besides the vector, because either could be turned without the other.
    ExpectNear(TurnedUnitX(board), glm::vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(board.Position(), glm::vec3(3.0f, 4.0f, 2.0f));
}

TEST_F(DrawableBodyTest, AHiddenBoardFollowsTheBodyButDrawsNothing) {
    board.visible = false;
    board.Draw();
    EXPECT_EQ(board.draws, 0);
    // Following while hidden means that the board is already in the right place when it is shown
    // again.
    ExpectNear(board.Position(), glm::vec3(3.0f, 4.0f, 2.0f));
}

TEST_F(DrawableBodyTest, ABoardFollowsItsFallingBody) {
    DrawableBody<FakeBoard> falling;
    Tumble::Physics::BuildBoxBody(falling, b2Vec2(0.0f, 10.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    StepFrames(world, 10);
    // Drawing comes after the steps because it copies the position at that moment. Drawn before
    // them, the board would stay at the starting height.
    falling.Draw();
    EXPECT_FLOAT_EQ(falling.Position().y, falling.GetBody()->GetPosition().y);
    EXPECT_LT(falling.Position().y, 10.0f);
}

TEST_F(DrawableBodyTest, AGameBoardFollowsItsFallingBodyAndTurnsWithIt) {
    Tumble::DirectX::Primitive::DrawableBody falling;
    Tumble::Physics::BuildBoxBody(falling, b2Vec2(0.0f, 10.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    falling.GetBody()->SetAngularVelocity(1.0f);
    falling.drawZ = 2.0f;
    StepFrames(world, 10);
    falling.Draw();
    EXPECT_FLOAT_EQ(falling.Position().y, falling.GetBody()->GetPosition().y);
    EXPECT_FLOAT_EQ(falling.Position().z, 2.0f);
    EXPECT_LT(falling.Position().y, 10.0f);
    // The body's own angle is the expected value, so the test does not depend on the length of a
    // step or on damping.
    EXPECT_FLOAT_EQ(falling.rotation.x, falling.GetBody()->GetAngle());
}

TEST_F(DrawableBodyTest, ACharacterModelFollowsItsBodyWithoutTurningInTheScreenPlaneWhenToldNot) {
    Tumble::DirectX::Animation::DrawableBody character;
    Tumble::Physics::BuildBoxBody(character, b2Vec2(2.0f, 6.0f), b2Vec2(0.5f, 1.0f), kSolid, kUpright);
    character.syncRotation = false;
    // The body itself does spin, so the check on the matrix below can tell a model that ignores
    // the angle from one that had none to follow.
    character.GetBody()->SetAngularVelocity(1.0f);
    StepFrames(world, 5);
    character.Draw();
    EXPECT_FLOAT_EQ(character.Position().x, character.GetBody()->GetPosition().x);
    EXPECT_FLOAT_EQ(character.Position().y, character.GetBody()->GetPosition().y);
    // This element is the cosine of a turn in the screen plane, so copying any small angle would
    // bring it below 1.
    EXPECT_FLOAT_EQ(character.world[0][0], 1.0f) << "the model keeps the turn its owner gave it";
}

TEST(DrawableBody, WithoutABodyTheDrawableIsDrawnWhereItIs) {
    DrawableBody<FakeBoard> board;
    board.SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    // With no body there is no position to copy, so Draw must skip the syncing and still draw.
    board.Draw();
    EXPECT_EQ(board.draws, 1);
    ExpectNear(board.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(DrawableBody, AModelIsTurnedThroughItsTransform) {
    Base world;
    DrawableBody<FakeModel> model;
    Tumble::Physics::BuildBoxBody(model, b2Vec2(1.0f, 1.0f), b2Vec2(0.5f, 0.5f), kFixed, kUpright);
    model.GetBody()->SetTransform(b2Vec2(1.0f, 1.0f), -1.5707964f);
    model.Draw();
    // A model has no rotation vector, so the turn shows up just in the matrix. A negative quarter
    // turn is clockwise and sends x to minus y.
    ExpectNear(TurnedUnitX(model), glm::vec3(0.0f, -1.0f, 0.0f));
    ExpectNear(model.Position(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(model.draws, 1);
    model.visible = false;
    model.Draw();
    EXPECT_EQ(model.draws, 1);
}

TEST(DrawableBody, StartsSyncingBothAtDepthZero) {
    const DrawableBody<FakeModel> model;
    EXPECT_TRUE(model.syncPosition);
    EXPECT_TRUE(model.syncRotation);
    EXPECT_EQ(model.drawZ, 0.0f);
    EXPECT_EQ(model.GetBody(), nullptr);
}

TEST(DrawableBody, AttachBodyTakesOverTheSourceAndLoadsTheResource) {
    Base world;
    Body source;
    Tumble::Physics::BuildBoxBody(source, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    source.SetKind(Tumble::Physics::ContactKind::kEnemy);
    // Remembered before the handover, because the source no longer has the pointer afterwards.
    b2Body* box = source.GetBody();

    DrawableBody<FakeBoard> board;
    ASSERT_TRUE(board.AttachBody(source, "Resource/Texture/board.png"));
    EXPECT_EQ(board.GetBody(), box);
    // The owner has to be changed along with the body. Contacts find their Body through this
    // field, and it would otherwise still point at the emptied source.
    EXPECT_EQ(board.GetFixture(0)->record.owner, &board);
    EXPECT_EQ(source.GetBody(), nullptr);
    EXPECT_TRUE(source.GetFixtures().empty());
    EXPECT_EQ(board.loads, std::vector<std::string>{"Resource/Texture/board.png"});
}

TEST(DrawableBody, AttachBodyRefusesABodyOrResourceAlreadyHeldOrAnEmptySource) {
    Base world;
    Body source;
    Tumble::Physics::BuildBoxBody(source, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);

    DrawableBody<FakeBoard> built;
    Tumble::Physics::BuildBoxBody(built, b2Vec2(5.0f, 0.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    // Refused because the board already has a body of its own, which the source's body would
    // displace.
    EXPECT_FALSE(built.AttachBody(source, "a.png"));

    DrawableBody<FakeBoard> textured;
    textured.Load("b.png");
    EXPECT_FALSE(textured.AttachBody(source, "a.png"));
    // The one load is the direct call above; a refused attach must not load its resource.
    EXPECT_EQ(textured.loads.size(), 1u);

    Body empty;
    DrawableBody<FakeModel> model;
    EXPECT_FALSE(model.AttachBody(empty, "Enemy"));
    // An empty source is refused before anything is loaded, so the model stays unused and could
    // still be attached later.
    EXPECT_TRUE(model.loads.empty());
    // Neither of the two refusals that were offered this source may have taken its body.
    EXPECT_NE(source.GetBody(), nullptr);
}

} // namespace
