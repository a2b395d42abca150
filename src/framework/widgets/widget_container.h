// A node of the widget tree: z-ordered children, dirty marks, the update and draw passes, the hit test.
#pragma once

#include <cstdint>
#include <list>

#include "framework/graphics/rect.h"
#include "framework/widgets/widget_flags.h"

namespace Brio {

class Graphics;
class Widget;
class WidgetManager;

// Positions are relative to the parent's top-left corner. A container does not own its
// children: callers remove a widget before deleting it, or queue it with the application's
// DeleteWidgetLater when it must die during a pass.
class WidgetContainer {
public:
    using WidgetList = std::list<Widget*>;

    WidgetContainer();
    // Deletes no child. A container still in a parent leaves it first, and its children are
    // left without a parent, so no list keeps a pointer to freed memory.
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual Rect GetRect() const;
    virtual bool Intersects(const WidgetContainer* other) const;
    // Adds w on top of the children of its z-order; nothing when it is already a child.
    virtual void AddWidget(Widget* w);
    // Takes w out of the tree without deleting it; nothing when it is not a child.
    virtual void RemoveWidget(Widget* w);
    virtual bool HasWidget(const Widget* w) const;
    // The manager drops every reference it holds to w.
    virtual void ForgetWidget(Widget* /*w*/) {}
    virtual void RemoveAllWidgets(bool doDelete, bool recursive);
    // The manager moves the keyboard focus.
    virtual void SetFocus(Widget* /*w*/) {}
    // Whether a comes before b in a depth-first walk of this subtree (drawn earlier).
    virtual bool IsBelow(const Widget* a, const Widget* b) const;
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* w);
    virtual void SendToBack(Widget* w);
    virtual void PlaceBehind(Widget* w, Widget* ref);
    virtual void PlaceInFront(Widget* w, Widget* ref);
    virtual Point GetAbsPos() const;
    virtual void MarkChildDirty(Widget* child);
    virtual void MarkDirty();
    // What lies beneath the child is redrawn too.
    virtual void MarkChildDirtyFull(Widget* child);
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager* mgr);
    virtual void RemovedFromManager(WidgetManager* mgr);
    virtual void Update();
    virtual void UpdateAll(ModalFlags* flags);
    virtual void UpdateFraction(float /*fraction*/) {}
    virtual void UpdateFractionAll(ModalFlags* flags, float fraction);
    virtual void Draw(Graphics* /*g*/) {}
    virtual void DrawAll(ModalFlags* flags, Graphics* g);
    virtual void SysColorsChangedAll();
    virtual void SysColorsChanged() {}

    // The topmost widget at (x, y), in this container's coordinates, that the flags let the
    // mouse find. found tells whether a widget stopped the search even when none is answered;
    // outX and outY (each may be null) receive the point relative to the widget.
    Widget* FindWidgetAt(int32_t x, int32_t y, int32_t flags, bool* found, int32_t* outX, int32_t* outY);
    // Inserts w keeping the list in ascending zOrder; among equal zOrders the hint decides.
    void InsertSorted(WidgetList::iterator hint, Widget* w);

    WidgetList children;
    WidgetManager* manager = nullptr;
    WidgetContainer* parent = nullptr;
    bool updateIteratorModified = false;
    WidgetList::iterator updateCursor;
    int32_t lastManagerUpdateCount = 0;
    int32_t updateCount = 0;
    bool dirty = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;
    bool clip = true;
    FlagsMod flagsMod;
    int32_t zOrder = 0;

protected:
    // Takes w out of the list for re-insertion, keeping a running update pass on course.
    bool TakeOut(Widget* w);
    void Reinsert(Widget* w, WidgetList::iterator hint);
    // The manager forgets w and its subtree; w marks what it covered dirty.
    static void DetachFromManager(Widget* w);
};

}  // namespace Brio
