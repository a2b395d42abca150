// The root of the widget tree: focus, hover, mouse capture, the modal layer, frame passes and input.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/rect.h"
#include "framework/widgets/widget_container.h"

namespace Brio {

class ImageHost;
class MemoryImage;

// One AddBaseModal: what RemoveBaseModal gives back.
struct ModalEntry {
    Widget* modalWidget = nullptr;
    Widget* prevBaseModalWidget = nullptr;
    Widget* prevFocusWidget = nullptr;
    FlagsMod prevBelowModalFlagsMod;
};

// Main thread only. The application calls UpdateFrame once per update, DrawScreen when it draws,
// and the input operations with positions already mapped to logical coordinates.
class WidgetManager : public WidgetContainer {
public:
    static constexpr int32_t kLeftBit = 1;
    static constexpr int32_t kRightBit = 2;
    static constexpr int32_t kMiddleBit = 4;
    static constexpr int32_t kKeyCount = 255;

    explicit WidgetManager(ImageHost* app);
    // Deletes no widget; the widgets still in the tree are left without manager and parent.
    ~WidgetManager() override;

    void ForgetWidget(Widget* w) override;
    void SetFocus(Widget* w) override;

    // The record a pass starts with.
    void GetModalFlags(ModalFlags* flags) const;
    // Answers whether anything has been marked dirty since the manager was made.
    bool UpdateFrame();
    bool UpdateFrameFraction(float fraction);
    // Draws the dirty top-level widgets into screenImage; false when nothing was drawn.
    bool DrawScreen();
    // Draws the whole tree into another context, leaving the dirty marks alone.
    void DrawWidgetsTo(Graphics* g);

    void SetBaseModal(Widget* w, const FlagsMod& belowModFlags);
    void AddBaseModal(Widget* w, const FlagsMod& belowModFlags);
    void AddBaseModal(Widget* w);
    // Nothing unless w is the newest modal widget.
    void RemoveBaseModal(Widget* w);

    // The enabled widget under (x, y); outX and outY (may be null) get the widget-relative point.
    Widget* GetWidgetAt(int32_t x, int32_t y, int32_t* outX, int32_t* outY);

    void SetPopupWidget(Widget* w);
    // Takes the popup out of the tree and hands it back to the caller, who keeps it.
    Widget* RemovePopupWidget();

    void SetMouseMapping(const Rect& dest, const Rect& source);
    // Window coordinates to logical ones.
    void MapMousePosition(int32_t* x, int32_t* y) const;
    bool IsLeftButtonDown() const { return (actualDownButtons & kLeftBit) != 0; }

    // Input from the application.
    bool MouseMove(int32_t x, int32_t y);
    bool MouseDrag(int32_t x, int32_t y);
    bool MouseDown(int32_t x, int32_t y, int32_t clickCode);
    bool MouseUp(int32_t x, int32_t y, int32_t clickCode);
    // Goes to the focus widget, not to the widget under the cursor.
    void MouseWheel(int32_t delta);
    bool MouseExit(int32_t x, int32_t y);
    bool KeyChar(char16_t ch);
    bool KeyDown(int32_t key);
    bool KeyUp(int32_t key);
    // The application window became active or stopped being active.
    void GotFocus();
    void LostFocus();
    // After the window gave up the system's mouse capture: the captured widget hears its releases.
    void ReleaseMouseCapture();

    void TrackMouse(int32_t x, int32_t y);
    // Re-evaluates the hover after the tree changed.
    void RefreshMouseOver();
    void EnterWidget(Widget* w);
    void LeaveWidget(Widget* w);
    void ReleaseHeldButtons(Widget* w, int32_t buttonBits);

    Graphics* currentGraphics = nullptr;
    ImageHost* app = nullptr;
    MemoryImage* screenImage = nullptr;
    Widget* popupWidget = nullptr;
    bool hasAppFocus = true;
    Widget* focusWidget = nullptr;
    Widget* lastDownWidget = nullptr;
    Widget* overWidget = nullptr;
    Widget* baseModalWidget = nullptr;
    FlagsMod lostFocusFlagsMod;
    FlagsMod belowModalFlagsMod;
    FlagsMod defaultBelowModalFlagsMod{0, WidgetFlag::AllowMouse | WidgetFlag::AllowFocus};
    std::vector<ModalEntry> modalStack;
    Rect mouseDestRect;
    Rect mouseSourceRect;
    bool mouseIn = false;
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    int32_t heldButtons = 0;
    int32_t actualDownButtons = 0;
    int32_t lastInputUpdateCount = 0;
    bool keyDown[kKeyCount] = {};
    int32_t lastDownButtonId = 0;
    int32_t defaultFlags = WidgetFlag::Default;

private:
    // The default flags, with the lost-focus modification while the application is inactive.
    int32_t CurrentDefaultFlags() const;
    void NoteInput() { lastInputUpdateCount = updateCount; }
    void ReleaseKey(int32_t key);
};

}  // namespace Brio
