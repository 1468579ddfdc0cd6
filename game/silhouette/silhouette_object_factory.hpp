#pragma once

#include "game/element/factory.hpp"
#include "game/silhouette/pendulum.hpp"
#include "game/silhouette/static_flask.hpp"

// The silhouette objects' prototypes, "Pendulum" and "StaticFlask", and their shared states.
// A material placement row names one of them, or a material.
class CSilhouetteObjectFactory final : public Factory<CSilhouetteObjectBase> {
public:
    CSilhouetteObjectFactory() = default;
    ~CSilhouetteObjectFactory() {
        ProcessWide<CPendulumStateStorage>::Delete();
        ProcessWide<CStaticFlaskStateStorage>::Delete();
    }

    /// Keeps the pendulum's prototype and makes its state storage, then the same for the
    /// static flask.
    void Register() {
        AddPrototype("Pendulum", std::make_unique<CPendulum>());
        EnsureStateStorage<CPendulumStateStorage>();
        AddPrototype("StaticFlask", std::make_unique<CStaticFlask>());
        EnsureStateStorage<CStaticFlaskStateStorage>();
    }
};
