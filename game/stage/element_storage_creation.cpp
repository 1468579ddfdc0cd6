/*
 * Creates the families of stage elements, and later shuts them down and deletes them.
 * LoadPlacements reads the rows, and the Create methods for placed families turn them into
 * elements: a factory makes each one, Place positions it, the list takes ownership, and Init runs
 * once the list is filled. Items, break objects and haribote start as empty lists to be filled
 * during play. A family that was not created stays an empty optional, which the helpers and
 * spawners check. LoadPlacements must precede the methods that read rows, and CreatePlayer must
 * precede CreateMaterials.
 */
#include "game/element/element_storage.hpp"

#include "game/adversary/boss_factory.hpp"
#include "game/adversary/break_object_factory.hpp"
#include "game/adversary/check_point_factory.hpp"
#include "game/adversary/enemy_factory.hpp"
#include "game/adversary/haribote_factory.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/placement_reader.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera.hpp"
#include "game/layer/game_camera_states.hpp"
#include "game/layer/layer_factory.hpp"
#include "game/player/player.hpp"
#include "game/player/player_state_storage.hpp"
#include "game/silhouette/silhouette_item_factory.hpp"
#include "game/silhouette/silhouette_material_factory.hpp"
#include "game/silhouette/silhouette_object_factory.hpp"
#include "game/silhouette/stage_material_hands.hpp"

#include <memory>

namespace {

constexpr glm::vec3 kBossStageCameraStart{18.0f, 0.0f, 0.0f};

// Skips an element that was not created, so UninitAll also works on a partly built stage.
template <typename T>
void UninitElement(const OwnedElement<T>& element) {
    if (element) {
        element.Base()->Uninit();
    }
}

template <typename T>
void UninitList(std::optional<ElementList<T>>& list) {
    if (list) {
        list->UninitEach();
    }
}

// Walks both lists, so elements still waiting in `pending` are shut down as well.
template <typename T>
void UninitList(std::optional<ElementListPair<T>>& pair) {
    if (pair) {
        pair->live.UninitEach();
        pair->pending.UninitEach();
    }
}

template <typename T>
void UninitList(std::optional<FlaggedElementList<T>>& flagged) {
    if (flagged) {
        flagged->list.UninitEach();
    }
}

// Emptying the optional after deleting the elements makes later checks, such as the one in
// LiveMaterials, see no family instead of an empty list.
template <typename T>
void DeleteList(std::optional<ElementList<T>>& list) {
    if (list) {
        list->DeleteAll();
        list.reset();
    }
}

template <typename T>
void DeleteList(std::optional<ElementListPair<T>>& pair) {
    if (pair) {
        pair->live.DeleteAll();
        pair->pending.DeleteAll();
        pair.reset();
    }
}

// The reset drops createdFlag along with the list.
template <typename T>
void DeleteList(std::optional<FlaggedElementList<T>>& flagged) {
    if (flagged) {
        flagged->list.DeleteAll();
        flagged.reset();
    }
}

} // namespace

CElementStorage::~CElementStorage() {
    player.Delete();
    DeleteList(layers);
    DeleteList(materials);
    DeleteList(items);
    DeleteList(silhouetteObjects);
    camera.Delete();
    DeleteList(enemies);
    DeleteList(bosses);
    DeleteList(haribote);
    DeleteList(checkPoints);
    DeleteList(breakObjects);

    // State storages and factories go after the elements that use them. A static flask's machine,
    // for example, runs on states from the storage that CSilhouetteObjectFactory's destructor
    // deletes.
    ProcessWide<CPlayerStateStorage>::Delete();
    ProcessWide<CLayerFactory>::Delete();
    ProcessWide<CSilhouetteMaterialFactory>::Delete();
    ProcessWide<CSilhouetteItemFactory>::Delete();
    ProcessWide<CSilhouetteObjectFactory>::Delete();
    ProcessWide<CGameCameraStateStorage>::Delete();
    ProcessWide<EnemyFactory>::Delete();
    ProcessWide<BossFactory>::Delete();
    ProcessWide<HariboteFactory>::Delete();
    ProcessWide<CheckPointFactory>::Delete();
    ProcessWide<BreakObjectFactory>::Delete();
}

void CElementStorage::LoadPlacements(std::int32_t stageNumber, const std::filesystem::path& dataRoot) {
    placements = ReadStagePlacements(stageNumber, dataRoot);
}

void CElementStorage::CreatePlayer() {
    EnsureStateStorage<CPlayerStateStorage>();
    auto created = std::make_unique<CPlayer>();
    created->SpawnSetup();
    // The storage owns the player before Init runs, so code called from Init can already reach the
    // player through the storage.
    player.Adopt(std::move(created));
    player->Init();
}

// Shuts elements down without deleting them: the lists stay filled until the destructor runs.
void CElementStorage::UninitAll() {
    UninitElement(player);
    UninitList(layers);
    UninitList(materials);
    UninitList(items);
    UninitList(silhouetteObjects);
    UninitElement(camera);
    UninitList(enemies);
    UninitList(bosses);
    UninitList(haribote);
    UninitList(checkPoints);
    UninitList(breakObjects);
}

void CElementStorage::TearDown() {
    if (CElementStorage* storage = ProcessWide<CElementStorage>::Instance()) {
        // Uninit runs while the drawer still exists, because elements such as the static flask
        // take themselves off the draw list there. Only then are the drawer and the storage
        // deleted.
        storage->UninitAll();
    }
    ProcessWide<CElementDrawer>::Delete();
    ProcessWide<CElementStorage>::Delete();
}

void CElementStorage::CreateLayers() {
    const CLayerFactory& factory = EnsureFactory<CLayerFactory>();
    layers.emplace();
    for (std::size_t index = 0; index < placements.objects.size(); ++index) {
        std::unique_ptr<CLayer> layer = factory.Create("Layer");
        // The layer also receives its row number, counted from 0, so the order of the rows
        // matters.
        layer->Place(static_cast<std::int32_t>(index), placements.objects[index]);
        layers->Append(std::move(layer));
    }
    // Runs after the loop, so every layer is placed and in the list before the first Init.
    layers->InitEach();
}

void CElementStorage::CreateMaterials() {
    const CSilhouetteMaterialFactory& factory = EnsureFactory<CSilhouetteMaterialFactory>();
    materials.emplace();
    for (const ObjectPlacementRow& row : placements.materials) {
        // The same file places the silhouette objects; their rows make no material.
        if (factory.Prototype(row.type) == nullptr) {
            continue;
        }
        std::unique_ptr<CSilhouetteMaterialBase> material = factory.Create(row.type);
        material->Place(row);
        materials->live.Append(std::move(material));
    }
    materials->live.InitEach();
    // The hands go to an existing player only; if the player is created after the materials, this
    // step has been missed.
    if (player) {
        player->hands = std::make_unique<StageMaterialHands>();
    }
}

// Makes the factory and an empty list. Items are added during play, for instance when a static
// flask calls MakeFlask.
void CElementStorage::CreateItemLists() {
    EnsureFactory<CSilhouetteItemFactory>();
    items.emplace();
}

// Goes through the same rows as CreateMaterials, each method taking the types its own factory
// knows. A "StaticFlask" row becomes an object here, while a type unknown to both factories makes
// nothing and raises no error.
void CElementStorage::CreateSilhouetteObjects() {
    const CSilhouetteObjectFactory& factory = EnsureFactory<CSilhouetteObjectFactory>();
    silhouetteObjects.emplace();
    for (const ObjectPlacementRow& row : placements.materials) {
        // The material file lists the materials too; their rows are the materials' own.
        if (factory.Prototype(row.type) == nullptr) {
            continue;
        }
        std::unique_ptr<CSilhouetteObjectBase> object = factory.Create(row.type);
        object->Place(row);
        silhouetteObjects->live.Append(std::move(object));
    }
    silhouetteObjects->live.InitEach();
}

void CElementStorage::CreateCamera() {
    EnsureStateStorage<CGameCameraStateStorage>();
    camera.Adopt(std::make_unique<CGameCamera>());
    // The stage number must be set before this call, as it picks both the starting position and
    // the camera's state.
    if (gameState.stageNumber == kBossStageNumber) {
        camera->SetUp(kBossStageCameraStart, CGameCamera::kBoss);
    } else {
        camera->SetUp(glm::vec3(0.0f), CGameCamera::kChase);
    }
    camera->Init();
}

void CElementStorage::CreateEnemies() {
    const EnemyFactory& factory = EnsureFactory<EnemyFactory>();
    enemies.emplace();
    // Stage 1 places no other character, so a row's type is not consulted.
    for (const CharacterPlacementRow& row : placements.characters) {
        std::unique_ptr<Enemy> enemy = factory.Create(EnemyFactory::kEnemyName);
        enemy->Place(row);
        enemies->Append(std::move(enemy));
    }
    enemies->InitEach();
}

namespace {

// The boss is placed but neither initialised nor listed; both are left to the caller.
std::unique_ptr<Boss> MakeBossAtEntry() {
    std::unique_ptr<Boss> boss = EnsureFactory<BossFactory>().Create(BossFactory::kPrototypeName);
    boss->Place(Boss::kArenaEntry);
    return boss;
}

} // namespace

// Leaves createdFlag alone, so the boss made here does not keep SpawnTriggeredBoss from adding its
// own.
void CElementStorage::CreateBoss() {
    EnsureFactory<BossFactory>();
    bosses.emplace();
    bosses->list.Append(MakeBossAtEntry());
    bosses->list.InitEach();
}

void CElementStorage::SpawnTriggeredBoss() {
    // Can be called repeatedly: it does nothing until the list exists and the trigger is set, and
    // createdFlag stops a second spawn.
    if (!bosses || !gameState.bossTriggered || bosses->createdFlag) {
        return;
    }
    std::unique_ptr<Boss> boss = MakeBossAtEntry();
    // Initialises the new boss alone; InitEach would run Init again on a boss already in the list.
    boss->Init();
    bosses->list.Append(std::move(boss));
    bosses->createdFlag = true;
}

void CElementStorage::CreateCheckPoints() {
    const CheckPointFactory& factory = EnsureFactory<CheckPointFactory>();
    checkPoints.emplace();
    for (const CheckPointPlacementRow& row : placements.checkPoints) {
        std::unique_ptr<CheckPoint> checkPoint = factory.Create(CheckPointFactory::kPrototypeName);
        checkPoint->Place(row);
        checkPoints->Append(std::move(checkPoint));
    }
    checkPoints->InitEach();
}

void CElementStorage::CreateBreakObjectList() {
    EnsureFactory<BreakObjectFactory>();
    breakObjects.emplace();
}

// SpawnHariboteBosses does nothing until this list exists, even if its trigger is already set.
void CElementStorage::CreateHariboteList() {
    EnsureFactory<HariboteFactory>();
    haribote.emplace();
}
