#pragma once

#include "game/element/factory.hpp"
#include "game/layer/layer.hpp"
#include "game/layer/layer_states.hpp"

// The terrain pieces' one prototype, "Layer", and their shared states.
class CLayerFactory final : public Factory<CLayer> {
public:
    CLayerFactory() = default;
    ~CLayerFactory() { ProcessWide<CLayerStateStorage>::Delete(); }

    /// Keeps the prototype and makes the state storage.
    void Register() {
        AddPrototype("Layer", std::make_unique<CLayer>());
        EnsureStateStorage<CLayerStateStorage>();
    }
};
