#pragma once

#include "game/element/element_list.hpp"
#include "game/element/element_list_pair.hpp"
#include "game/element/flagged_element_list.hpp"
#include "game/element/layer_data.hpp"
#include "game/element/owned_element.hpp"
#include "game/element/placement_rows.hpp"
#include "game/element/process_wide.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

class CPlayer;
class CLayer;
class CSilhouetteMaterialBase;
class CSilhouetteItemBase;
class CSilhouetteObjectBase;
class CGameCamera;
class Enemy;
class Boss;
class HariboteBase;
class CheckPoint;
class BreakObject;

// The registry of everything that lives in the running stage: the player, the camera, one list
// per element family, the stage's depth-level settings and its placement tables. Elements find
// each other only through it. It owns every element, and through its destructor every family
// factory (with its prototypes) and state storage, so a fresh stage rebuilds them all. The stage
// makes one when it starts and reaches it through ProcessWide<CElementStorage>.
//
// A list is absent (std::nullopt) until the stage calls the family's creation operation, so a
// list the stage never made differs from an empty one. Creation operations make sure of their
// family's factory (EnsureFactory) or state storage (EnsureStateStorage) first.
//
// The registry is declared here, with the families only named, so that every family can read
// it; the creation operations and the destructor need every family whole and are built above
// them all, in game/stage/element_storage_creation.cpp.
class CElementStorage final {
public:
    CElementStorage() = default;
    /// Deletes the player, every element (lists in member order; `live` before `pending`) and the
    /// camera, then the player's and the camera's state storages and every family factory, each
    /// of which deletes its own state storages and prototypes.
    ~CElementStorage();
    CElementStorage(const CElementStorage&) = delete;
    CElementStorage& operator=(const CElementStorage&) = delete;

    /// Reads the four placement files of stage `stageNumber` into `placements`; must run before
    /// the creation operations. Paths are relative to `dataRoot` (the working folder when empty).
    void LoadPlacements(std::int32_t stageNumber, const std::filesystem::path& dataRoot = {});

    /// Makes the player's state storage if there is none, then the player: spawn set-up, kept
    /// as `player` (replacing any player held before), Init.
    void CreatePlayer();

    /// Takes every element the stage made out of play (Uninit), player first, in member order;
    /// elements waiting in a `pending` list follow their family's `live` list.
    void UninitAll();

    /// Ends the running stage's elements: Uninit of every element, then the drawer is deleted
    /// (its list only), then the storage; both process-wide pointers are null afterwards.
    static void TearDown();
    /// Makes one terrain piece per object placement row, in file order, then runs Init on each.
    void CreateLayers();
    /// Makes one material per material placement row whose type names a material shape, in file
    /// order, runs Init on each, and gives the player its hands on them.
    void CreateMaterials();
    /// Makes the item factory if there is none, then the items' empty lists: items appear only
    /// during play.
    void CreateItemLists();
    /// Makes one silhouette object per material placement row that names one ("Pendulum",
    /// "StaticFlask"), in file order, into `silhouetteObjects`, then runs Init on each. Rows of
    /// materials and of unknown types make none.
    void CreateSilhouetteObjects();
    /// Makes the camera, set up for the current stage (stage 1 chases from the origin, the boss
    /// stage starts in its own state at x 18), and runs its Init.
    void CreateCamera();
    /// Makes one enemy per character placement row (whatever type it names), in file order, placed
    /// by the row (its point and its wander and jump flags), into `enemies`, then runs Init on each.
    void CreateEnemies();
    /// Makes the boss's factory if there is none, then `bosses` with its flag clear and the
    /// first boss in it, at the arena's entry point, Init-ed.
    void CreateBoss();
    /// Once the boss trigger is set, adds the second boss at the arena's entry point, Init-ed,
    /// and sets the list's flag; nothing before, nothing after it, nothing without `bosses`.
    /// The boss stage runs it every frame right after the bosses' updates.
    void SpawnTriggeredBoss();
    /// Makes one checkpoint per checkpoint placement row, in file order, with the row's seven
    /// values, then runs Init on each.
    void CreateCheckPoints();
    /// Makes the breakable objects' factory if there is none, then their empty list: the boss
    /// drops them during play.
    void CreateBreakObjectList();
    /// Makes the papier-mâché factory if there is none, then the empty `haribote` list with its
    /// flag clear: the figures and their minions appear during play.
    void CreateHariboteList();
    /// Once the boss has flown away, makes the four papier-mâché figures at their entry point,
    /// runs Init on each and appends them, and sets the list's flag, so it happens once a stage.
    void SpawnHariboteBosses();
    /// Tosses a minion (made at its entry point, Init, appended) when the list's first element,
    /// the first figure, pulses. Nothing while the list is empty or absent.
    void SpawnHariboteEnemy();
    /// Takes every finished minion out of play, deletes and unlinks it; nothing once the final
    /// layer move is armed, so from then on every element stays to the stage's end.
    void ReapHaribote();

    OwnedElement<CPlayer> player;
    std::optional<ElementList<CLayer>> layers;
    std::optional<ElementListPair<CSilhouetteMaterialBase>> materials;
    std::optional<ElementListPair<CSilhouetteItemBase>> items;
    std::optional<ElementListPair<CSilhouetteObjectBase>> silhouetteObjects;
    OwnedElement<CGameCamera> camera;
    std::optional<ElementList<Enemy>> enemies;
    /// The flag records that the second boss was made.
    std::optional<FlaggedElementList<Boss>> bosses;
    /// Papier-mâché bosses and their minions; the flag records that the bosses were made.
    std::optional<FlaggedElementList<HariboteBase>> haribote;
    std::optional<ElementList<CheckPoint>> checkPoints;
    std::optional<ElementList<BreakObject>> breakObjects;
    LayerData layerData;
    StagePlacements placements;
};

/// The world z of depth level `level` in the running stage; levels lie one unit apart while
/// there is no stage.
inline float DepthOfLevel(std::int32_t level) {
    const CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    return (storage != nullptr ? storage->layerData.depthInterval : 1.0f) * static_cast<float>(level);
}
