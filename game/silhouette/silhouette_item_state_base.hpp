#pragma once

#include "game/element/element_state_base.hpp"

// The base of every item state: one behaviour of one item class, shared by every item of that
// class. Most item states do nothing on entry or exit beyond what they override.
template <typename T>
class CSilhouetteItemStateBase : public CElementStateBase<T> {
public:
    /// Nothing on entry.
    void Enter(T*) override {}
    /// Nothing on exit.
    void Exit(T*) override {}
};
