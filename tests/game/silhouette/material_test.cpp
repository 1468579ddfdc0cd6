/*
 * Checks where placement rows put materials, and how a material's level compared with the player's
 * decides its state, draw mode and collision category. The last two tests skip the rows and take
 * materials from the factory, which shows how those differ: a triangle made this way falls at once
 * and is deleted when lost.
 */
#include "game/silhouette/material_kinds.hpp"
#include "game/silhouette/silhouette_material_factory.hpp"
#include "material_stage.hpp"

#include <gtest/gtest.h>

namespace {

using States = CSilhouetteMaterialStateStorage;

struct RestCase {
    // Serves as the row's type and as the test's name, so it has to stay purely alphanumeric.
    const char* type;
    /// Height of the centre above the row's y.
    float centreAbove;
};

class MaterialPlacement : public testing::TestWithParam<RestCase> {};

TEST_P(MaterialPlacement, RowYIsTheBottomOfTheShape) {
    const RestCase& rest = GetParam();
    MaterialStage stage({{rest.type, 30.0f, 0.0f, 2}});
    const CSilhouetteMaterialBase& material = stage.Material(0);
    EXPECT_FLOAT_EQ(material.parameter.position.x, 30.0f);
    EXPECT_FLOAT_EQ(material.parameter.position.y, rest.centreAbove);
    EXPECT_FLOAT_EQ(material.parameter.position.z, 2.0f);
    // The stored height is that of the centre, not the row's y, so a respawned shape stands on the
    // ground again instead of sinking into it.
    EXPECT_FLOAT_EQ(material.respawnParameter.respawnPosition.y, rest.centreAbove);
    EXPECT_EQ(material.respawnParameter.respawnDepthLevel, 2);
    // A placed material that was never carried rests as a static body.
    EXPECT_FALSE(MaterialStage::IsDynamic(material));
}

// Circle and triangle have their centre one size above the bottom, the stick one and a half: 1.5 *
// 3.4 = 5.1.
INSTANTIATE_TEST_SUITE_P(Kinds, MaterialPlacement,
                         testing::Values(RestCase{"CircleMaterial", 3.4f}, RestCase{"TriangleMaterial", 3.4f},
                                         RestCase{"StickMaterial", 5.1f}),
                         [](const testing::TestParamInfo<RestCase>& caseInfo) { return caseInfo.param.type; });

TEST(MaterialPlacementRows, RowsThatNameNoShapeMakeNoMaterial) {
    MaterialStage stage({{"Pendulum", 0.0f, 0.0f, 0}, {"StickMaterial", 10.0f, 0.0f, 0}, {"Rock", 0.0f, 0.0f, 0}});
    // Asserted before any access, because Material(0) throws on an empty list. Indices count the
    // materials made, not the rows: the stick is the second row but material 0.
    ASSERT_EQ(stage.Materials().size(), 1u);
    EXPECT_EQ(stage.Material(0).parameter.kind, MaterialKind::Stick);
}

TEST(MaterialStates, EachMaterialTakesTheStateOfItsLevelRelativeToThePlayer) {
    MaterialStage stage({{"CircleMaterial", 0.0f, 0.0f, 0}, {"CircleMaterial", 20.0f, 0.0f, 1},
                         {"CircleMaterial", 40.0f, 0.0f, 2}, {"CircleMaterial", 60.0f, 0.0f, 7}});
    // Level 0 is now in front of the player, level 1 is the player's own, and levels 2 and 7 are
    // behind. The states follow in the next frame.
    stage.Player().parameter.depthLevel = 1;
    stage.Frame();
    const std::vector<CSilhouetteMaterialBase*> materials = stage.Materials();
    EXPECT_EQ(materials[0]->parameter.stateIndex, States::kSilhouette);
    EXPECT_EQ(materials[1]->parameter.stateIndex, States::kIdle);
    EXPECT_EQ(materials[2]->parameter.stateIndex, States::kBack);
    EXPECT_EQ(materials[3]->parameter.stateIndex, States::kBack);
    // Drawn flat in front, outlined on the player's level, blurred behind.
    EXPECT_EQ(materials[0]->parameter.drawMode, 0);
    EXPECT_EQ(materials[1]->parameter.drawMode, 1);
    EXPECT_EQ(materials[2]->parameter.drawMode, 2);
    // Only what lies on the player's level meets the player; behind, each level keeps to itself.
    const auto category = [](const CSilhouetteMaterialBase* material) {
        // Reads the first fixture, so the material needs a body; a carried one or one waiting to
        // respawn has none.
        return material->body.GetBody()->GetFixtureList()->GetFilterData().categoryBits;
    };
    EXPECT_EQ(category(materials[0]), 0x0008);
    EXPECT_EQ(category(materials[1]), 0x0010);
    EXPECT_EQ(category(materials[2]), 0x0020);
    // 0x0200 is five places above 0x0010 although level 7 lies six levels behind, so the category
    // is not a plain shift by the level difference.
    EXPECT_EQ(category(materials[3]), 0x0200);
}

TEST(MaterialPlacedByCode, ATriangleFallsFromTheStartAndIsGoneOnceItFallsOutOfTheWorld) {
    MaterialStage stage({});
    std::unique_ptr<CSilhouetteMaterialBase> triangle =
        ProcessWide<CSilhouetteMaterialFactory>::Instance()->Create("TriangleMaterial");
    triangle->PlaceAt(0, 200.0f, 0.0f);
    triangle->Init();
    // Taken before the move, which leaves `triangle` empty. The list owns the material from then
    // on, so this pointer must not be used once the list has dropped it.
    CSilhouetteMaterialBase* dropped = triangle.get();
    stage.storage->materials->live.Append(std::move(triangle));
    EXPECT_FLOAT_EQ(dropped->parameter.position.y, 3.4f);
    EXPECT_TRUE(MaterialStage::IsDynamic(*dropped));

    // Nothing under x 200: it falls past -200 and is deleted rather than respawned.
    const int frames = stage.RunUntil([&stage] { return stage.Materials().empty(); }, 300);
    EXPECT_GT(frames, 0);
}

TEST(MaterialPlacedByCode, OnlyTheTriangleIsDisposable) {
    MaterialStage stage({});
    for (const char* type : {"CircleMaterial", "StickMaterial"}) {
        std::unique_ptr<CSilhouetteMaterialBase> material =
            ProcessWide<CSilhouetteMaterialFactory>::Instance()->Create(type);
        material->PlaceAt(0, 0.0f, 0.0f);
        EXPECT_EQ(material->parameter.noRespawnFlag, 0) << type;
        // PlaceAt lifts the stick by one size, 3.4, whereas a placement row lifts it by 5.1.
        EXPECT_FLOAT_EQ(material->parameter.position.y, 3.4f) << type;
    }
}

} // namespace
