#pragma once

#include "game/element/element_list.hpp"

// The list of a family whose elements are made while its own update pass runs (items built
// from silhouettes, bullets, respawned materials): they wait in `pending`, after their Init,
// and join the end of `live` when the pass ends.
template <typename T>
struct ElementListPair {
    /// Updated and reaped every pass.
    ElementList<T> live;
    /// Made during the current pass; neither updated nor reaped until they join `live`.
    ElementList<T> pending;
};
