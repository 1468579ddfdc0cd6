#include "player_state_numbers.hpp"
#include "tests/support/game_process.hpp"
#include "trace_fields.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

/// What the trace says of the player in one frame.
struct PlayerTrace {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int depthLevel = -1;
    int stateIndex = -1;
};

/// What the trace says of one frame: the player and the state fields these tests follow.
struct FrameTrace {
    PlayerTrace player;
    float patientLife = 0.0f;
    bool gameOver = false;
    bool layerMoveBlocked = false;
    int enemiesDefeated = 0;
};

/// The value of the state field `name` in the line, which `pattern` captures; "0" when it is missing.
std::string FieldOf(const std::string& line, const std::regex& pattern, const std::string& name) {
    std::smatch found;
    if (!std::regex_search(line, found, pattern)) {
        ADD_FAILURE() << "no " << name << " in " << line;
        return "0";
    }
    return found[1];
}

PlayerTrace PlayerOf(const std::string& line) {
    static const std::regex player(
        R"re("player":\{"x":([-0-9.e]+),"y":([-0-9.e]+),"z":([-0-9.e]+),"depthLevel":(-?[0-9]+),"stateIndex":(-?[0-9]+))re");
    std::smatch found;
    if (!std::regex_search(line, found, player)) {
        ADD_FAILURE() << "no player in " << line;
        return {};
    }
    return {std::stof(found[1]), std::stof(found[2]), std::stof(found[3]), std::stoi(found[4]), std::stoi(found[5])};
}

FrameTrace FrameOf(const std::string& line) {
    static const std::regex life(R"re("patientLife":([-0-9.e]+))re");
    static const std::regex gameOver(R"re("gameOver":(true|false))re");
    static const std::regex blocked(R"re("layerMoveBlocked":(true|false))re");
    static const std::regex defeated(R"re("enemiesDefeated":([0-9]+))re");
    return {PlayerOf(line), std::stof(FieldOf(line, life, "patientLife")),
            FieldOf(line, gameOver, "gameOver") == "true",
            FieldOf(line, blocked, "layerMoveBlocked") == "true",
            std::stoi(FieldOf(line, defeated, "enemiesDefeated"))};
}

std::vector<std::string> Play(const std::string& script, int frames, const TempFolder& scratch) {
    const GameRun run = RunGame("--start play --headless --uncapped --mute --frames " + std::to_string(frames) +
                                    " --input '" + std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/" + script +
                                    "' --trace '" + scratch.File("t.jsonl") + "'",
                                scratch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return ReadLines(scratch.File("t.jsonl"));
}

std::vector<FrameTrace> FramesOf(const std::vector<std::string>& lines) {
    std::vector<FrameTrace> frames;
    for (const std::string& line : lines) {
        frames.push_back(FrameOf(line));
    }
    return frames;
}

// Stage 1 as its placement files lay it out.
constexpr float kOnGround = 0.5f;
/// The start meadow's top, under the spawn point.
constexpr float kStartMeadowTop = 0.0f;
/// Level 0 has no ground between the start meadow's end and the lower meadow's start.
constexpr float kRavineFrom = 110.0f;
constexpr float kRavineTo = 150.0f;
/// Well below every bridge over the ravine.
constexpr float kFallenBelow = -5.0f;
/// Level 1's wall, which only level 0 passes.
constexpr float kLevelOneWallX = 176.0f;
/// The lower meadow's gap, too wide to jump: the pendulums' bike rolls over it.
constexpr float kGapTo = 284.0f;
constexpr float kTerraceFrom = 330.0f;
constexpr float kTerraceTo = 524.0f;
constexpr float kTerraceTop = 24.0f;
/// The shelves climb five levels back to the high ground.
constexpr int kHighGroundLevel = 5;
constexpr float kHighGroundAbove = 85.0f;
constexpr float kGoalPlateauFromX = 880.0f;
constexpr float kGoalPlateauAbove = 110.0f;

constexpr int kRouteFrames = 3015;

bool OnGroundAt(float y, float top) { return std::abs(y - top) < kOnGround; }

/// A place the route passes, in the order the route passes it.
struct Milestone {
    std::string what;
    std::function<bool(const PlayerTrace&)> reached;
};

/// The first frame from `from` on in which the player reaches `milestone`; the trace's length when
/// it never does.
std::size_t FrameReaching(const std::vector<FrameTrace>& frames, std::size_t from, const Milestone& milestone) {
    while (from < frames.size() && !milestone.reached(frames[from].player)) {
        ++from;
    }
    return from;
}

/// Reaches every milestone in order; the frame of the last one, or the trace's length.
std::size_t FollowRoute(const std::vector<FrameTrace>& frames, const std::vector<Milestone>& route) {
    std::size_t frame = 0;
    for (const Milestone& milestone : route) {
        frame = FrameReaching(frames, frame, milestone);
        EXPECT_LT(frame, frames.size()) << "never " << milestone.what;
    }
    return frame;
}

const Milestone kLandedAndWaiting{"landed on the start meadow and waited", [](const PlayerTrace& player) {
                                      return player.depthLevel == 0 && player.stateIndex == kIdleState &&
                                             OnGroundAt(player.y, kStartMeadowTop);
                                  }};
const Milestone kOverTheRavineBehind{"crossed the ravine on the level behind", [](const PlayerTrace& player) {
                                         return player.depthLevel == 1 && player.x > kRavineFrom &&
                                                player.x < kRavineTo && player.y > kFallenBelow;
                                     }};
const Milestone kBackInFrontBeyondTheRavine{"stepped forward again beyond the ravine",
                                            [](const PlayerTrace& player) {
                                                return player.depthLevel == 0 && player.x > kRavineTo;
                                            }};
const Milestone kPastTheWallInFront{"stepped forward past the wall of the level behind",
                                    [](const PlayerTrace& player) {
                                        return player.depthLevel == 0 && player.x > kLevelOneWallX;
                                    }};

/// The route is long to play, so its trace is made once for the tests that read it.
class StageOneRoute : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const TempFolder scratch;
        lines = Play("stage1_route.txt", kRouteFrames, scratch);
        frames = FramesOf(lines);
    }

    static std::vector<std::string> lines;
    static std::vector<FrameTrace> frames;
};

std::vector<std::string> StageOneRoute::lines;
std::vector<FrameTrace> StageOneRoute::frames;

TEST_F(StageOneRoute, TheRouteCrossesEveryObstacleThroughTheDepthLevelsToTheGoalPlateau) {
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRouteFrames));
    EXPECT_TRUE(Has(lines[0], "\"scene\":\"PlayScene\"")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"layers\":35")) << lines[0];

    FollowRoute(frames, {kLandedAndWaiting, kOverTheRavineBehind, kPastTheWallInFront,
                         {"rode the pendulums' bike over the gap",
                          [](const PlayerTrace& player) {
                              return player.stateIndex == kRidingState && player.x > kGapTo;
                          }},
                         {"climbed onto the terrace",
                          [](const PlayerTrace& player) {
                              return player.x > kTerraceFrom && player.x < kTerraceTo &&
                                     OnGroundAt(player.y, kTerraceTop);
                          }},
                         {"went up the shelves to the high ground", [](const PlayerTrace& player) {
                              return player.depthLevel == kHighGroundLevel && player.y > kHighGroundAbove;
                          }}});

    const PlayerTrace end = frames.back().player;
    EXPECT_EQ(end.depthLevel, kHighGroundLevel);
    EXPECT_GT(end.x, kGoalPlateauFromX);
    EXPECT_GT(end.y, kGoalPlateauAbove);
    EXPECT_FALSE(frames.back().gameOver);
    // The bike ran down the enemy beyond the gap; the route jumps the other two it meets.
    EXPECT_EQ(frames.back().enemiesDefeated, 1);
}

TEST_F(StageOneRoute, ThePatientsLifeDrainsAUnitAFrameWhileTheStageRunsAndHoldsWhileASwitchFreezesIt) {
    ASSERT_FALSE(frames.empty());
    EXPECT_LT(frames.back().patientLife, frames.front().patientLife);
    int switches = 0;
    for (std::size_t frame = 1; frame < frames.size(); ++frame) {
        const FrameTrace& before = frames[frame - 1];
        const FrameTrace& now = frames[frame];
        const float drained = before.patientLife - now.patientLife;
        // A defeated enemy gives the patient life back.
        if (now.enemiesDefeated > before.enemiesDefeated) {
            EXPECT_GT(now.patientLife, before.patientLife) << "frame " << frame;
            continue;
        }
        // Nothing hurts the player on this route.
        ASSERT_TRUE(drained == 0.0f || drained == 1.0f) << "frame " << frame << " drained " << drained;
        // The player moves only while the stage runs, and the stage takes one unit each time it runs.
        const bool moved = now.player.x != before.player.x || now.player.y != before.player.y ||
                           now.player.z != before.player.z;
        if (moved) {
            EXPECT_EQ(drained, 1.0f) << "the player moved in frame " << frame;
        }
        // A switch freezes the stage on both sides of the level change.
        if (now.player.depthLevel != before.player.depthLevel && frame + 1 < frames.size()) {
            ++switches;
            EXPECT_EQ(frames[frame + 1].patientLife, now.patientLife)
                << "the level changed in frame " << frame << " while the stage ran on";
        }
    }
    EXPECT_GT(switches, 0);
}

TEST(StageOne, SteppingBackInFrontOfTheNextLevelsWallIsRefused) {
    TempFolder scratch;
    const auto frames = FramesOf(Play("stage1_refusal.txt", 960, scratch));
    ASSERT_FALSE(frames.empty());
    const std::size_t inFrontOfTheWall =
        FollowRoute(frames, {kLandedAndWaiting, kOverTheRavineBehind, kBackInFrontBeyondTheRavine});
    ASSERT_LT(inFrontOfTheWall, frames.size());

    std::size_t refused = 0;
    while (refused < frames.size() && !frames[refused].layerMoveBlocked) {
        ++refused;
    }
    ASSERT_LT(refused, frames.size()) << "the step back was never refused";
    EXPECT_GT(refused, inFrontOfTheWall) << "refused before the player stood in front of the wall";
    // A refused switch freezes nothing: the stage ran on in the frame it was refused.
    EXPECT_EQ(frames[refused - 1].patientLife - frames[refused].patientLife, 1.0f) << "frame " << refused;
    for (std::size_t frame = refused; frame < frames.size(); ++frame) {
        EXPECT_TRUE(frames[frame].layerMoveBlocked) << "frame " << frame;
        EXPECT_EQ(frames[frame].player.depthLevel, 0) << "frame " << frame;
    }
}

} // namespace
