#pragma once

#include "game/element/element_list.hpp"

// The list of a family that the stage fills once during play (the second boss, the
// papier-mâché bosses): the flag records that this one-time creation has happened.
template <typename T>
struct FlaggedElementList {
    ElementList<T> list;
    /// Set by the family when its one-time creation has run.
    bool createdFlag = false;
};
