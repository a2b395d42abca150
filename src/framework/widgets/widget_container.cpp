// The widget tree's node: z-order, dirty propagation, the recursive passes and the hit test.
#include "framework/widgets/widget_container.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace Brio {

namespace {

// 1 when a is met before b in a depth-first walk, 2 when b is, 0 when neither is.
int WalkBelow(const WidgetContainer* node, const Widget* a, const Widget* b) {
    for (const Widget* child : node->children) {
        if (child == a) return 1;
        if (child == b) return 2;
        // A widget's own subtree is searched before its next sibling, so a parent counts as met
        // before its descendants. The first nonzero answer from any depth ends the whole walk.
        if (int found = WalkBelow(child, a, b)) return found;
    }
    return 0;
}

}  // namespace

// The cursor starts at end(), so outside a pass the comparisons in RemoveWidget and TakeOut match
// no child. The list is declared before the cursor and is therefore built first.
WidgetContainer::WidgetContainer() : updateCursor(children.end()) {}

WidgetContainer::~WidgetContainer() {
    // The children outlive this list. Without a parent they no longer send dirty marks here, and a
    // later AddWidget elsewhere does not try to remove them from a dead container.
    for (Widget* child : children) child->parent = nullptr;
}

Rect WidgetContainer::GetRect() const { return Rect(x, y, width, height); }

// Compares the raw positions, so both containers must share a parent. The tests are strict: a
// widget at x 0 with width 10 and one at x 10 only touch and do not intersect.
bool WidgetContainer::Intersects(const WidgetContainer* other) const {
    return x < other->x + other->width && other->x < x + width && y < other->y + other->height && other->y < y + height;
}

// The manager pointer is set before AddedToManager runs, so the hook can already use it. The hover
// is refreshed at the end because the new widget may have appeared under a resting mouse.
void WidgetContainer::AddWidget(Widget* w) {
    if (!w || HasWidget(w)) return;
    // A widget lives in one list only.
    if (w->parent) w->parent->RemoveWidget(w);
    InsertSorted(children.end(), w);
    w->manager = manager;
    w->parent = this;
    if (manager) {
        w->AddedToManager(manager);
        w->MarkDirtyFull();
        manager->RefreshMouseOver();
    }
    MarkDirty();
}

// Works from the leaves upwards and needs w->parent still set, since the dirty marks travel
// through it to the widgets that w covered. The manager pointer goes last because the hooks run
// before it is cleared.
void WidgetContainer::DetachFromManager(Widget* w) {
    WidgetManager* mgr = w->manager;
    if (!mgr) return;
    // A copy: a child's removal hook may change the list.
    std::vector<Widget*> kids(w->children.begin(), w->children.end());
    for (Widget* child : kids) DetachFromManager(child);
    mgr->ForgetWidget(w);
    // Modal entries that remember w are blanked, so RemoveBaseModal does not later give the focus
    // or the modal role back to a widget that has left the tree.
    for (ModalEntry& entry : mgr->modalStack) {
        if (entry.prevBaseModalWidget == w) entry.prevBaseModalWidget = nullptr;
        if (entry.prevFocusWidget == w) entry.prevFocusWidget = nullptr;
    }
    w->RemovedFromManager(mgr);
    // Called on w with itself as the child: w has a parent, so the call passes upwards through
    // MarkDirtyFull, and the top level marks what overlapped the old place.
    w->MarkChildDirtyFull(w);
    w->manager = nullptr;
}

void WidgetContainer::RemoveWidget(Widget* w) {
    if (!HasWidget(w)) return;
    DetachFromManager(w);
    w->parent = nullptr;
    // Found again: the removal hooks may have changed the list.
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return;
    // Erasing the node under the cursor would leave UpdateAll with an invalid iterator. The cursor
    // steps on first, and the flag tells the pass not to step a second time and skip a sibling.
    if (updateCursor == it) {
        ++updateCursor;
        updateIteratorModified = true;
    }
    children.erase(it);
}

bool WidgetContainer::HasWidget(const Widget* w) const {
    return std::find(children.begin(), children.end(), w) != children.end();
}

// The front is read anew each round because removal hooks may change the list. A child is emptied
// only after it was detached, so its own children have no manager left to notify. With doDelete it
// is freed last, once nothing here refers to it.
void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
    while (!children.empty()) {
        Widget* w = children.front();
        RemoveWidget(w);
        if (recursive) w->RemoveAllWidgets(doDelete, recursive);
        if (doDelete) delete w;
    }
}

bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const { return WalkBelow(this, a, b) == 1; }

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : children) {
        // Set before the recursive call, so the child's own MarkDirty finds it already marked and
        // returns at once instead of walking the overlapping siblings.
        child->dirty = true;
        child->MarkAllDirty();
    }
}

// Unlike RemoveWidget, this leaves manager and parent alone and calls no removal hook, so a
// re-ordered widget keeps its focus, hover and capture.
bool WidgetContainer::TakeOut(Widget* w) {
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return false;
    // With children A, B, C and the cursor on B, bringing B to the front moves the cursor to C and
    // puts B after it. The pass then meets B again, and the frame count in UpdateAll keeps its
    // Update from running twice.
    if (updateCursor == it) {
        ++updateCursor;
        updateIteratorModified = true;
    }
    children.erase(it);
    return true;
}

void WidgetContainer::Reinsert(Widget* w, WidgetList::iterator hint) {
    InsertSorted(hint, w);
    w->OrderChanged();
}

void WidgetContainer::BringToFront(Widget* w) {
    if (TakeOut(w)) Reinsert(w, children.end());
}

void WidgetContainer::SendToBack(Widget* w) {
    // begin() is read after the removal, since w may itself have been the first node.
    if (TakeOut(w)) Reinsert(w, children.begin());
}

void WidgetContainer::PlaceBehind(Widget* w, Widget* ref) {
    if (!TakeOut(w)) return;
    // A ref that is not a child yields end(), which puts w on top of its own zOrder. A ref with
    // another zOrder cannot pull w out of its own layer.
    Reinsert(w, std::find(children.begin(), children.end(), ref));
}

void WidgetContainer::PlaceInFront(Widget* w, Widget* ref) {
    if (!TakeOut(w)) return;
    auto it = std::find(children.begin(), children.end(), ref);
    if (it != children.end()) ++it;
    Reinsert(w, it);
}

// First moves forward past lower zOrders, then back to the last child not above w. With zOrders 0,
// 0, 1 and a new widget of 0, the hint end() places it after the second 0, and the hint begin()
// places it before the first.
void WidgetContainer::InsertSorted(WidgetList::iterator hint, Widget* w) {
    auto it = hint;
    while (it != children.end() && (*it)->zOrder < w->zOrder) ++it;
    if (it != children.end() && (it == children.begin() || (*it)->zOrder == w->zOrder)) {
        children.insert(it, w);
        return;
    }
    while (it != children.begin()) {
        --it;
        if ((*it)->zOrder <= w->zOrder) {
            children.insert(std::next(it), w);
            return;
        }
    }
    children.insert(children.begin(), w);
}

// Adds the offsets up to the root: a widget at (5, 5) in a panel at (20, 30), under a root at (0,
// 0), gives (25, 35).
Point WidgetContainer::GetAbsPos() const {
    if (!parent) return Point(x, y);
    Point p = parent->GetAbsPos();
    return Point(p.mX + x, p.mY + y);
}

void WidgetContainer::MarkChildDirty(Widget* child) {
    // This early return also ends the recursion: overlapping widgets mark each other, and each is
    // entered only while it is still clean.
    if (child->dirty) return;
    MarkDirty();
    child->dirty = true;
    // Overlap matters only among the top-level widgets, which are drawn one by one.
    if (parent) return;
    // What lies beneath a widget with alpha must be drawn again before it. The mark is already
    // set, so the full marking does not come back here for the same child.
    if (child->hasAlpha) {
        MarkChildDirtyFull(child);
        return;
    }
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    // Siblings later in the list are drawn over the child, so the visible ones that overlap it
    // must be drawn again after it.
    for (++it; it != children.end(); ++it) {
        Widget* u = *it;
        if (u->visible && u->Intersects(child)) MarkChildDirty(u);
    }
}

void WidgetContainer::MarkDirty() {
    if (parent) {
        // The cast holds because a parent is assigned only by AddWidget, which takes a Widget. The
        // root has no parent and keeps the mark itself.
        parent->MarkChildDirty(static_cast<Widget*>(this));
    } else {
        dirty = true;
    }
}

void WidgetContainer::MarkChildDirtyFull(Widget* child) {
    MarkDirtyFull();
    child->dirty = true;
    if (parent) return;
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    // Only the part inside this container counts. The corners below are inclusive: a child at x 10
    // with width 30 ends at 39.
    const Rect area = child->GetRect().Intersection(Rect(0, 0, width, height));
    const int32_t right = area.mX + area.mWidth - 1;
    const int32_t bottom = area.mY + area.mHeight - 1;
    // Walks downwards from the sibling just beneath the child. The nearest opaque cover is marked
    // and ends the walk, since redrawing it hides everything lower.
    for (auto back = std::make_reverse_iterator(it); back != children.rend(); ++back) {
        Widget* u = *back;
        if (!u->visible) continue;
        // Nothing beneath an opaque widget that covers the child can show through.
        if (!u->hasTransparencies && !u->hasAlpha && u->Contains(area.mX, area.mY) && u->Contains(right, bottom)) {
            u->MarkDirty();
            break;
        }
        if (u->Intersects(child)) MarkChildDirty(u);
    }
    for (; it != children.end(); ++it) {
        Widget* u = *it;
        if (u->visible && u->Intersects(child)) MarkChildDirty(u);
    }
}

void WidgetContainer::MarkDirtyFull() {
    if (parent) {
        parent->MarkChildDirtyFull(static_cast<Widget*>(this));
    } else {
        dirty = true;
    }
}

void WidgetContainer::AddedToManager(WidgetManager* mgr) {
    for (Widget* child : children) {
        // Parents are set before their children, so each widget's hook runs with its own manager
        // and its ancestors' already in place.
        child->manager = mgr;
        child->AddedToManager(mgr);
    }
    MarkDirty();
}

void WidgetContainer::RemovedFromManager(WidgetManager* mgr) {
    std::vector<Widget*> kids(children.begin(), children.end());
    for (Widget* child : kids) {
        // A child detached before its parent has heard of its removal already.
        if (!child->manager) continue;
        mgr->ForgetWidget(child);
        child->RemovedFromManager(mgr);
        child->manager = nullptr;
    }
    // Clears the popup pointer when the popup leaves by any route, so a later mouse press does not
    // try to close a widget that is gone.
    if (mgr->popupWidget && static_cast<WidgetContainer*>(mgr->popupWidget) == this) mgr->popupWidget = nullptr;
}

void WidgetContainer::Update() { ++updateCount; }

void WidgetContainer::UpdateAll(ModalFlags* flags) {
    const int32_t oldOver = flags->overFlags;
    const int32_t oldUnder = flags->underFlags;
    // The modification is applied to both words and so reaches the whole subtree. The old words
    // are restored before returning, so siblings are unaffected, while isOver stays set for
    // whatever comes later in the pass.
    flags->overFlags = flagsMod.Apply(oldOver);
    flags->underFlags = flagsMod.Apply(oldUnder);
    const int32_t effective = flags->GetFlags();
    if (effective & WidgetFlag::MarkDirtyAlways) MarkDirty();
    if (!manager) {
        flags->overFlags = oldOver;
        flags->underFlags = oldUnder;
        return;
    }
    // At most once per frame, even when a re-ordering makes the pass reach this widget twice.
    if ((effective & WidgetFlag::Update) && lastManagerUpdateCount != manager->updateCount) {
        lastManagerUpdateCount = manager->updateCount;
        Update();
    }
    // The cursor is a member, not a local, so that a child which removes or re-orders itself
    // during its update can have it moved on.
    updateCursor = children.begin();
    while (updateCursor != children.end()) {
        updateIteratorModified = false;
        Widget* child = *updateCursor;
        // The update may have taken this container out of the tree.
        if (manager && child == manager->baseModalWidget) flags->isOver = true;
        child->UpdateAll(flags);
        // A removal of the child at the cursor has already moved the cursor on.
        if (!updateIteratorModified) ++updateCursor;
    }
    // The cursor now stands at end(). If this pass ran inside another one over the same container,
    // the raised flag keeps the outer loop from stepping past the end.
    updateIteratorModified = true;
    flags->overFlags = oldOver;
    flags->underFlags = oldUnder;
}

void WidgetContainer::UpdateFractionAll(ModalFlags* flags, float fraction) {
    const int32_t oldOver = flags->overFlags;
    const int32_t oldUnder = flags->underFlags;
    flags->overFlags = flagsMod.Apply(oldOver);
    flags->underFlags = flagsMod.Apply(oldUnder);
    // No frame count is compared here, so UpdateFraction can run several times between two full
    // updates.
    if (flags->GetFlags() & WidgetFlag::Update) UpdateFraction(fraction);
    updateCursor = children.begin();
    while (updateCursor != children.end()) {
        updateIteratorModified = false;
        Widget* child = *updateCursor;
        if (manager && child == manager->baseModalWidget) flags->isOver = true;
        child->UpdateFractionAll(flags, fraction);
        if (!updateIteratorModified) ++updateCursor;
    }
    updateIteratorModified = true;
    flags->overFlags = oldOver;
    flags->underFlags = oldUnder;
}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
    const int32_t oldOver = flags->overFlags;
    const int32_t oldUnder = flags->underFlags;
    flags->overFlags = flagsMod.Apply(oldOver);
    flags->underFlags = flagsMod.Apply(oldUnder);
    const int32_t effective = flags->GetFlags();
    // The caller has already translated the context, so (0, 0) is this widget's own corner and the
    // clip also bounds its children.
    if (clip && (effective & WidgetFlag::Clip)) g->ClipRect(0, 0, width, height);
    if (children.empty()) {
        if (effective & WidgetFlag::Draw) Draw(g);
    } else {
        if (effective & WidgetFlag::Draw) {
            // Whatever Draw changes in the context is undone before the children copy it. A widget
            // without children needs no such protection.
            g->PushState();
            Draw(g);
            g->PopState();
        }
        // Every visible child is drawn whether or not it is dirty, because the parent has just
        // painted over it. Each gets its own copy, so translations do not add up between siblings.
        for (Widget* child : children) {
            if (!child->visible) continue;
            if (manager && child == manager->baseModalWidget) flags->isOver = true;
            Graphics copy(*g);
            copy.Translate(child->x, child->y);
            child->DrawAll(flags, &copy);
            child->dirty = false;
        }
    }
    flags->overFlags = oldOver;
    flags->underFlags = oldUnder;
}

void WidgetContainer::SysColorsChangedAll() {
    SysColorsChanged();
    for (Widget* child : children) child->SysColorsChangedAll();
}

Widget* WidgetContainer::FindWidgetAt(int32_t px, int32_t py, int32_t flags, bool* found, int32_t* outX,
                                      int32_t* outY) {
    bool ignored = false;
    if (!found) found = &ignored;
    flags = flagsMod.Apply(flags);
    bool passedModal = false;
    // The last child is drawn topmost, so the search runs backwards. Each child's subtree is asked
    // before the child itself, and a descendant can be hit even outside its parent's rectangle.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Widget* child = *it;
        int32_t childFlags = child->flagsMod.Apply(flags);
        // Beneath the base modal widget the below-modal modification holds.
        if (passedModal) childFlags = manager->belowModalFlagsMod.Apply(childFlags);
        if ((childFlags & WidgetFlag::AllowMouse) && child->visible) {
            const int32_t rx = px - child->x;
            const int32_t ry = py - child->y;
            bool inner = false;
            Widget* hit = child->FindWidgetAt(rx, ry, childFlags, &inner, outX, outY);
            if (hit || inner) {
                *found = true;
                return hit;
            }
            const Rect r = child->GetInsetRect();
            // The right and bottom edges are exclusive: an inset rectangle at x 10 with width 20
            // accepts 10 to 29.
            if (child->mouseVisible && px >= r.mX && px < r.mX + r.mWidth && py >= r.mY && py < r.mY + r.mHeight) {
                *found = true;
                // A see-through pixel lets the point fall through to what lies beneath.
                if (child->IsPointVisible(rx, ry)) {
                    if (outX) *outX = rx;
                    if (outY) *outY = ry;
                    return child;
                }
            }
        }
        // Noted only after the modal child was tested, so it keeps its normal flags and just the
        // siblings beneath it are restricted.
        if (manager && child == manager->baseModalWidget) passedModal = true;
    }
    *found = false;
    return nullptr;
}

}  // namespace Brio
