#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/process_wide.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// The shared states of one element family, by index: a state's position in the storage is the
// index every part of the game selects it by. Each family derives its own storage, reached
// through ProcessWide, whose Build lists the family's states in index order:
//     void Build() { BuildStates<CLayerFrontState, CLayerActiveState, CLayerBackState>(); }
// A family whose later states are not written yet lists ReservedState in their places, so the
// states after them already have the indices they keep.

/// Stands in a Build list for a state still to come: its index exists but holds no state.
struct ReservedState final {};

template <typename T>
class ElementStateStorage {
public:
    virtual ~ElementStateStorage() = default;
    ElementStateStorage(const ElementStateStorage&) = delete;
    ElementStateStorage& operator=(const ElementStateStorage&) = delete;

    /// The state at `index`, shared by every element of the family; null for an index the
    /// family does not have or keeps reserved.
    CElementStateBase<T>* GetState(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= states.size()) {
            return nullptr;
        }
        return states[static_cast<std::size_t>(index)].get();
    }
    /// Whether `index` is kept for a state still to come.
    bool IsReserved(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < states.size() &&
               states[static_cast<std::size_t>(index)] == nullptr;
    }
    /// Whether Build has filled the storage.
    bool IsBuilt() const { return built; }
    /// Number of indices, reserved ones included.
    std::size_t StateCount() const { return states.size(); }

protected:
    ElementStateStorage() = default;

    /// Makes one object of each state class, in index order, and leaves an empty index for each
    /// ReservedState, unless the storage is built already: a second Build changes nothing.
    template <typename... States>
    void BuildStates() {
        if (built) {
            return;
        }
        (states.push_back(MakeState<States>()), ...);
        built = true;
    }

private:
    template <typename State>
    static std::unique_ptr<CElementStateBase<T>> MakeState() {
        if constexpr (std::is_same_v<State, ReservedState>) {
            return nullptr;
        } else {
            return std::make_unique<State>();
        }
    }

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
