#pragma once

#include "game/element/process_wide.hpp"

#include <cstdint>

// Reading an adversary's state machine from a test: which of its family's shared states it runs,
// and that shared state object itself (its data counts for every element in the state).

/// The index, from `first` to `last`, of the state `element`'s machine runs; -1 for none.
template <typename Storage, typename Element>
std::int32_t StateIndexOf(const Element& element, std::int32_t first, std::int32_t last) {
    const auto* states = ProcessWide<Storage>::Instance();
    for (std::int32_t index = first; index <= last; ++index) {
        if (states->GetState(index) == element.stateMachine->currentState) {
            return index;
        }
    }
    return -1;
}

/// The family's shared state object at `index`, as its class.
template <typename Storage, typename State>
State& SharedStateOf(std::int32_t index) {
    return *static_cast<State*>(ProcessWide<Storage>::Instance()->GetState(index));
}
