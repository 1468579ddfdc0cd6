#include "engine/data/csv_table.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/placement_rows.hpp"
#include "game/game_state.hpp"
#include "game/layer/terrain_at_feet.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/material_body.hpp"
#include "game/physics/outline_body_loader.hpp"
#include "game/physics/world_base.hpp"

#include <algorithm>
#include <array>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The first stage's real terrain, read from the source tree as the game reads it: the placement
// files of stage 1, every piece's outline body and the list of terrain pictures.

namespace {

const std::filesystem::path kSourceRoot = QUILLOWBY_SOURCE_DIR;
constexpr std::size_t kTerrainPieces = 35;

/// The stage-1 start point: the player falls from here when the stage begins.
constexpr glm::vec2 kSpawnPoint{-64.0f, 50.0f};
/// The player's body is 4 wide: its two sides and its middle must all come down on ground.
constexpr std::array<float, 3> kPlayerColumnOffsets{-2.0f, 0.0f, 2.0f};
/// Below this the player falls out of the stage and starts again.
constexpr float kFallOutHeight = -50.0f;

/// How near the board's size must come to its outline's: far below what a picture shows.
constexpr float kBoardTolerance = 0.02f;

/// One terrain piece as the stage builds it: its row, its outline body and the board size the
/// outline gives.
struct LoadedPiece {
    ObjectPlacementRow row;
    std::unique_ptr<Tumble::Physics::Module::MaterialBody> body;
    Tumble::Physics::OutlineExtents extents;
    bool loaded = false;
};

/// The edges of a piece's outline, in the order the loader made them (fixture 0 is its core).
std::vector<const b2EdgeShape*> EdgesOf(const Tumble::Physics::Module::Body& body) {
    std::vector<const b2EdgeShape*> edges;
    for (std::size_t index = 1; index < body.GetFixtures().size(); ++index) {
        const b2Fixture* fixture = body.GetFixtures()[index]->fixture;
        if (fixture != nullptr && fixture->GetType() == b2Shape::e_edge) {
            edges.push_back(static_cast<const b2EdgeShape*>(fixture->GetShape()));
        }
    }
    return edges;
}

/// The highest point below `from` at which the vertical through x meets the outline, in world units.
std::optional<float> HighestCrossingBelow(const LoadedPiece& piece, float x, float from) {
    const glm::vec2 origin = piece.row.WorldPosition();
    std::optional<float> highest;
    for (const b2EdgeShape* edge : EdgesOf(*piece.body)) {
        const glm::vec2 a = origin + glm::vec2(edge->m_vertex1.x, edge->m_vertex1.y);
        const glm::vec2 b = origin + glm::vec2(edge->m_vertex2.x, edge->m_vertex2.y);
        if ((a.x <= x) == (b.x <= x)) {
            continue;
        }
        const float y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        if (y < from && (!highest || y > *highest)) {
            highest = y;
        }
    }
    return highest;
}

class Stage1Terrain : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        storage.LoadPlacements(kFirstStageNumber, kSourceRoot);
        for (const ObjectPlacementRow& row : storage.placements.objects) {
            LoadedPiece& piece = pieces.emplace_back();
            piece.row = row;
            piece.body = std::make_unique<Tumble::Physics::Module::MaterialBody>();
            const glm::vec2 position = row.WorldPosition();
            piece.loaded = Tumble::Physics::LoadOutlineBody(*piece.body, b2Vec2(position.x, position.y),
                                                            piece.extents, kSourceRoot / row.polygonPath);
        }
        complaints = testing::internal::GetCapturedStderr();
    }

    void TearDown() override { pieces.clear(); }

    /// Whether a backward switch from (x, feet y) into `level` finds terrain of that level at the
    /// player's feet, by the game's own refusal rule.
    bool BackwardStepRefused(float x, float feetY, std::int32_t level) const {
        return std::any_of(pieces.begin(), pieces.end(), [&](const LoadedPiece& piece) {
            return piece.row.layer == level && OutlineAtFeet(*piece.body, glm::vec2(x, feetY));
        });
    }

    Tumble::Physics::World::Base world;
    CElementStorage storage;
    std::vector<LoadedPiece> pieces;
    std::string complaints;
};

TEST_F(Stage1Terrain, PlacementFilesHoldTheTerrainThePuzzlePartsEnemiesAndCheckPoints) {
    EXPECT_EQ(storage.placements.objects.size(), kTerrainPieces);
    EXPECT_FALSE(storage.placements.materials.empty());
    for (const ObjectPlacementRow& row : storage.placements.materials) {
        EXPECT_TRUE(row.type == "CircleMaterial" || row.type == "TriangleMaterial" || row.type == "StickMaterial" ||
                    row.type == "Pendulum" || row.type == "StaticFlask")
            << "a material row names no shape or object: " << row.type;
        ASSERT_EQ(row.resourcePaths.size(), 1u) << row.type;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUILLOWBY_DATA_ROOT) / row.resourcePaths.front()))
            << "no picture baked for " << row.type << ": " << row.resourcePaths.front();
    }
    EXPECT_FALSE(storage.placements.characters.empty());
    for (const CharacterPlacementRow& row : storage.placements.characters) {
        EXPECT_EQ(row.type, "Enemy");
    }
    EXPECT_EQ(complaints, "") << "reading the stage or its outlines complained";
    for (const ObjectPlacementRow& row : storage.placements.objects) {
        EXPECT_EQ(row.type, "Layer");
        EXPECT_EQ(row.resourcePaths.size(), 1u) << row.polygonPath;
        EXPECT_GE(row.layer, 0) << row.polygonPath;
        EXPECT_LE(row.layer, 5) << row.polygonPath;
    }
}

// A fall costs the player the way back from the last respawn point touched, so the respawn points
// come in rank order along the route, each once, and the stage has one goal at its end.
TEST_F(Stage1Terrain, RespawnPointsRiseInRankAlongTheRouteAndOneGoalEndsTheStage) {
    constexpr std::int32_t kGoal = 5;
    constexpr std::int32_t kFirstRespawn = 7;
    constexpr std::int32_t kLastRespawn = 11;
    std::vector<const CheckPointPlacementRow*> respawns;
    std::vector<const CheckPointPlacementRow*> goals;
    float eastmost = -std::numeric_limits<float>::infinity();
    for (const CheckPointPlacementRow& row : storage.placements.checkPoints) {
        EXPECT_GE(row.type, 1) << "at x " << row.x;
        EXPECT_LE(row.type, 14) << "at x " << row.x;
        EXPECT_GT(row.width, 0.0f) << "kind " << row.type;
        EXPECT_GT(row.height, 0.0f) << "kind " << row.type;
        eastmost = std::max(eastmost, row.x);
        if (row.type >= kFirstRespawn && row.type <= kLastRespawn) {
            respawns.push_back(&row);
        }
        if (row.type == kGoal) {
            goals.push_back(&row);
        }
    }
    ASSERT_EQ(respawns.size(), static_cast<std::size_t>(kLastRespawn - kFirstRespawn + 1));
    std::sort(
        respawns.begin(), respawns.end(),
        [](const CheckPointPlacementRow* a, const CheckPointPlacementRow* b) { return a->type < b->type; });
    for (std::size_t i = 0; i < respawns.size(); ++i) {
        EXPECT_EQ(respawns[i]->type, kFirstRespawn + static_cast<std::int32_t>(i));
        if (i > 0) {
            EXPECT_GT(respawns[i]->x, respawns[i - 1]->x) << "respawn point " << respawns[i]->type;
        }
    }
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals.front()->x, eastmost);
}

TEST_F(Stage1Terrain, EveryOutlineIsAClosedChainOfAtLeastThreeCorners) {
    for (const LoadedPiece& piece : pieces) {
        SCOPED_TRACE(piece.row.polygonPath);
        ASSERT_TRUE(piece.loaded);
        const std::vector<const b2EdgeShape*> edges = EdgesOf(*piece.body);
        ASSERT_GE(edges.size(), 3u);
        EXPECT_EQ(edges.size() + 1, piece.body->GetFixtures().size())
            << "every fixture after the core is an edge";
        for (std::size_t index = 0; index < edges.size(); ++index) {
            const b2EdgeShape& edge = *edges[index];
            const b2EdgeShape& next = *edges[(index + 1) % edges.size()];
            EXPECT_EQ(edge.m_vertex2, next.m_vertex1) << "edge " << index << " does not lead into the next";
            // A repeated corner makes an edge of no length, which the physics cannot push against.
            EXPECT_GT(b2Distance(edge.m_vertex1, edge.m_vertex2), 0.01f) << "edge " << index;
        }
    }
}

// The board is drawn with the outline's measured half size around the piece's position, so the
// measure must reach the outline's farthest point on each axis, and an outline whose picture
// fills its board must span the board from edge to edge: otherwise the picture and the ground the
// player stands on drift apart. (The hill's picture leaves the top of its board empty.)
TEST_F(Stage1Terrain, EveryBoardCoversItsOutlineExactly) {
    const std::set<std::string> fillingPictures{"Ground.png", "Block.png", "Shelf.png", "Wall.png"};
    for (const LoadedPiece& piece : pieces) {
        SCOPED_TRACE(piece.row.polygonPath);
        ASSERT_TRUE(piece.loaded);
        b2Vec2 low(1e9f, 1e9f);
        b2Vec2 high(-1e9f, -1e9f);
        for (const b2EdgeShape* edge : EdgesOf(*piece.body)) {
            low = b2Min(low, edge->m_vertex1);
            high = b2Max(high, edge->m_vertex1);
        }
        EXPECT_NEAR(piece.extents.halfWidth, std::max(-low.x, high.x), kBoardTolerance);
        EXPECT_NEAR(piece.extents.halfHeight, std::max(-low.y, high.y), kBoardTolerance);
        const std::string picture =
            std::filesystem::path(piece.row.resourcePaths.front()).filename().string();
        if (fillingPictures.contains(picture)) {
            EXPECT_NEAR(low.x, -piece.extents.halfWidth, kBoardTolerance);
            EXPECT_NEAR(high.x, piece.extents.halfWidth, kBoardTolerance);
            EXPECT_NEAR(low.y, -piece.extents.halfHeight, kBoardTolerance);
            EXPECT_NEAR(high.y, piece.extents.halfHeight, kBoardTolerance);
        }
    }
}

TEST_F(Stage1Terrain, EveryPieceShowsAPictureFromTheTerrainTextureList) {
    const CsvTable list(kSourceRoot / "Resource/CSV/ResourceData/LayerObjectTextureData.csv");
    std::set<std::string> pictures;
    for (std::int32_t row = 0; row < list.rowCount; ++row) {
        pictures.insert(list.Cell(row, 0).text);
    }
    ASSERT_FALSE(pictures.empty());
    for (const ObjectPlacementRow& row : storage.placements.objects) {
        ASSERT_FALSE(row.resourcePaths.empty());
        EXPECT_TRUE(pictures.contains(row.resourcePaths.front())) << row.resourcePaths.front();
    }
}

TEST_F(Stage1Terrain, GroundOfTheNearestLevelCatchesThePlayerFallingFromTheStart) {
    for (const float offset : kPlayerColumnOffsets) {
        const float x = kSpawnPoint.x + offset;
        std::optional<float> landing;
        for (const LoadedPiece& piece : pieces) {
            if (piece.row.layer != 0) {
                continue;
            }
            const std::optional<float> top = HighestCrossingBelow(piece, x, kSpawnPoint.y);
            if (top && (!landing || *top > *landing)) {
                landing = top;
            }
        }
        ASSERT_TRUE(landing.has_value()) << "nothing below the start at x " << x;
        EXPECT_GT(*landing, kFallOutHeight);
    }
}

struct RouteStep {
    const char* where;
    float x;
    float feetY;
    std::int32_t levelBehind;
    bool refused;
};

// Stepping back is how the stage is crossed; where it is refused, the player must first walk
// out of the deeper terrain it stands in front of.
TEST_F(Stage1Terrain, BackwardStepsAlongTheRouteAreTakenOrRefusedWhereTheStageNeedsThem) {
    const std::array<RouteStep, 15> route{{
        {"in front of the hill by the start", 44.0f, 0.0f, 1, true},
        {"at the ravine's edge", 100.0f, 0.0f, 1, false},
        {"in front of the ravine wall", 183.0f, -2.0f, 1, true},
        {"under the pendulums, to make the bike", 207.0f, -2.0f, 1, false},
        {"on the far side of the gap, before the terrace step", 292.0f, -8.0f, 1, false},
        {"in front of the terrace step", 310.0f, -8.0f, 1, true},
        {"on the first climbing shelf", 504.0f, 37.0f, 2, false},
        {"on the second climbing shelf", 470.0f, 50.0f, 3, false},
        {"on the third climbing shelf", 504.0f, 63.0f, 4, false},
        {"on the fourth climbing shelf", 470.0f, 76.0f, 5, false},
        {"in front of the deep wall on the cliff", 607.0f, 100.0f, 5, true},
        {"in front of the gate wall", 737.0f, 98.0f, 4, true},
        {"past the gate wall, one level back", 750.0f, 98.0f, 4, false},
        {"past the gate wall, two levels back", 752.0f, 98.0f, 5, false},
        {"in front of the deep step", 772.0f, 98.0f, 5, true},
    }};
    for (const RouteStep& step : route) {
        EXPECT_EQ(BackwardStepRefused(step.x, step.feetY, step.levelBehind), step.refused) << step.where;
    }
}

} // namespace
