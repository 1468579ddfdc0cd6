/*
 * Checks when the flask, bomb, air horn and nurse call act, and when they and their bullets leave
 * play, by counting whole frames of an ItemStage. A test spawns an item, runs frames until a
 * change shows in the item lists, the running effects or an item's body, and compares the count
 * with a fixed number or with the stage's effect lengths. Within a frame the physics step comes
 * before the item pass, so a body made by an item can first touch an enemy in the following frame.
 */
#include "game/physics/contact_kind.hpp"
#include "game/silhouette/air_horn.hpp"
#include "game/silhouette/air_horn_bullet.hpp"
#include "game/silhouette/bomb.hpp"
#include "game/silhouette/flask.hpp"
#include "game/silhouette/nurse_call.hpp"
#include "item_stage.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Tumble::Physics::ContactKind::kItem;

/// Somewhere above the ground under the start point, clear of the player standing at x -64.
constexpr glm::vec3 kAboveTheGround{-40.0f, 20.0f, 0.0f};
// Counted from the spawn and written out as numbers, so a changed duration in an item fails these
// tests instead of moving the expectation with it.
constexpr int kFlaskFuseFrames = 25;
constexpr int kAirHornWindUpFrames = 10;
constexpr int kBulletFlightFrames = 30;

// The body must exist, as GetBody() is dereferenced unchecked: a nurse call's box can be read only
// after its activation, a bullet's body only while the bullet is in play.
glm::vec2 BodyPosition(const Tumble::Physics::Module::Body& body) {
    const b2Vec2 at = body.GetBody()->GetPosition();
    return glm::vec2(at.x, at.y);
}

TEST(Flask, FiresItsBulletExactlyTwentyFiveFramesAfterItWasMade) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    const CSilhouetteItemBase* flask = items.Spawn(kItemFlask, kAboveTheGround);
    const glm::vec3 flaskPosition = flask->parameter.position;

    const int fired = items.RunUntil([&] { return !items.Items(kItemFlaskBullet).empty(); });

    EXPECT_EQ(fired, kFlaskFuseFrames);
    const CSilhouetteItemBase* bullet = items.Items(kItemFlaskBullet).front();
    // The flask's position was read at the spawn, so the bullet must start where the flask was
    // made 25 frames earlier, although that is in mid-air.
    EXPECT_EQ(bullet->parameter.position, flaskPosition);
    EXPECT_FLOAT_EQ(bullet->parameter.size, 2.0f * flask->parameter.size);
    EXPECT_EQ(flask->parameter.stateIndex, CFlaskStateStorage::kActive);

    // With no other effect made meanwhile, the flask goes when its appearance effect ends.
    const int gone = items.RunUntil([&] { return items.Items(kItemFlask).empty(); });
    // The second count starts where the first ended: 25 frames to the shot and 15 more make up the
    // 40 frames of the flask's effect in this stage.
    EXPECT_EQ(fired + gone, ItemStage::EffectFrames(kEffectFlaskCreated));
}

/// A bullet, the way the player faces when it is made, and where it must fly.
struct Flight {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    ItemKind bullet;
    bool playerFacesLeft;
    // Must have length 1, because its dot product with the normalised track is compared with 1.
    glm::vec2 direction;
    /// Where an enemy in its path stands, relative to the bullet's start.
    glm::vec2 enemyOffset;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Flight; without it a failure would show the parameter as raw bytes.
void PrintTo(const Flight& flight, std::ostream* out) {
    *out << flight.name;
}

class BulletInFlight : public testing::TestWithParam<Flight> {};

TEST_P(BulletInFlight, FliesStraightItsOwnWayStrikingEnemiesAndIsGoneAfterThirtyFrames) {
    const Flight& flight = GetParam();
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    // Turned before the bullet is made, so a bullet that took its direction from the player would
    // show it: the horn's blast must fly right even when the player faces left.
    items.Player().Face(flight.playerFacesLeft);
    auto& enemy = items.stage.AddHazard(
        b2Vec2(kAboveTheGround.x + flight.enemyOffset.x, kAboveTheGround.y + flight.enemyOffset.y),
        b2Vec2(1, 1));
    const CSilhouetteItemBase* bullet = items.Spawn(flight.bullet, kAboveTheGround);

    std::vector<glm::vec2> track;
    bool struck = false;
    int frames = 0;
    // The cap is twice the expected flight, so a bullet that is never removed ends the loop at 60
    // and fails the count. The body is read before the frame runs, while the bullet is known to
    // exist.
    while (items.InPlay(bullet) && frames < 60) {
        track.push_back(BodyPosition(bullet->body));
        items.Frame();
        ++frames;
        // Kept once set, since a touch that ends before the last frame would otherwise be lost.
        struck = struck || (enemy.GetTouchingKinds() & kItem) != 0;
    }

    EXPECT_EQ(frames, kBulletFlightFrames);
    EXPECT_TRUE(struck);
    // The highest index used below is 20; a full flight leaves 30 entries.
    ASSERT_GE(track.size(), 21u);
    // Two stretches of five frames each, ten frames apart: at constant velocity they are the same
    // vector, while a steady pull would make them differ.
    const glm::vec2 early = track[10] - track[5];
    const glm::vec2 late = track[20] - track[15];
    EXPECT_NEAR(glm::dot(glm::normalize(early), flight.direction), 1.0f, 1e-4f);
    // Gravity is cancelled: the bullet neither slows nor bends.
    EXPECT_NEAR(late.x, early.x, 1e-3f);
    EXPECT_NEAR(late.y, early.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    BothBullets, BulletInFlight,
    testing::Values(
        Flight{"AirHornBlastWithThePlayerFacingRight", kItemAirHornBullet, false, {1, 0}, {20, 0}},
        Flight{"AirHornBlastWithThePlayerFacingLeft", kItemAirHornBullet, true, {1, 0}, {20, 0}},
        Flight{"FlaskBlast", kItemFlaskBullet, true, {0, 1}, {0, 20}}),
    [](const testing::TestParamInfo<Flight>& flight) { return std::string(flight.param.name); });

/// Whether a bullet made in the frame just run still has its whole flight ahead.
bool FreshBulletIn(const ItemStage& items) {
    // A bullet's counter starts at 30 and is first lowered in the frame after its making, so each
    // bullet answers true for one frame only and a blast is counted once.
    for (const CSilhouetteItemBase* bullet : items.Items(kItemAirHornBullet)) {
        if (bullet->parameter.counter == kBulletFlightFrames) {
            return true;
        }
    }
    return false;
}

TEST(AirHorn, MadeWhileThePlayerStaysFiresOnceAndStaysUntilThePlayerChangesLevel) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    const CSilhouetteItemBase* first = items.Spawn(kItemAirHorn, kAboveTheGround);

    EXPECT_EQ(items.RunUntil([&] { return FreshBulletIn(items); }), kAirHornWindUpFrames);
    const CSilhouetteItemBase* blast = items.Items(kItemAirHornBullet).front();
    EXPECT_EQ(blast->parameter.position, first->parameter.position);
    // The horn is still in the item lists but no longer in the drawer, so it stays in play unseen.
    EXPECT_FALSE(ProcessWide<CElementDrawer>::Instance()->Contains(first));

    // Long after its blast has flown, the horn is still there and has fired nothing more.
    int laterBlasts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        items.Frame();
        // The frame runs before the look, so the first blast, already found above, has begun its
        // countdown and is not counted again.
        laterBlasts += FreshBulletIn(items) ? 1 : 0;
    }
    EXPECT_EQ(laterBlasts, 0);
    EXPECT_TRUE(items.Items(kItemAirHornBullet).empty());
    ASSERT_TRUE(items.InPlay(first));

    // A second horn fires its own blast on time; the first stays as it is.
    items.Spawn(kItemAirHorn, kAboveTheGround + glm::vec3(5.0f, 0.0f, 0.0f));
    // The search covers the blasts of both horns, so a new shot from the first one before the
    // tenth frame would end the count early.
    EXPECT_EQ(items.RunUntil([&] { return FreshBulletIn(items); }), kAirHornWindUpFrames);
    EXPECT_EQ(items.Items(kItemAirHorn).size(), 2u);

    // Both horns stand on level 0 and the player moves to 1; a single item pass has to remove them
    // both.
    items.StepPlayerBack();
    items.Frame();
    EXPECT_TRUE(items.Items(kItemAirHorn).empty());
}

TEST(Bomb, ExplodesWhenItsFuseEffectEndsAndGoesWhenTheExplosionEnds) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    const auto* bomb = static_cast<const CBomb*>(items.Spawn(kItemBomb, kAboveTheGround));
    const glm::vec3 centre = bomb->parameter.position;
    // An enemy well inside the blast's reach.
    auto& enemy =
        items.stage.AddHazard(b2Vec2(centre.x + 0.8f * CBomb::kBlastRadius, centre.y), b2Vec2(1, 1));

    const int exploded = items.RunUntil([&] { return items.RunningEffects(kEffectBombExplosion) > 0; });
    EXPECT_EQ(exploded, ItemStage::EffectFrames(kEffectBombFuse));
    // The blast comes in the item pass, after this frame's physics step, so the enemy cannot have
    // felt it yet; the step of the next frame reports the contact.
    EXPECT_EQ(enemy.GetTouchingKinds() & kItem, 0);

    items.Frame();
    EXPECT_NE(enemy.GetTouchingKinds() & kItem, 0);
    const int gone = items.RunUntil([&] { return items.Items(kItemBomb).empty(); });
    // The 1 is the single frame run above for the contact: with the 8 counted here it makes the
    // explosion's 9 frames.
    EXPECT_EQ(1 + gone, ItemStage::EffectFrames(kEffectBombExplosion));
}

TEST(Bomb, StepToAnotherLevelWhileTheFuseBurnsTakesItAwayUnexploded) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    items.Spawn(kItemBomb, kAboveTheGround);
    // Runs 18 of the fuse's 20 frames, so the level changes while the bomb is still waiting.
    items.RunFrames(ItemStage::EffectFrames(kEffectBombFuse) - 2);

    items.StepPlayerBack();
    items.Frame();
    EXPECT_TRUE(items.Items(kItemBomb).empty());

    items.RunFrames(ItemStage::EffectFrames(kEffectBombFuse));
    EXPECT_EQ(items.RunningEffects(kEffectBombExplosion), 0u);
}

TEST(NurseCall, EachDropsItsOwnBoxOnceItsEffectHasPlayedAndNeitherIsEverRemoved) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    const std::array<glm::vec3, 2> places{glm::vec3(-60.0f, 0.0f, 0.0f), glm::vec3(-30.0f, 5.0f, 0.0f)};
    std::array<const NurseCall*, 2> calls{};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        calls[i] = static_cast<const NurseCall*>(items.Spawn(kItemNurseCall, places[i]));
    }
    // The first box spans x -160 to 40 and y -300 to 500 when it is made, and the second covers
    // this point too, so the enemy is inside from the start and needs no fall to be reached.
    auto& enemy = items.stage.AddHazard(b2Vec2(-60.0f, -20.0f), b2Vec2(1, 1));

    // Both calls were spawned before the same frame with effects of 12 frames, so waiting for the
    // first is enough to find both boxes.
    const int activated = items.RunUntil([&] { return calls[0]->secondBody.GetBody() != nullptr; });
    EXPECT_EQ(activated, ItemStage::EffectFrames(kEffectNurseCallCreated));
    EXPECT_GT(items.stage.layerEffects->nurseCallFrames, 0);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Tumble::Physics::Module::Body& box = calls[i]->secondBody;
        ASSERT_NE(box.GetBody(), nullptr);
        // Centred 100 above its own nurse call, 200 wide and 800 tall, on its way down.
        EXPECT_EQ(BodyPosition(box), glm::vec2(places[i].x, places[i].y + 100.0f));
        // The cast holds only while the box's first fixture is a polygon; its vertices 0 and 2 are
        // opposite corners, so their difference gives the full width and height.
        const auto& shape = static_cast<const b2PolygonShape&>(*box.GetFixture(0)->shape);
        EXPECT_FLOAT_EQ(shape.m_vertices[2].x - shape.m_vertices[0].x, 200.0f);
        EXPECT_FLOAT_EQ(shape.m_vertices[2].y - shape.m_vertices[0].y, 800.0f);
        EXPECT_LT(box.GetBody()->GetLinearVelocity().y, 0.0f);
    }

    items.Frame();
    EXPECT_NE(enemy.GetTouchingKinds() & kItem, 0);

    // Neither a change of level nor 200 further frames may take the nurse calls away.
    items.StepPlayerBack();
    items.RunFrames(200);
    EXPECT_EQ(items.Items(kItemNurseCall).size(), 2u);
}

} // namespace
