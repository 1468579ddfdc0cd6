#include "goal_plateau.hpp"
#include "player_state_numbers.hpp"
#include "scripted_run.hpp"
#include "trace_fields.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Stage 1 played for its items, each part from where a player would be: the pen from the start,
// the rest from a place the developer position log starts the player at.

/// What the trace says of one frame: the player and the item counters.
struct ItemFrame {
    float x = 0.0f;
    float y = 0.0f;
    int depthLevel = -1;
    int stateIndex = -1;
    int flasksMade = 0;
    int bikesMade = 0;
    int bombsMade = 0;
    int stoolsMade = 0;
    int airHornsMade = 0;
    int enemiesDefeated = 0;
};

ItemFrame ItemFrameOf(const std::string& line) {
    ItemFrame frame;
    frame.x = FloatOf(line, "x");
    frame.y = FloatOf(line, "y");
    frame.depthLevel = IntOf(line, "depthLevel");
    frame.stateIndex = IntOf(line, "stateIndex");
    frame.flasksMade = IntOf(line, "flasksMade");
    frame.bikesMade = IntOf(line, "bikesMade");
    frame.bombsMade = IntOf(line, "bombsMade");
    frame.stoolsMade = IntOf(line, "stoolsMade");
    frame.airHornsMade = IntOf(line, "airHornsMade");
    frame.enemiesDefeated = IntOf(line, "enemiesDefeated");
    return frame;
}

std::vector<ItemFrame> Play(const std::string& script, int frames,
                            std::optional<Spawn> spawn = std::nullopt) {
    std::vector<ItemFrame> trace;
    for (const std::string& line : PlayScript("play", script, frames, spawn)) {
        trace.push_back(ItemFrameOf(line));
    }
    return trace;
}

/// The pen at the start: its two triangles joined and stepped behind make the jump stool, which
/// throws the player over the pen wall.
constexpr const char* kPen = R"(0 -
40 Right
56 Right B
58 Right
100 -
105 B
107 -
110 Left
118 -
125 Up
127 -
160 Right Space
162 Right
320 -
)";
constexpr float kPenWallTop = 48.0f;
constexpr float kPenWallRightSide = -12.0f;

TEST(StageOneItems, ThePensTrianglesMakeTheJumpStoolThatThrowsThePlayerOverThePenWall) {
    const std::vector<ItemFrame> trace = Play(kPen, 360);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().stoolsMade, 1);
    // Stepping back anywhere also lets the static flask at the ravine make its flask.
    EXPECT_EQ(trace.back().flasksMade, 1);

    const auto sprung = std::find_if(trace.begin(), trace.end(),
                                     [](const ItemFrame& frame) { return frame.stateIndex == kHighJumpState; });
    ASSERT_NE(sprung, trace.end()) << "the stool never sprang the player";
    const float highest =
        std::max_element(sprung, trace.end(), [](const ItemFrame& a, const ItemFrame& b) { return a.y < b.y; })->y;
    EXPECT_GT(highest, 2.0f * kPenWallTop);
    EXPECT_GT(trace.back().x, kPenWallRightSide) << "came down inside the pen";
}

/// On the level-one bridge over the ravine: the circle and the stick beyond it make a bomb one
/// level further back; then, back in front, the pendulums over the lower meadow make a bike on
/// the back path, and the player rides it.
constexpr Spawn kBridge{140.0f, 5.0f, 1};
constexpr const char* kBombAndBike = R"(0 -
30 Right
62 Right B
64 Right
100 -
105 B
107 -
115 Up
117 -
200 Down
202 -
230 Down
232 -
260 Right
345 -
420 Up
422 -
450 Left
470 -
545 Right Space
547 Right
640 -
)";

TEST(StageOneItems, BeyondTheRavineTheBombsShapesAndThePendulumsBikeAreThere) {
    const std::vector<ItemFrame> trace = Play(kBombAndBike, 660, kBridge);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().bombsMade, 1);
    EXPECT_GE(trace.back().bikesMade, 1);
    // The bomb's blast takes the enemy beside its shapes, the bike the one beyond the gap.
    EXPECT_EQ(trace.back().enemiesDefeated, 2);

    const auto mounted = std::find_if(trace.begin(), trace.end(),
                                      [](const ItemFrame& frame) { return frame.stateIndex == kRidingState; });
    ASSERT_NE(mounted, trace.end()) << "the player never rode the bike";
    const auto dismounted = std::find_if(mounted, trace.end(),
                                         [](const ItemFrame& frame) { return frame.stateIndex != kRidingState; });
    const float ridden = std::prev(dismounted)->x - mounted->x;
    EXPECT_GT(ridden, 20.0f) << "the bike carried the player only " << ridden;
}

TEST(StageOneItems, OnTheGoalPlateauAHornIsJoinedAcrossLevelsAndTwoSticksCallTheNurse) {
    const std::vector<ItemFrame> trace = Play(kHornAndNurseCall, 440, kGoalPlateau);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().airHornsMade, 1);
    // Its blast takes the enemy bobbing at the plateau's far end.
    EXPECT_EQ(trace.back().enemiesDefeated, 1);
    // The nurse call counts with the jump stools.
    EXPECT_EQ(trace.back().stoolsMade, 1);
}

} // namespace
