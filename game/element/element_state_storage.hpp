#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/process_wide.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The shared states of one element family, by index: a state's position in the storage is the
// index every part of the game selects it by. Each family derives its own storage, reached
// through ProcessWide, whose Build lists the family's states in index order:
//     void Build() { BuildStates<CLayerFrontState, CLayerActiveState, CLayerBackState>(); }

template <typename T>
class ElementStateStorage {
public:
    virtual ~ElementStateStorage() = default;
    ElementStateStorage(const ElementStateStorage&) = delete;
    ElementStateStorage& operator=(const ElementStateStorage&) = delete;

    /// The state at `index`, shared by every element of the family; null for an index the
    /// family does not have.
    CElementStateBase<T>* GetState(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= states.size()) {
            return nullptr;
        }
        return states[static_cast<std::size_t>(index)].get();
    }
    /// Whether Build has filled the storage.
    bool IsBuilt() const { return built; }
    /// Number of states.
    std::size_t StateCount() const { return states.size(); }

protected:
    ElementStateStorage() = default;

    /// Makes one object of each state class, in index order, unless the storage is built
    /// already: a second Build changes nothing.
    template <typename... States>
    void BuildStates() {
        if (built) {
            return;
        }
        (states.push_back(std::make_unique<States>()), ...);
        built = true;
    }

private:
    std::vector<std::unique_ptr<CElementStateBase<T>>> states;
    bool built = false;
};

/// The family's state storage, made and built first when none exists. A family creates it
/// before its first element runs Init (the factory's Register, or the storage's creation
/// operation for the player and the camera).
template <typename Storage>
Storage& EnsureStateStorage() {
    Storage& storage = ProcessWide<Storage>::Ensure();
    storage.Build();
    return storage;
}
