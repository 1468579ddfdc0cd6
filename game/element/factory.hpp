#pragma once

#include "game/element/process_wide.hpp"

#include <iostream>
#include <map>
#include <memory>
#include <string>

// The prototypes of one element family, one per kind name; every placed element starts as a
// clone of one of them. Prototypes never play: they are never Init-ed and never drawn.
// Each family derives its own factory, reached through ProcessWide:
//     class CLayerFactory final : public Factory<CLayer> {
//     public:
//         virtual ~CLayerFactory() { ProcessWide<CLayerStateStorage>::Delete(); }
//         void Register() {
//             AddPrototype("Layer", std::make_unique<CLayer>());
//             EnsureStateStorage<CLayerStateStorage>();
//         }
//     };
// T::Clone must return std::unique_ptr<T>. The family's destructor deletes its state storages;
// the prototypes go after it, when this base is destroyed.
template <typename T>
class Factory {
public:
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    /// A new element copied from the prototype registered under `name`; it has no body, no
    /// state machine and is in no draw list until the caller places it and runs its Init.
    /// Null, with a message on stderr, when no prototype has that name.
    std::unique_ptr<T> Create(const std::string& name) const {
        const auto found = prototypes.find(name);
        if (found == prototypes.end()) {
            std::cerr << "element factory: no prototype named \"" << name << "\"; nothing created\n";
            return nullptr;
        }
        return found->second->Clone();
    }

    /// The prototype registered under `name`, or null.
    const T* Prototype(const std::string& name) const {
        const auto found = prototypes.find(name);
        return found == prototypes.end() ? nullptr : found->second.get();
    }

protected:
    Factory() = default;
    ~Factory() = default;

    /// Keeps `prototype` under `name`; a later prototype under the same name replaces it.
    void AddPrototype(const std::string& name, std::unique_ptr<T> prototype) {
        prototypes[name] = std::move(prototype);
    }

private:
    std::map<std::string, std::unique_ptr<T>> prototypes;
};

/// The family's factory, made and registered first when none exists.
template <typename FamilyFactory>
FamilyFactory& EnsureFactory() {
    if (ProcessWide<FamilyFactory>::Instance() == nullptr) {
        ProcessWide<FamilyFactory>::Ensure().Register();
    }
    return *ProcessWide<FamilyFactory>::Instance();
}
