#include "game/adversary/break_object.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/family_pass.hpp"
#include "tests/game/player/player_stage.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

/// The half size the boss drops its boards with.
constexpr glm::vec2 kBreakObjectDropSize{1.0f, 3.0f};

// The player's small stage with the breakable objects' list, updated and reaped after the
// player as the boss stage does. The player stands on ground at x -104..-24.
class BreakObjectStage : public PlayerStage {
public:
    BreakObjectStage() { storage->CreateBreakObjectList(); }

    void UpdateFamiliesAfterPlayer() override { UpdateAndReap(storage->breakObjects); }

    /// The one breakable object in play; null once there is none.
    BreakObject* Dropped() const { return storage->breakObjects->Front(); }
};

TEST(BreakObject, FallsAtASteadyThirtyUnitsPerSecond) {
    BreakObjectStage stage;
    ASSERT_NE(DropBreakObject(glm::vec3(-90.0f, 60.0f, 0.0f), kBreakObjectDropSize), nullptr);
    stage.RunFrames(10);
    const float earlier = stage.Dropped()->position.y;

    stage.RunFrames(30);

    // One second of play; falling freely it would have gained speed all the while.
    EXPECT_NEAR(earlier - stage.Dropped()->position.y, BreakObject::kFallSpeed, 0.5f);
    EXPECT_EQ(stage.Dropped()->position.x, -90.0f);
    EXPECT_TRUE(stage.Dropped()->body.visible);
}

TEST(BreakObject, LeavesTheStageInTheUpdateItReachesTheRemovalHeight) {
    BreakObjectStage stage;
    DropBreakObject(glm::vec3(-90.0f, -30.0f, 0.0f), kBreakObjectDropSize);
    const BreakObject* dropped = stage.Dropped();
    float lastSeen = dropped->position.y;

    const int frames = stage.RunUntil([&] {
        if (stage.Dropped() == nullptr) {
            return true;
        }
        lastSeen = stage.Dropped()->position.y;
        return false;
    });

    ASSERT_GT(frames, 0);
    // Seen above the line to the end, and gone in the update that took it one frame's fall lower.
    EXPECT_GT(lastSeen, BreakObject::kRemovalHeight);
    EXPECT_LE(lastSeen, BreakObject::kRemovalHeight + 1.1f);
    EXPECT_FALSE(ProcessWide<CElementDrawer>::Instance()->Contains(dropped));
}

TEST(BreakObject, VanishesOnTouchingThePlayerButKeepsFallingUntilItLeaves) {
    BreakObjectStage stage;
    ASSERT_TRUE(stage.Settle());
    // Dropped onto the player's head.
    DropBreakObject(glm::vec3(PlayerStage::kStartX, 12.0f, 0.0f), kBreakObjectDropSize);

    ASSERT_GT(stage.RunUntil([&] { return !stage.Dropped()->body.visible; }, 10), 0);
    stage.RunFrames(25);

    // Well below the player now, still unseen, still falling, still in play.
    ASSERT_NE(stage.Dropped(), nullptr);
    EXPECT_FALSE(stage.Dropped()->body.visible);
    EXPECT_LT(stage.Dropped()->position.y, -10.0f);
    EXPECT_TRUE(ProcessWide<CElementDrawer>::Instance()->Contains(stage.Dropped()));
    EXPECT_GT(stage.RunUntil([&] { return stage.Dropped() == nullptr; }), 0);
}

TEST(BreakObject, StrikesThePlayerAsAnEnemyDoes) {
    BreakObjectStage stage;
    ASSERT_TRUE(stage.Settle());

    DropBreakObject(glm::vec3(PlayerStage::kStartX, 12.0f, 0.0f), kBreakObjectDropSize);

    EXPECT_GT(stage.RunUntil(
                  [&] { return stage.Player().parameter.stateIndex == CPlayerStateStorage::kDamage; }, 10),
              0);
}

TEST(BreakObject, ADropOutsideABossStageIsReportedAndMakesNothing) {
    PlayerStage stage;

    testing::internal::CaptureStderr();
    const BreakObject* dropped = DropBreakObject(glm::vec3(0.0f, 10.0f, 0.0f), kBreakObjectDropSize);
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dropped, nullptr);
    EXPECT_NE(reported.find("no breakable objects"), std::string::npos) << reported;
}

TEST(BreakObject, OneWithoutSizeLeavesTheStageAtOnce) {
    BreakObjectStage stage;
    testing::internal::CaptureStderr();
    DropBreakObject(glm::vec3(-90.0f, 10.0f, 0.0f), glm::vec2(0.0f));
    testing::internal::GetCapturedStderr();

    stage.RunFrames(1);

    EXPECT_EQ(stage.Dropped(), nullptr);
}

} // namespace
