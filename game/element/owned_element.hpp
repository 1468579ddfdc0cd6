#pragma once

#include "game/element/element_base.hpp"

#include <memory>
#include <utility>

// The storage's place for an element it holds alone (the player, the camera). Like the lists,
// it holds the element by its base class so it can be deleted where the class is only
// declared, and hands it out as its own class.
template <typename T>
class OwnedElement final {
public:
    OwnedElement() = default;
    OwnedElement(const OwnedElement&) = delete;
    OwnedElement& operator=(const OwnedElement&) = delete;

    /// The element, or null while there is none.
    T* Get() const { return static_cast<T*>(element.get()); }
    /// The element's members, as with a plain pointer.
    T* operator->() const { return Get(); }
    /// Whether an element is held.
    explicit operator bool() const { return element != nullptr; }
    /// The element by its base class, or null.
    CElementBase* Base() const { return element.get(); }

    /// Takes `newElement` over, deleting the one held before.
    void Adopt(std::unique_ptr<T> newElement) { element = std::move(newElement); }
    /// Takes over an element known only by its base class; it must be a T.
    void AdoptElement(std::unique_ptr<CElementBase> newElement) { element = std::move(newElement); }
    /// Deletes the element, without Uninit.
    void Delete() { element.reset(); }

private:
    std::unique_ptr<CElementBase> element;
};
