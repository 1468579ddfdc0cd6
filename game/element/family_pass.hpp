#pragma once

#include "game/element/element_list.hpp"
#include "game/element/element_list_pair.hpp"

#include <optional>

// The per-frame update of one family's list, in the forms the stages run them. Every family
// marks a finished element (a used item, a lost material, a dead enemy) with its removeFlag,
// which only the reap step reads. A list the stage did not create is skipped.

/// Whether the family's own states have finished `element`; families whose flags live in their
/// parameter record (materials, items, objects) keep it there.
template <typename T>
bool IsMarkedForRemoval(const T& element) {
    if constexpr (requires { element.parameter.removeFlag; }) {
        return element.parameter.removeFlag != 0;
    } else {
        return element.removeFlag != 0;
    }
}

/// Update of every element of a list that is never reaped (the layers).
template <typename T>
void UpdateEach(std::optional<ElementList<T>>& list) {
    if (list) {
        list->UpdateEach();
    }
}

/// Update of every element, then the finished ones are taken out of play, deleted and unlinked.
template <typename T, typename IsRemoved>
void UpdateAndReap(ElementList<T>& list, IsRemoved isRemoved) {
    list.UpdateEach();
    list.Reap(isRemoved);
}

/// Update and reap by the family's removeFlag (enemies, checkpoints, breakable objects).
template <typename T>
void UpdateAndReap(std::optional<ElementList<T>>& list) {
    if (list) {
        UpdateAndReap(*list, IsMarkedForRemoval<T>);
    }
}

/// The family pass: Update of every live element, then the finished live elements are taken out
/// of play, deleted and unlinked, then the elements made during the pass move, in order, to the
/// end of `live`. An element finished during the pass was updated in it and is gone before the
/// frame draws; an element made during it is updated from the next pass on.
template <typename T, typename IsRemoved>
void RunFamilyPass(ElementListPair<T>& pair, IsRemoved isRemoved) {
    pair.live.UpdateEach();
    pair.live.Reap(isRemoved);
    pair.live.TakeAllFrom(pair.pending);
}

/// The family pass, reaping by the family's removeFlag (materials, items, silhouette objects).
template <typename T>
void RunFamilyPass(std::optional<ElementListPair<T>>& pair) {
    if (pair) {
        RunFamilyPass(*pair, IsMarkedForRemoval<T>);
    }
}
