// The widget manager's state: focus, the modal layer, the frame passes, the popup and the mouse mapping.
#include "framework/widgets/widget_manager.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"

namespace Brio {

namespace {

// Clears the manager pointer through the whole subtree without calling any removal hook. The
// parent pointers of the direct children are cleared afterwards by the base destructor.
void ForgetManager(WidgetContainer* node) {
    for (Widget* child : node->children) {
        child->manager = nullptr;
        ForgetManager(child);
    }
}

}  // namespace

// The root is its own manager, so the inherited code that tests the manager pointer treats it like
// any other node: AddWidget notifies new children and UpdateAll does not return early.
WidgetManager::WidgetManager(ImageHost* host) : app(host) { manager = this; }

WidgetManager::~WidgetManager() {
    // Widgets that outlive the manager must not reach it any more.
    ForgetManager(this);
}

// Each role is given up in the same way: the pointer is cleared first, then the widget is told. A
// hook that calls back into the manager therefore no longer finds w in that role.
void WidgetManager::ForgetWidget(Widget* w) {
    if (!w) return;
    if (w == overWidget) {
        overWidget = nullptr;
        LeaveWidget(w);
    }
    if (w == lastDownWidget) {
        const int32_t bits = heldButtons;
        lastDownWidget = nullptr;
        heldButtons = 0;
        ReleaseHeldButtons(w, bits);
    }
    if (w == focusWidget) {
        focusWidget = nullptr;
        w->LostFocus();
    }
    // The below-modal modification may stay as it is. Without a base modal widget a pass starts
    // with isOver true, and the hit test does not apply it.
    if (w == baseModalWidget) baseModalWidget = nullptr;
}

void WidgetManager::SetFocus(Widget* w) {
    if (w == focusWidget) return;
    if (focusWidget) focusWidget->LostFocus();
    // A widget that is null or belongs to another manager clears the focus. While the application
    // is inactive the focus is recorded silently, and GotFocus tells the widget on activation.
    if (w && w->manager == this) {
        focusWidget = w;
        if (hasAppFocus) w->GotFocus();
    } else {
        focusWidget = nullptr;
    }
}

int32_t WidgetManager::CurrentDefaultFlags() const {
    return hasAppFocus ? defaultFlags : lostFocusFlagsMod.Apply(defaultFlags);
}

// Passes run from back to front, so with a modal widget they start beneath it. With the default
// flags of 61 and the default below-modal modification, which removes 16 and 32, the widgets
// beneath get 13: they update and draw but receive no mouse.
void WidgetManager::GetModalFlags(ModalFlags* flags) const {
    flags->isOver = baseModalWidget == nullptr;
    const int32_t f = CurrentDefaultFlags();
    flags->overFlags = f;
    flags->underFlags = belowModalFlagsMod.Apply(f);
}

bool WidgetManager::UpdateFrame() {
    ModalFlags flags;
    GetModalFlags(&flags);
    ++updateCount;
    // Marks the root as already updated in this frame. Otherwise UpdateAll would call the root's
    // own Update, which raises updateCount again, and the per-frame check would compare against a
    // shifted number.
    lastManagerUpdateCount = updateCount;
    UpdateAll(&flags);
    return dirty;
}

bool WidgetManager::UpdateFrameFraction(float fraction) {
    ModalFlags flags;
    GetModalFlags(&flags);
    UpdateFractionAll(&flags, fraction);
    return dirty;
}

bool WidgetManager::DrawScreen() {
    ModalFlags flags;
    GetModalFlags(&flags);
    int32_t dirtyCount = 0;
    for (Widget* w : children) {
        if (w->dirty) ++dirtyCount;
    }
    Graphics g(screenImage);
    currentGraphics = &g;
    bool drawn = false;
    if (dirtyCount > 0) {
        Graphics screen(g);
        // Shifts the logical origin to the corner of the screen image: with a destination x of 10,
        // a widget at 50 is drawn at 40.
        screen.Translate(-mouseDestRect.mX, -mouseDestRect.mY);
        const bool threeD = app && app->Is3D();
        for (Widget* w : children) {
            // Checked before the skip below, so a modal widget that is hidden or not dirty still
            // switches the widgets above it to the over flags.
            if (w == baseModalWidget) flags.isOver = true;
            if (!w->dirty || !w->visible) continue;
            Graphics copy(screen);
            copy.SetFastStretch(!threeD);
            copy.SetSmoothBlend(threeD);
            copy.Translate(w->x, w->y);
            w->DrawAll(&flags, &copy);
            drawn = true;
            w->dirty = false;
        }
    }
    // The context is a local of this method, so the pointer must not outlive the call.
    currentGraphics = nullptr;
    return drawn;
}

void WidgetManager::DrawWidgetsTo(Graphics* g) {
    currentGraphics = g;
    ModalFlags flags;
    GetModalFlags(&flags);
    for (Widget* w : children) {
        if (!w->visible) continue;
        Graphics copy(*g);
        copy.SetFastStretch(true);
        copy.Translate(w->x, w->y);
        w->DrawAll(&flags, &copy);
    }
    currentGraphics = nullptr;
}

void WidgetManager::SetBaseModal(Widget* w, const FlagsMod& belowModFlags) {
    baseModalWidget = w;
    belowModalFlagsMod = belowModFlags;
    // Without a modal widget nothing lies beneath one.
    if (!w) return;
    // Hover and capture are taken away only if the modification blocks the mouse, and only from
    // widgets met before w in the walk. Those above it keep both.
    if (belowModFlags.removeFlags & WidgetFlag::AllowMouse) {
        if (overWidget && IsBelow(overWidget, w)) {
            Widget* old = overWidget;
            overWidget = nullptr;
            LeaveWidget(old);
        }
        if (lastDownWidget && IsBelow(lastDownWidget, w)) {
            Widget* held = lastDownWidget;
            const int32_t bits = heldButtons;
            lastDownWidget = nullptr;
            heldButtons = 0;
            ReleaseHeldButtons(held, bits);
        }
    }
    if ((belowModFlags.removeFlags & WidgetFlag::AllowFocus) && focusWidget && IsBelow(focusWidget, w)) {
        Widget* old = focusWidget;
        focusWidget = nullptr;
        old->LostFocus();
    }
}

void WidgetManager::AddBaseModal(Widget* w, const FlagsMod& belowModFlags) {
    // The entry is pushed before SetBaseModal runs, because that call may clear the focus which
    // the entry has to remember.
    modalStack.push_back(ModalEntry{w, baseModalWidget, focusWidget, belowModalFlagsMod});
    SetBaseModal(w, belowModFlags);
}

void WidgetManager::AddBaseModal(Widget* w) { AddBaseModal(w, defaultBelowModalFlagsMod); }

void WidgetManager::RemoveBaseModal(Widget* w) {
    if (modalStack.empty() || modalStack.back().modalWidget != w) return;
    // Entries whose previous modal widget was detached meanwhile unwind together.
    while (!modalStack.empty()) {
        const ModalEntry entry = modalStack.back();
        // Take modals A, B and C, with B detached meanwhile. C's entry then has no previous
        // widget, so the loop goes on to B's entry, which restores A and stops, leaving A's own
        // entry on the stack.
        const bool last = entry.prevBaseModalWidget != nullptr || modalStack.size() == 1;
        SetBaseModal(entry.prevBaseModalWidget, entry.prevBelowModalFlagsMod);
        // A widget that holds the focus by now keeps it. The remembered one gets it back only when
        // nobody has it.
        if (!focusWidget && entry.prevFocusWidget) {
            focusWidget = entry.prevFocusWidget;
            focusWidget->GotFocus();
        }
        modalStack.pop_back();
        if (last) break;
    }
}

Widget* WidgetManager::GetWidgetAt(int32_t px, int32_t py, int32_t* outX, int32_t* outY) {
    bool found = false;
    Widget* w = FindWidgetAt(px, py, CurrentDefaultFlags(), &found, outX, outY);
    // A disabled widget is not answered, yet it still hides what lies beneath it, since the search
    // has already stopped there.
    return w && !w->disabled ? w : nullptr;
}

void WidgetManager::SetPopupWidget(Widget* w) {
    popupWidget = w;
    AddWidget(w);
}

Widget* WidgetManager::RemovePopupWidget() {
    if (!popupWidget) return nullptr;
    Widget* w = popupWidget;
    // Cleared before the removal, so hooks that run during it find no popup.
    popupWidget = nullptr;
    RemoveWidget(w);
    return w;
}

void WidgetManager::SetMouseMapping(const Rect& dest, const Rect& source) {
    mouseDestRect = dest;
    mouseSourceRect = source;
    // The destination margin is counted on both sides: x 10 and width 800 give a logical width of
    // 820.
    width = dest.mWidth + 2 * dest.mX;
    height = dest.mHeight + 2 * dest.mY;
}

// Multiplies before dividing, in 64 bits, which keeps precision and avoids overflow of the
// product. With a source of width 1600 at 0 and a destination of width 800 at 10, position 400
// becomes 400 * 800 / 1600 + 10 = 210.
void WidgetManager::MapMousePosition(int32_t* px, int32_t* py) const {
    // Before a mapping is set (or with an empty source) positions pass unchanged.
    if (mouseSourceRect.mWidth != 0) {
        *px = int32_t(int64_t(*px - mouseSourceRect.mX) * mouseDestRect.mWidth / mouseSourceRect.mWidth +
                      mouseDestRect.mX);
    }
    if (mouseSourceRect.mHeight != 0) {
        *py = int32_t(int64_t(*py - mouseSourceRect.mY) * mouseDestRect.mHeight / mouseSourceRect.mHeight +
                      mouseDestRect.mY);
    }
}

}  // namespace Brio
