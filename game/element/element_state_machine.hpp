#pragma once

#include "game/element/element_state_base.hpp"

// The behaviour of one live element: which shared state it is in and which it came from.
// The element makes it in Init and deletes it in Uninit or its destructor.
template <typename T>
class CElementStateMachine {
public:
    /// A machine for `machineOwner` that is in no state yet.
    explicit CElementStateMachine(T* machineOwner) : owner(machineOwner) {}
    virtual ~CElementStateMachine() = default;
    CElementStateMachine(const CElementStateMachine&) = delete;
    CElementStateMachine& operator=(const CElementStateMachine&) = delete;

    /// Makes `state` current and runs its Enter; the element's Init starts its machine so.
    void Start(CElementStateBase<T>* state) {
        currentState = state;
        if (currentState != nullptr) {
            currentState->Enter(owner);
        }
    }

    /// Runs the current state's Execute; nothing while there is no current state.
    void Update() {
        if (currentState != nullptr) {
            currentState->Execute(owner);
        }
    }

    /// Remembers the current state as the previous one, runs its Exit, makes `newState`
    /// current and runs its Enter, at once. Changing to the current state runs its Exit and
    /// then its Enter. A caller that is itself a state's Execute runs on to its end afterwards.
    void ChangeState(CElementStateBase<T>* newState) {
        previousState = currentState;
        if (currentState != nullptr) {
            currentState->Exit(owner);
        }
        currentState = newState;
        if (currentState != nullptr) {
            currentState->Enter(owner);
        }
    }

    /// Changes back to the previous state; the current and previous states swap, so two reverts
    /// in a row return to where they started. Nothing happens before the first change.
    void RevertToPreviousState() {
        if (previousState != nullptr) {
            ChangeState(previousState);
        }
    }

    T* const owner;
    CElementStateBase<T>* currentState = nullptr;
    CElementStateBase<T>* previousState = nullptr;
};
