#pragma once

#include <array>
#include <cstdint>

// Every object that lives in a stage is an element: the stage and the element storage call
// these operations in a fixed order (Init, then Update and Draw every frame, then Uninit,
// then delete). Factory families copy their prototypes with the copy constructor in Clone.
class CElementBase {
public:
    virtual ~CElementBase() = default;
    CElementBase& operator=(const CElementBase&) = delete;

    /// Puts the element into play: body, drawable, state machine, draw list.
    virtual void Init() = 0;
    /// Takes the element out of play; it is deleted afterwards.
    virtual void Uninit() = 0;
    /// One frame of the element's logic.
    virtual void Update() = 0;
    /// Draws the element; elements that are never seen keep this empty default.
    virtual void Draw() {}

    /// Two flags every element carries from construction on; clones copy them and nothing
    /// in the framework reads them.
    std::array<std::uint8_t, 2> elementFlags{1, 1};

protected:
    CElementBase() = default;
    CElementBase(const CElementBase&) = default;
};
