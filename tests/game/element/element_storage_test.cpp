/*
 * Checks the storage that owns a stage's elements: the order of its teardown, its lists before and
 * after they are made, and the loading of its placement files. Teardown first takes every element
 * out of play, which needs the drawer, and only then deletes the elements with the storage.
 * Logging elements record both steps, so the tests compare the log with an expected sequence. The
 * storage and drawer are process-wide in the teardown tests, while the remaining tests use a local
 * storage and, for files, a temporary folder.
 */
#include "game/element/element_drawer.hpp"
#include "game/game_state.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/placement_reader.hpp"
#include "game/element/process_wide.hpp"
#include "logging_element.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The storage's families arrive one by one; until they do, these tests fill its lists with
// logging elements through the base-class entry points, which is all teardown relies on.
class ElementStorageTeardown : public testing::Test {
protected:
    // The drawer comes first so that elements initialised during a test have one to join.
    void SetUp() override {
        ProcessWide<CElementDrawer>::Ensure();
        storage = &ProcessWide<CElementStorage>::Ensure();
    }
    // Removes whatever a test left, storage before drawer. It also runs after tests that have
    // already torn both down, so deleting must accept an absent instance.
    void TearDown() override {
        ProcessWide<CElementStorage>::Delete();
        ProcessWide<CElementDrawer>::Delete();
    }

    // The element is initialised while still held here, then ownership passes to the list.
    // Deleting the list therefore deletes the element and logs it.
    void Put(ElementListBase& list, const std::string& name) {
        auto element = MakeLoggingElement(name, log);
        element->Init();
        list.AppendElement(std::move(element));
    }

    /// A stage-1 storage plus the stage-3 lists: every list holds one element, `items` one
    /// in each of its lists.
    void FillEveryList() {
        // The player and the camera are single elements handed over for adoption; the other
        // entries go into lists that must be made with emplace first.
        auto player = MakeLoggingElement("player", log);
        player->Init();
        storage->player.AdoptElement(std::move(player));
        Put(storage->layers.emplace(), "layer");
        Put(storage->materials.emplace().live, "material");
        Put(storage->items.emplace().live, "item");
        // Uses the items made on the line before. A second emplace would replace them and destroy
        // the live item just added.
        Put(storage->items->pending, "pendingItem");
        Put(storage->silhouetteObjects.emplace().live, "silhouetteObject");
        auto camera = MakeLoggingElement("camera", log);
        camera->Init();
        storage->camera.AdoptElement(std::move(camera));
        Put(storage->enemies.emplace(), "enemy");
        Put(storage->bosses.emplace().list, "boss");
        Put(storage->haribote.emplace().list, "haribote");
        Put(storage->checkPoints.emplace(), "checkPoint");
        Put(storage->breakObjects.emplace(), "breakObject");
        // Drops the Init entries so that the log starts with the teardown.
        log.clear();
    }

    static std::vector<std::string> Each(const std::vector<std::string>& names,
                                         const std::string& operation) {
        std::vector<std::string> events;
        for (const std::string& name : names) {
            events.push_back(name + "." + operation);
        }
        return events;
    }

    // The order in which teardown must visit the elements, used for both the Uninit and the delete
    // entries. It has to change together with the storage's own order, and each name must match
    // one given when the lists are filled.
    const std::vector<std::string> memberOrder{
        "player", "layer", "material", "item",     "pendingItem", "silhouetteObject",
        "camera", "enemy", "boss",     "haribote", "checkPoint",  "breakObject"};
    std::vector<std::string> log;
    // Refers to the process-wide storage without owning it, so it must not be used once that
    // storage has been deleted.
    CElementStorage* storage = nullptr;
};

// With 12 elements the log must hold 12 Uninit entries followed by 12 deletions, not pairs for
// each element. An element that leaves without a drawer logs a different text, so the plain Uninit
// entries also prove that the drawer was still alive.
TEST_F(ElementStorageTeardown, EveryElementLeavesPlayWhileTheDrawerLivesThenIsDeletedWithTheStorage) {
    FillEveryList();

    CElementStorage::TearDown();
    std::vector<std::string> expected = Each(memberOrder, "Uninit");
    const std::vector<std::string> deletions = Each(memberOrder, "delete");
    expected.insert(expected.end(), deletions.begin(), deletions.end());
    EXPECT_THAT(log, ElementsAreArray(expected));
    EXPECT_EQ(ProcessWide<CElementDrawer>::Instance(), nullptr);
    EXPECT_EQ(ProcessWide<CElementStorage>::Instance(), nullptr);
}

// The boss list is made but left empty and the others are never made, so both kinds must be passed
// over without adding to the log.
TEST_F(ElementStorageTeardown, AStageThatMadeOnlySomeListsTearsDownThoseAlone) {
    Put(storage->layers.emplace(), "layer");
    storage->bosses.emplace();
    log.clear();

    CElementStorage::TearDown();
    EXPECT_THAT(log, ElementsAre("layer.Uninit", "layer.delete"));
}

// The storage made by SetUp is deleted first, leaving the drawer as the one thing to tear down.
TEST_F(ElementStorageTeardown, TearingDownWithoutAStorageOnlyDeletesTheDrawer) {
    ProcessWide<CElementStorage>::Delete();
    CElementStorage::TearDown();
    EXPECT_EQ(ProcessWide<CElementDrawer>::Instance(), nullptr);
}

// An absent list differs from an empty one: before emplace there is nothing to ask, and afterwards
// both the live and the pending list exist and hold nothing.
TEST(ElementStorage, AListIsAbsentUntilTheStageMakesItAndThenStartsEmpty) {
    CElementStorage storage;
    EXPECT_FALSE(storage.player);
    EXPECT_FALSE(storage.layers.has_value());
    EXPECT_FALSE(storage.items.has_value());
    storage.items.emplace();
    ASSERT_TRUE(storage.items.has_value());
    EXPECT_TRUE(storage.items->live.IsEmpty());
    EXPECT_TRUE(storage.items->pending.IsEmpty());
    EXPECT_FALSE(storage.bosses.emplace().createdFlag);
}

TEST(ElementStorage, LoadPlacementsReadsAllFourFilesOfTheStage) {
    TempFolder root;
    // These paths are built for stage 3 while the load below names the boss stage, so the test
    // depends on both meaning the same stage.
    const PlacementFilePaths files = PlacementFilesOfStage(3, root.path);
    for (const auto& file : {files.objects, files.characters, files.checkPoints}) {
        std::filesystem::create_directories(file.parent_path());
    }
    const std::string objectRow = "<ObjectPlacement><ObjectType>%</ObjectType><ObjectResourcePath>r.png"
                                  "</ObjectResourcePath><ObjectPolygonDataPath>p.obj</ObjectPolygonDataPath>"
                                  "<ObjectLayer>1</ObjectLayer><ObjectPosition>10 20 0</ObjectPosition>"
                                  "</ObjectPlacement>";
    // Puts a type in place of the first percent sign in the row, so the template must contain no
    // earlier one. With "Ball", the text before the sign, the name and the text after it are
    // joined.
    auto withType = [&objectRow](const std::string& type) {
        return objectRow.substr(0, objectRow.find('%')) + type + objectRow.substr(objectRow.find('%') + 1);
    };
    root.Write(files.objects.lexically_relative(root.path),
               "<ObjectData>" + withType("Layer") + "</ObjectData>");
    root.Write(files.materials.lexically_relative(root.path),
               "<ObjectData>" + withType("StickMaterial") + withType("Ball") + "</ObjectData>");
    root.Write(files.characters.lexically_relative(root.path),
               "<CharacterData><CharacterPlacement><CharacterType>Enemy</CharacterType>"
               "<CharacterLayer>0</CharacterLayer><CharacterPosition>5 6 0</CharacterPosition>"
               "<CharacterWanderTypeCheckFlag>true</CharacterWanderTypeCheckFlag>"
               "<CharacterJumpTypeCheckFlag>false</CharacterJumpTypeCheckFlag></CharacterPlacement></"
               "CharacterData>");
    root.Write(files.checkPoints.lexically_relative(root.path),
               "<CheckPointData><CheckPointPlacement><Type>4</Type><Position>1 2 0</Position><Size>3 4</Size>"
               "<DepthLevel>0</DepthLevel></CheckPointPlacement></CheckPointData>");

    CElementStorage storage;
    storage.LoadPlacements(kBossStageNumber, root.path);
    ASSERT_EQ(storage.placements.objects.size(), 1u);
    EXPECT_EQ(storage.placements.objects[0].type, "Layer");
    ASSERT_EQ(storage.placements.materials.size(), 2u) << "rows of any type are read; the families choose";
    EXPECT_EQ(storage.placements.materials[1].type, "Ball");
    ASSERT_EQ(storage.placements.characters.size(), 1u) << "the boss stage's character file is read too";
    EXPECT_TRUE(storage.placements.characters[0].wanders);
    ASSERT_EQ(storage.placements.checkPoints.size(), 1u);
    // The size is written as "3 4", so the second number is the height.
    EXPECT_EQ(storage.placements.checkPoints[0].height, 4.0f);
}

// Missing files must not stop the stage from loading. They leave their tables empty and are
// reported on standard error, where the file's name is what the test looks for.
TEST(ElementStorage, AStageWithoutPlacementFilesStartsWithEmptyTables) {
    TempFolder root;
    CElementStorage storage;
    testing::internal::CaptureStderr();
    storage.LoadPlacements(kFirstStageNumber, root.path);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(storage.placements.objects, IsEmpty());
    EXPECT_THAT(storage.placements.materials, IsEmpty());
    EXPECT_THAT(storage.placements.characters, IsEmpty());
    EXPECT_THAT(storage.placements.checkPoints, IsEmpty());
    EXPECT_NE(errors.find("stage1_object_placement.xml"), std::string::npos) << errors;
    EXPECT_NE(errors.find("check_point_placement_1.xml"), std::string::npos) << errors;
}

} // namespace
