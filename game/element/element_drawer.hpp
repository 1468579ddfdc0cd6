#pragma once

#include <cstddef>
#include <list>

class C3DElementBase;

// The running stage's draw list: elements join it in their Init and leave it in their Uninit;
// every frame it is put in back-to-front order by view depth and each element is drawn.
// It refers to the elements, it does not own them. One per stage, reached through
// ProcessWide<CElementDrawer>.
class CElementDrawer final {
public:
    CElementDrawer() = default;
    CElementDrawer(const CElementDrawer&) = delete;
    CElementDrawer& operator=(const CElementDrawer&) = delete;

    /// Appends `element` to the end of the list; null is ignored.
    void AddToDrawer(C3DElementBase* element);
    /// Unlinks the first entry holding `element`; nothing happens when it is not in the list.
    void RemoveFromDrawer(const C3DElementBase* element);
    /// Sorts the list by `viewDepth`, largest (farthest) first, keeping the order in which
    /// elements of equal depth were added, then draws every element front to back of the list.
    /// Elements must not join or leave the list while they draw.
    void DrawAll();

    /// Whether `element` is in the list.
    bool Contains(const C3DElementBase* element) const;
    /// Number of entries in the list.
    std::size_t Size() const { return elements.size(); }

private:
    std::list<C3DElementBase*> elements;
};
