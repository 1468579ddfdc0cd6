#pragma once

#include "game/element/factory.hpp"
#include "game/silhouette/material_kinds.hpp"
#include "game/silhouette/silhouette_material_states.hpp"

// The three material prototypes, by the names the placement files and the boss use, and the
// materials' shared states.
class CSilhouetteMaterialFactory final : public Factory<CSilhouetteMaterialBase> {
public:
    CSilhouetteMaterialFactory() = default;
    ~CSilhouetteMaterialFactory() { ProcessWide<CSilhouetteMaterialStateStorage>::Delete(); }

    /// Makes the state storage, then the circle, triangle and stick prototypes.
    void Register() {
        EnsureStateStorage<CSilhouetteMaterialStateStorage>();
        AddPrototype("CircleMaterial", std::make_unique<CCircleMaterial>());
        AddPrototype("TriangleMaterial", std::make_unique<CTriangleMaterial>());
        AddPrototype("StickMaterial", std::make_unique<CStickMaterial>());
    }
};
