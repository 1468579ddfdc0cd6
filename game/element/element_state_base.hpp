#pragma once

// One behaviour of an element family (waiting, walking, carrying...). A state object is shared:
// the family's state storage holds one instance of each state class, and every element of the
// family in that state runs the same object, so data a state keeps (counters, parameters) is
// shared by all of them.
template <typename T>
class CElementStateBase {
public:
    virtual ~CElementStateBase() = default;
    CElementStateBase(const CElementStateBase&) = delete;
    CElementStateBase& operator=(const CElementStateBase&) = delete;

    /// Runs when a machine switches into this state.
    virtual void Enter(T* owner) = 0;
    /// Runs once per frame while this state is current.
    virtual void Execute(T* owner) = 0;
    /// Runs when a machine leaves this state.
    virtual void Exit(T* owner) = 0;

protected:
    CElementStateBase() = default;
};
