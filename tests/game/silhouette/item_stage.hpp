#pragma once

#include "game/effect/effect_manager.hpp"
#include "game/element/family_pass.hpp"
#include "game/silhouette/item_spawning.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/game/player/player_stage.hpp"
#include "tests/support/frame_running.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The player's small stage with the items' lists, and an effect list whose effects run a known
// number of frames each (so an item that waits for its effect waits a known time). One frame
// runs as in play: the layer effects (which age the effects), the physics step, the player,
// the item pass, the draw.
class ItemStage : public FrameRunning<ItemStage, 300> {
public:
    /// The size of the materials placed in the stages.
    static constexpr float kMaterialSize = 3.4f;
    /// The right end of the ground under the start point.
    static constexpr float kGroundRight = -24.0f;

    explicit ItemStage(const PlayerStage::Options& options = {}) : stage(options) {
        WriteEffectList();
        stage.storage->CreateItemLists();
    }

    /// Frames the effect of `type` runs in this stage.
    static std::int32_t EffectFrames(std::int32_t type) {
        static const std::map<std::int32_t, std::int32_t> kFrames{
            {kEffectBombExplosion, 9}, {kEffectStoolSprung, 7},       {kEffectFlaskCreated, 40},
            {kEffectBombFuse, 20},     {kEffectAirHornCreated, 6},    {kEffectJumpStoolCreated, 8},
            {kEffectBikeCreated, 5},   {kEffectNurseCallCreated, 12},
        };
        const auto found = kFrames.find(type);
        return found != kFrames.end() ? found->second : kOtherEffectFrames;
    }

    CPlayer& Player() const { return stage.Player(); }

    /// An item made as a joined pair makes one, on `level` (the player's, 0, unless told): during
    /// the update of an earlier family, so it joins the live items at the end of this frame's
    /// item pass and is first updated in the next frame.
    CSilhouetteItemBase* Spawn(ItemKind kind, const glm::vec3& position, std::int32_t level = 0,
                               float size = kMaterialSize) const {
        CSilhouetteItemBase* item = SpawnItem(std::string(ItemPrototypeName(kind)), position, level, size);
        stage.storage->items->live.TakeAllFrom(stage.storage->items->pending);
        return item;
    }

    /// One frame of play.
    void Frame() {
        stage.joypad.Update();
        stage.layerEffects->Update();
        stage.world.Step(30.0f);
        Player().Update();
        RunFamilyPass(stage.storage->items);
        ProcessWide<CElementDrawer>::Instance()->DrawAll();
    }

    /// The items of `kind` in play (live, then pending).
    std::vector<CSilhouetteItemBase*> Items(ItemKind kind) const {
        std::vector<CSilhouetteItemBase*> found;
        for (const ElementList<CSilhouetteItemBase>* list :
             {&stage.storage->items->live, &stage.storage->items->pending}) {
            for (CSilhouetteItemBase* item : *list) {
                if (item->parameter.itemKind == kind) {
                    found.push_back(item);
                }
            }
        }
        return found;
    }

    /// Whether `item` is still in play. Only its address is compared, so it may have been
    /// deleted (but not yet replaced at that address by a newer item).
    bool InPlay(const CSilhouetteItemBase* item) const {
        for (const ElementList<CSilhouetteItemBase>* list :
             {&stage.storage->items->live, &stage.storage->items->pending}) {
            if (std::find(list->begin(), list->end(), item) != list->end()) {
                return true;
            }
        }
        return false;
    }

    /// Moves the player to the next depth level, as the middle of a layer switch does.
    void StepPlayerBack() { ++Player().parameter.depthLevel; }

    /// How many effects of `type` are running.
    std::size_t RunningEffects(std::int32_t type) const {
        const auto all = stage.Effects();
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [type](const auto& effect) { return effect.first == type; }));
    }

    PlayerStage stage;

private:
    static constexpr std::int32_t kOtherEffectFrames = 3;
    /// Rows of the effect list: types 8 to 34.
    static constexpr std::int32_t kListRows = 27;

    /// One animation folder per effect length: a sequence of that many pictures, shown two draws
    /// each, runs that many frames (a board is drawn twice a frame).
    void WriteEffectList() const {
        std::string list = "Folder,Width,Height,Wait,OffsetX,OffsetY,Alpha\n"
                           "string,float,float,float,float,float,float\n";
        std::set<std::int32_t> lengths;
        for (std::int32_t row = 0; row < kListRows; ++row) {
            const std::int32_t frames = EffectFrames(kFirstListEffect + row);
            lengths.insert(frames);
            list += FolderOf(frames) + ",1,1,2,0,0,1\n";
        }
        for (const std::int32_t frames : lengths) {
            const std::filesystem::path folder = stage.folder.path / FolderOf(frames);
            std::filesystem::create_directories(folder / "Play");
            stage.WriteFile(FolderOf(frames) + "/TypeData.csv", "Name\nstring\nPlay\n");
            std::string pictures = "File\nstring\n";
            for (std::int32_t picture = 0; picture < frames; ++picture) {
                pictures += "c.png\n";
            }
            stage.WriteFile(FolderOf(frames) + "/Play/AnimeData.csv", pictures);
            WritePlainPicture(folder / "Play/c.png", 2, 2, {255, 255, 255, 255});
        }
        stage.WriteFile(EffectManager::kEffectListPath, list);
    }

    static std::string FolderOf(std::int32_t frames) {
        return "Resource/Texture/Effect/Frames" + std::to_string(frames);
    }
};
