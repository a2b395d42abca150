// The widget manager's input dispatch: hover, mouse capture and drags, keys to the focus, activation.
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window/virtual_keys.h"

namespace Brio {

namespace key = platform::window::key;

namespace {

// Any negative code means the right button and exactly 3 the middle one. Every other value, 0 and
// 2 included, counts as left.
int32_t ButtonBit(int32_t clickCode) {
    if (clickCode < 0) return WidgetManager::kRightBit;
    if (clickCode == 3) return WidgetManager::kMiddleBit;
    return WidgetManager::kLeftBit;
}

}  // namespace

void WidgetManager::EnterWidget(Widget* w) {
    // Set before the hook, so MouseEnter already sees the widget as hovered. The cursor setting is
    // read after the hook, which may still change it.
    w->isOver = true;
    w->MouseEnter();
    if (w->handCursorOnHover) w->ShowHandCursor(true);
}

// The callers clear overWidget first, so a MouseLeave that changes the tree does not make the same
// widget leave twice.
void WidgetManager::LeaveWidget(Widget* w) {
    w->isOver = false;
    w->MouseLeave();
    if (w->handCursorOnHover) w->ShowHandCursor(false);
}

// Sends one MouseUp for each bit, at the last known mouse position. The codes mirror ButtonBit:
// bits 5 produce the codes 1 and 3. Callers clear the capture beforehand and pass the saved bits.
void WidgetManager::ReleaseHeldButtons(Widget* w, int32_t buttonBits) {
    static const int32_t kBits[3] = {kLeftBit, kRightBit, kMiddleBit};
    static const int32_t kCodes[3] = {1, -1, 3};
    for (int i = 0; i < 3; ++i) {
        if (!(buttonBits & kBits[i])) continue;
        w->isDown = false;
        w->MouseUp(lastMouseX - w->x, lastMouseY - w->y, kCodes[i]);
    }
}

void WidgetManager::TrackMouse(int32_t px, int32_t py) {
    const int32_t oldX = lastMouseX;
    const int32_t oldY = lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    int32_t rx = 0, ry = 0;
    Widget* w = GetWidgetAt(px, py, &rx, &ry);
    if (w != overWidget) {
        // Leaving comes before entering, with overWidget already cleared.
        Widget* old = overWidget;
        overWidget = nullptr;
        if (old) LeaveWidget(old);
        overWidget = w;
        if (w) {
            EnterWidget(w);
            // A newly entered widget also gets a move, so it learns the position at once.
            w->MouseMove(rx, ry);
        }
    } else if (w && (px != oldX || py != oldY)) {
        // Reached when the hover is unchanged. A refresh at the same position sends no move, so
        // tree changes under a resting mouse stay silent for the widget already hovered.
        w->MouseMove(rx, ry);
    }
}

bool WidgetManager::MouseMove(int32_t px, int32_t py) {
    NoteInput();
    if (heldButtons != 0) return MouseDrag(px, py);
    mouseIn = true;
    TrackMouse(px, py);
    return true;
}

bool WidgetManager::MouseDrag(int32_t px, int32_t py) {
    NoteInput();
    mouseIn = true;
    lastMouseX = px;
    lastMouseY = py;
    // No other widget is hovered during a drag.
    if (overWidget && overWidget != lastDownWidget) {
        Widget* old = overWidget;
        overWidget = nullptr;
        LeaveWidget(old);
    }
    // The press landed on no widget: the buttons still count as held, so moves arrive here, but
    // nobody receives them.
    if (!lastDownWidget) return true;
    const Point abs = lastDownWidget->GetAbsPos();
    lastDownWidget->MouseDrag(px - abs.mX, py - abs.mY);
    // The drag may have ended the capture.
    if (!lastDownWidget) return true;
    // The hit test follows the drag call because the widget may have moved itself. The captured
    // widget leaves and enters as the mouse crosses its edge, while other widgets get no hover.
    Widget* w = GetWidgetAt(px, py, nullptr, nullptr);
    if (w == lastDownWidget) {
        if (!overWidget) {
            overWidget = lastDownWidget;
            EnterWidget(overWidget);
        }
    } else if (overWidget) {
        Widget* old = overWidget;
        overWidget = nullptr;
        LeaveWidget(old);
    }
    return true;
}

bool WidgetManager::MouseDown(int32_t px, int32_t py, int32_t clickCode) {
    NoteInput();
    const int32_t bit = ButtonBit(clickCode);
    actualDownButtons |= bit;
    TrackMouse(px, py);
    // The popup goes before the hit test below, so the same press reaches whatever lay beneath it.
    if (popupWidget && !popupWidget->Contains(px, py)) RemovePopupWidget();
    int32_t rx = 0, ry = 0;
    Widget* hit = GetWidgetAt(px, py, &rx, &ry);
    // While a button is held on a widget it receives every further press.
    Widget* receiver = lastDownWidget ? lastDownWidget : hit;
    // Recorded even when no widget was hit, which turns the following moves into drags until the
    // release.
    heldButtons |= bit;
    lastDownButtonId = clickCode < 0 ? -1 : (clickCode == 3 ? 2 : 1);
    lastDownWidget = receiver;
    if (!receiver) return true;
    // The focus moves before MouseDown is sent, so the previous holder has heard its loss by the
    // time the press is handled.
    if (receiver->WantsFocus()) SetFocus(receiver);
    receiver->isDown = true;
    // The hit test gave coordinates relative to another widget, or none at all. For the captured
    // widget they are worked out from its absolute position.
    if (receiver != hit) {
        const Point abs = receiver->GetAbsPos();
        rx = px - abs.mX;
        ry = py - abs.mY;
    }
    receiver->MouseDown(rx, ry, clickCode);
    return true;
}

bool WidgetManager::MouseUp(int32_t px, int32_t py, int32_t clickCode) {
    NoteInput();
    const int32_t bit = ButtonBit(clickCode);
    actualDownButtons &= ~bit;
    // Only a button recorded as held on a captured widget is reported. With left and right held,
    // bits 3, releasing the left leaves 2 and the capture continues.
    if (lastDownWidget && (heldButtons & bit)) {
        Widget* w = lastDownWidget;
        heldButtons &= ~bit;
        // The capture ends with the last released button.
        if (heldButtons == 0) lastDownWidget = nullptr;
        w->isDown = false;
        w->MouseUp(px - w->x, py - w->y, clickCode);
    } else {
        heldButtons &= ~bit;
    }
    // Hovering was restricted during the drag. Tracking again lets the widget now under the mouse
    // be entered.
    TrackMouse(px, py);
    return true;
}

void WidgetManager::MouseWheel(int32_t delta) {
    NoteInput();
    if (focusWidget) focusWidget->MouseWheel(delta);
}

bool WidgetManager::MouseExit(int32_t /*x*/, int32_t /*y*/) {
    NoteInput();
    // Keeps RefreshMouseOver from hovering a widget at the old position while the mouse is
    // outside. A capture in progress is left untouched.
    mouseIn = false;
    if (overWidget) {
        Widget* old = overWidget;
        overWidget = nullptr;
        LeaveWidget(old);
    }
    return true;
}

void WidgetManager::RefreshMouseOver() {
    if (lastDownWidget) {
        // During a capture this can only take the hover away. Giving it back is left to the next
        // MouseDrag.
        if (overWidget && GetWidgetAt(lastMouseX, lastMouseY, nullptr, nullptr) != lastDownWidget) {
            Widget* old = overWidget;
            overWidget = nullptr;
            LeaveWidget(old);
        }
    } else if (mouseIn) {
        TrackMouse(lastMouseX, lastMouseY);
    }
}

bool WidgetManager::KeyChar(char16_t ch) {
    NoteInput();
    // Tab typed with Control held is swallowed, and ReleaseKey likewise keeps its release from the
    // focus.
    if (ch == key::Tab && keyDown[key::Control]) return true;
    if (focusWidget) focusWidget->KeyChar(ch);
    return true;
}

bool WidgetManager::KeyDown(int32_t keyCode) {
    NoteInput();
    // The table covers keys 0 to 254. A key outside it is not recorded but still reaches the
    // focus.
    if (keyCode >= 0 && keyCode < kKeyCount) keyDown[keyCode] = true;
    if (focusWidget) focusWidget->KeyDown(keyCode);
    return true;
}

void WidgetManager::ReleaseKey(int32_t keyCode) {
    // The record is cleared before the focus is told, so its KeyUp already sees the key as up.
    if (keyCode >= 0 && keyCode < kKeyCount) keyDown[keyCode] = false;
    if (keyCode == key::Tab && keyDown[key::Control]) return;
    if (focusWidget) focusWidget->KeyUp(keyCode);
}

bool WidgetManager::KeyUp(int32_t keyCode) {
    NoteInput();
    ReleaseKey(keyCode);
    return true;
}

// A repeated activation does nothing, so the focus widget hears one GotFocus per change of state.
void WidgetManager::GotFocus() {
    if (hasAppFocus) return;
    hasAppFocus = true;
    if (focusWidget) focusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!hasAppFocus) return;
    actualDownButtons = 0;
    // The focus hears the release of every key still held.
    for (int32_t k = 0; k < kKeyCount; ++k) {
        if (keyDown[k]) ReleaseKey(k);
    }
    // Changed only after the key releases, so the focus widget receives them while the application
    // still counts as active, and its own LostFocus comes last.
    hasAppFocus = false;
    if (focusWidget) focusWidget->LostFocus();
}

void WidgetManager::ReleaseMouseCapture() {
    if (!lastDownWidget || heldButtons == 0) return;
    Widget* w = lastDownWidget;
    const int32_t bits = heldButtons;
    // Cleared first: a release that removes the widget must not release it twice.
    heldButtons = 0;
    lastDownWidget = nullptr;
    ReleaseHeldButtons(w, bits);
}

}  // namespace Brio
