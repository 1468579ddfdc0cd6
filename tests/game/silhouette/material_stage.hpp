#pragma once

#include "engine/platform/key_codes.hpp"
#include "game/element/family_pass.hpp"
#include "game/silhouette/silhouette_material.hpp"
#include "game/silhouette/silhouette_material_states.hpp"
#include "tests/game/player/player_stage.hpp"

#include <string>
#include <vector>

/// Every material's edge length; joins and placements are measured in it.
inline constexpr float kMaterialSize = CSilhouetteMaterialBase::kSize;

// The player's small stage with materials placed on it; each frame runs the materials' pass
// after the player, as the stage does.
class MaterialStage : public PlayerStage {
public:
    using States = CSilhouetteMaterialStateStorage;

    /// One placement row; x and y in world units (the row's y is the bottom of the shape).
    struct Placed {
        std::string type;
        float x = 0.0f;
        float y = 0.0f;
        std::int32_t level = 0;
    };

    explicit MaterialStage(const std::vector<Placed>& placed, const Options& options = {}) : PlayerStage(options) {
        for (const Placed& material : placed) {
            ObjectPlacementRow row;
            row.type = material.type;
            row.resourcePaths = {"Missing.png"};
            row.layer = material.level;
            row.x = material.x / kPlacementTenthsToWorldUnits;
            row.y = material.y / kPlacementTenthsToWorldUnits;
            storage->placements.materials.push_back(row);
        }
        storage->CreateMaterials();
    }

    void UpdateFamiliesAfterPlayer() override { RunFamilyPass(storage->materials); }

    /// The materials in list order.
    std::vector<CSilhouetteMaterialBase*> Materials() const {
        std::vector<CSilhouetteMaterialBase*> all;
        for (CSilhouetteMaterialBase* material : storage->materials->live) {
            all.push_back(material);
        }
        return all;
    }
    CSilhouetteMaterialBase& Material(std::size_t index) const { return *Materials().at(index); }

    /// Presses the pick-up key (B) for one frame, then lets it go for one.
    void TapHold() {
        devices.Hold(Karst::Input::Key::B);
        Frame();
        devices.Release(Karst::Input::Key::B);
        Frame();
    }

    /// Whether the body of `material` moves under gravity.
    static bool IsDynamic(const CSilhouetteMaterialBase& material) {
        const b2Body* body = material.body.GetBody();
        return body != nullptr && body->GetType() == b2_dynamicBody;
    }

    /// Moves a resting material's body so its centre is at (x, y); the material follows it in
    /// its next frame.
    static void MoveTo(CSilhouetteMaterialBase& material, float x, float y) {
        material.body.GetBody()->SetTransform(b2Vec2(x, y), 0.0f);
        material.parameter.position.x = x;
        material.parameter.position.y = y;
    }
};
