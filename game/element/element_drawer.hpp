#pragma once

#include "engine/graphics/cover_marks.hpp"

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
    /// Lets the elements mark in the depth buffer where they will hide what lies behind them,
    /// before anything of the frame is drawn, so that what they hide costs nothing. A mark may
    /// only take away what the board that made it overwrites anyway: whatever is drawn before
    /// that board must lie in planes no nearer than its own or come out opaque, for a
    /// translucent pixel in front of it would lose what showed through. So a board marks only
    /// when every flat board drawn before it lies no nearer, and the walk stops at the first
    /// element that is neither flat nor opaque.
    void MarkCovers();

    /// Whether `element` is in the list.
    bool Contains(const C3DElementBase* element) const;
    /// Number of entries in the list.
    std::size_t Size() const { return elements.size(); }

private:
    /// The walk of MarkCovers, gathering the marks.
    void GatherCovers();

    std::list<C3DElementBase*> elements;
    /// The frame's marks, kept so that their room is made once.
    Karst::DirectX::Primitive::CoverMarks marks;
};
