#pragma once

#include "game/element/element_base.hpp"

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

// One element family's list in the running stage, in update order. The list owns its elements
// and holds them by their base class, so the storage can update, take out of play and delete
// the elements of a family whose class it only knows by name; family code reads them as their
// own class through ElementList<T>.
class ElementListBase {
public:
    ElementListBase(const ElementListBase&) = delete;
    ElementListBase& operator=(const ElementListBase&) = delete;

    /// Number of elements in the list.
    std::size_t Size() const { return elements.size(); }
    /// Whether the list holds no element.
    bool IsEmpty() const { return elements.empty(); }

    /// Appends an element known only by its base class and takes it over. It must belong to
    /// the list's family; family code appends through ElementList<T>::Append.
    void AppendElement(std::unique_ptr<CElementBase> element);
    /// Moves every element of `other`, in order, to the end of this list; `other` ends empty.
    void TakeAllFrom(ElementListBase& other);

    /// Init of every element, front to back.
    void InitEach();
    /// Update of every element, front to back.
    void UpdateEach();
    /// Uninit of every element, front to back; the elements stay in the list.
    void UninitEach();
    /// Front to back, every element that `isRemoved` accepts is taken out of play (Uninit),
    /// deleted and unlinked.
    template <typename IsRemoved>
    void ReapElements(IsRemoved isRemoved) {
        for (auto position = elements.begin(); position != elements.end();) {
            if (isRemoved(**position)) {
                (*position)->Uninit();
                position = elements.erase(position);
            } else {
                ++position;
            }
        }
    }
    /// Deletes every element, front to back, without Uninit.
    void DeleteAll();

protected:
    ElementListBase() = default;
    ~ElementListBase() { DeleteAll(); }

    using Elements = std::list<std::unique_ptr<CElementBase>>;
    Elements elements;
};

// The list of one family, read as the family's class: for (Enemy* enemy : *storage.enemies).
template <typename T>
class ElementList final : public ElementListBase {
public:
    /// Walks the list front to back and yields each element as the family's class.
    class Iterator final {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(Elements::const_iterator listPosition) : position(listPosition) {}
        T* operator*() const { return static_cast<T*>(position->get()); }
        Iterator& operator++() {
            ++position;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++position;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Elements::const_iterator position;
    };

    ElementList() = default;

    /// Appends `element`, which has run Init or is about to, and takes it over.
    void Append(std::unique_ptr<T> element) { AppendElement(std::move(element)); }
    /// The first element, or null when the list is empty.
    T* Front() const { return elements.empty() ? nullptr : static_cast<T*>(elements.front().get()); }
    /// The first element of a front-to-back walk.
    Iterator begin() const { return Iterator(elements.begin()); }
    /// The end of a front-to-back walk.
    Iterator end() const { return Iterator(elements.end()); }

    /// Front to back, every element that `isRemoved(const T&)` accepts is taken out of play
    /// (Uninit), deleted and unlinked.
    template <typename IsRemoved>
    void Reap(IsRemoved isRemoved) {
        ReapElements(
            [&isRemoved](const CElementBase& element) { return isRemoved(static_cast<const T&>(element)); });
    }
};
