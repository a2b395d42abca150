// The main window, screen modes, the window procedure and the deferred input it queues.
#include "framework/app/brio_app_base.h"

#include <algorithm>

#include "framework/services/text_utils.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window/clipboard.h"
#include "platform/window/cursor.h"
#include "platform/window/main_window.h"
#include "platform/window/message_pump.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace Brio {

namespace {

namespace pw = platform::window;

// The test relies on the mouse messages having consecutive numbers. The wheel lies outside this
// range and is therefore listed separately in is_queued_message.
bool is_mouse_message(uint32_t message) { return message >= pw::WM_MOUSEMOVE && message <= pw::WM_MBUTTONUP; }

// Chooses the messages that WindowProc copies into input.messageQueue, so that DispatchMessage
// acts on them later, from the loop, instead of in the middle of a system call. A case added to
// DispatchMessage needs its message listed here to be reached.
bool is_queued_message(uint32_t message) {
    switch (message) {
    case pw::WM_MOVE:
    case pw::WM_SIZE:
    case pw::WM_ACTIVATEAPP:
    case pw::WM_CLOSE:
    case pw::WM_SYSCOLORCHANGE:
    case pw::WM_DISPLAYCHANGE:
    case pw::WM_KEYDOWN:
    case pw::WM_KEYUP:
    case pw::WM_CHAR:
    case pw::WM_SYSKEYDOWN:
    case pw::WM_SYSKEYUP:
    case pw::WM_TIMER:
    case pw::WM_MOUSEWHEEL: return true;
    default: return is_mouse_message(message);
    }
}

}  // namespace

// --- screen modes ---

bool BrioAppBase::IsWideScreenSize() const { return AspectRatio(screen.width, screen.height) != AspectRatio(4, 3); }

// The desktop's own shape counts here, not the game's: 1280x800 is 8:5 and 1280x768 is 5:3.
// CreateMainWindow uses the answer to choose between the wide and the narrow picture.
bool BrioAppBase::IsWideDesktop() const {
    AspectRatio desktop(screen.desktopWidth, screen.desktopHeight);
    return desktop == AspectRatio(8, 5) || desktop == AspectRatio(5, 3);
}

// Replaces any window that exists and starts the display on the new one. When the display refuses
// a mode, this method can run again through SetWindowedMode; the outer call then returns at once,
// because the inner one has gone through the remaining steps itself.
void BrioAppBase::CreateMainWindow() {
    if (window.mainWindow) {
        // The window procedure ignores the last messages of a detached window. The cursor thread
        // reads the window under the display's lock.
        ScopedCriticalSection guard(ImageLock());
        window.mainWindow->set_user_data(nullptr);
        window.mainWindow->kill_timer(kUpdateTimerId);
        // The shared pointer to the main window is cleared before the object goes, so nobody can
        // fetch a window that is already destroyed.
        pw::set_main_window(nullptr);
        window.mainWindow.reset();
        widgetManager->screenImage = nullptr;
    }
    // While the narrow picture is in use, the overrides hold the full size. It is put back before
    // the choice is made anew; otherwise the narrow size would be taken for the full one at the
    // next switch.
    if (screen.viewWidthOverride > 0 && screen.viewHeightOverride > 0) {
        screen.width = screen.viewWidthOverride;
        screen.height = screen.viewHeightOverride;
    }
    screen.viewWidthOverride = 0;
    screen.viewHeightOverride = 0;
    screen.viewOffset = Point();

    if (screen.narrowWidth > 0 && screen.narrowHeight > 0) {
        const bool wideDesktop = IsWideDesktop();
        bool useNarrow = screen.forceNarrow;
        // On a desktop that is not wide, a wide picture is kept only in a window narrower than the
        // desktop. On a wide desktop a window follows the same width test, and full screen turns
        // narrow only when the wide mode does not exist. forceNarrow overrides all of this.
        if (!useNarrow && IsWideScreenSize()) {
            if (!wideDesktop) useNarrow = !window.windowedPreferred || screen.width >= screen.desktopWidth;
            else if (window.windowedPreferred) useNarrow = screen.width >= screen.desktopWidth;
            else useNarrow = !HasFullScreenMode(screen.width, screen.height);
        }
        if (useNarrow) {
            // The offset centres the narrow picture in the full one: 1024x768 inside 1280x800
            // starts at (128, 16). It has to be worked out before width and height are overwritten
            // below.
            screen.viewOffset =
                Point((screen.width - screen.narrowWidth) / 2, (screen.height - screen.narrowHeight) / 2);
            screen.viewWidthOverride = screen.width;
            screen.viewHeightOverride = screen.height;
            screen.width = screen.narrowWidth;
            screen.height = screen.narrowHeight;
        }
    }

    pw::WindowOptions options;
    options.title = WideToNarrow(window.title);
    options.width = screen.width;
    options.height = screen.height;
    // Needed for the double-click messages that DispatchMouse turns into the codes 2 and -2.
    options.double_clicks = true;
    options.wide_chars = true;
    // A played demo runs in a window whatever the preference says. Otherwise a window needs the
    // preference and an unchanged desktop mode.
    if (playingDemo || (window.windowedPreferred && !window.desktopModeChanged)) {
        options.mode = pw::WindowMode::Windowed;
        options.resizable = window.resizable;
        Rect area = GetWorkArea();
        // Only -1 in both places means that no position is remembered. On a work area 1920 wide, a
        // window of 800 with a preferred x of 1500 is moved to 1920 - 800 - 4 = 1116. If the
        // window is larger than the area, the outer max wins and its left and top edges stay
        // reachable.
        if (window.preferredX != -1 || window.preferredY != -1) {
            // A remembered place that no longer lies on the desktop is pulled back inside.
            options.x = std::max(area.mX + 4, std::min(window.preferredX, area.mX + area.mWidth - screen.width - 4));
            options.y = std::max(area.mY + 4, std::min(window.preferredY, area.mY + area.mHeight - screen.height - 4));
        } else {
            // Centred across, and at the golden section of the free space downwards.
            options.x = area.mX + (area.mWidth - screen.width) / 2;
            // With 1040 high and a window of 600, 440 * 0.382 puts the top edge 168 below the
            // area's own.
            options.y = area.mY + int32_t((area.mHeight - screen.height) * 0.382);
        }
        window.windowed = true;
    } else {
        options.mode = pw::WindowMode::FullScreen;
        options.x = 0;
        options.y = 0;
        options.visible = true;
        window.windowed = false;
    }
    window.mainWindow = Window::create(options);
    if (!window.mainWindow) {
        ShowFatalErrorNarrow("The main window could not be created.");
        EndProgram(1);
        return;
    }
    // The pointer is set before the procedure, so the first message that reaches StaticWindowProc
    // already finds the application.
    window.mainWindow->set_user_data(this);
    window.mainWindow->set_procedure(&BrioAppBase::StaticWindowProc);
    pw::set_main_window(window.mainWindow.get());

    EnsureDisplay();

    const int result = StartDisplay();
    if (window.windowed && result == 6) {
        if (window.windowedOnly) {
            ShowFatalErrorWide(GetString("PLEASE_SET_COLOR_DEPTH", u"Please set your desktop color depth to 16 bit."));
            EndProgram(1);
            return;
        }
        // Set before the switch: from now on SwitchScreenMode turns a request for a window into
        // full screen, and a full-screen failure with one of the codes tested below no longer
        // leads back here.
        window.fullScreenOnly = true;
        SetWindowedMode(false);
        return;
    }
    if (window.windowed && result == 7) {
        SwitchThreeD(false, true);
        return;
    }
    if (!window.windowed && (result == 4 || result == 5 || result == 7)) {
        if (window.fullScreenOnly) {
            // A window was refused already: there is nowhere left to fall back to.
            if (Is3D()) SwitchThreeD(false, true);
            else FailDisplay(result);
            return;
        }
        // The counterpart of fullScreenOnly. If the window then fails with result 6, the program
        // ends with a message instead of going back to full screen, so the two modes cannot call
        // each other for ever.
        window.windowedOnly = true;
        SetWindowedMode(true);
        // The windowed window now stands; it has done the steps below already.
        return;
    }
    if (result != 0) {
        // Other failures get one more attempt without 3D. SwitchThreeD starts the display itself,
        // and if that fails too it ends the program through FailDisplay.
        if (Is3D()) {
            SwitchThreeD(false, true);
            return;
        }
        FailDisplay(result);
        return;
    }

    // A window that is not shown yet cannot be active, so it counts as active until an activation
    // message says otherwise.
    window.isActive = window.mainWindow->active() || !window.mainWindow->visible();
    // The new window does not start minimized, so the mute that DispatchMessage took when the old
    // one was minimized is given back here.
    if (window.minimized) {
        if (sound.muteWhenInactive) Unmute(true);
        window.minimized = false;
    }
    // The images hear of the new display first, then the widgets get its screen image, and only
    // then is everything marked for drawing.
    NotifyImagesDisplayChanged();
    GiveScreenImageToWidgets();
    widgetManager->MarkAllDirty();
    // The interval is raised to at least 1 millisecond. This timer sends the WM_TIMER messages
    // that DispatchMessage uses to follow the mouse, and it has to be set again for each new
    // window.
    window.mainWindow->set_timer(kUpdateTimerId, uint32_t(std::max(timing.updateInterval, 1)));
}

// The program does not necessarily stop inside EndProgram, so every caller returns straight after
// this call instead of going on with a display that did not start.
void BrioAppBase::FailDisplay(int result) {
    std::u16string text = GetString("FAILED_INIT_DIRECTDRAW", u"Failed to initialize DirectDraw: ");
    ShowFatalErrorNarrow(WideToNarrow(text) + DisplayResultText(result) + " " + DisplayErrorText());
    EndProgram(1);
}

// Returns 0 on success and otherwise the display's own code, by which CreateMainWindow chooses its
// fallback. It also serves SwitchThreeD, which restarts the display on the existing window.
int BrioAppBase::StartDisplay() {
    BeforeDisplayStart();
    NotifyImagesBeforeDisplayStart();
    int32_t displayWidth = screen.width;
    int32_t displayHeight = screen.height;
    Rect present;
    const int result = StartDisplayInterface(displayWidth, displayHeight, present);
    // Comes before the check of the result, so attempts that failed are recorded too.
    RecordScreenMode();
    if (result != 0) return result;
    // If the display settles on another size than the one asked for, its picture is centred:
    // 640x480 on a screen of 800x600 starts at (80, 60). The mouse mapping below depends on this
    // rectangle.
    screen.displayRect =
        Rect((screen.width - displayWidth) / 2, (screen.height - displayHeight) / 2, displayWidth, displayHeight);
    widgetManager->SetMouseMapping(screen.displayRect, present);
    AfterDisplayStart();
    return 0;
}

void BrioAppBase::SwitchScreenMode(bool windowedMode, bool threeD, bool force) {
    if (window.fullScreenOnly) windowedMode = false;
    // The same mode without force needs no new window; at most the display is restarted with or
    // without 3D.
    if (windowedMode == window.windowedPreferred && !force) {
        SwitchThreeD(threeD, true);
        return;
    }
    if (threeD != Is3D()) {
        screen.threeDChanged = true;
        // Only the choice is stored here. CreateMainWindow starts the display with it, so a
        // restart through SwitchThreeD would be done twice.
        SetDisplay3D(threeD);
        screen.threeDPreferred = threeD;
    }
    // Must be set before the call below, which reads it to choose between a window and full
    // screen.
    window.windowedPreferred = windowedMode;
    CreateMainWindow();
    ShowWindowAfterSwitch();
}

void BrioAppBase::ShowWindowAfterSwitch() {
    // Creation may have failed and left no window.
    if (!window.mainWindow) return;
    if (browserLaunchPending) {
        window.mainWindow->show(false);
    } else {
        window.mainWindow->show(true);
        window.mainWindow->bring_to_front();
    }
    // The sound manager still refers to the window that was just replaced, so it is given the new
    // one after every switch.
    if (soundManager) soundManager->SetCooperativeWindow(window.mainWindow.get(), window.windowed);
}

void BrioAppBase::SetWindowedMode(bool windowedMode) { SwitchScreenMode(windowedMode, Is3D(), false); }

// The mode stays the same, so force is needed to get past the early return in SwitchScreenMode.
void BrioAppBase::RecreateWindow() { SwitchScreenMode(window.windowedPreferred, Is3D(), true); }

void BrioAppBase::SwitchThreeD(bool threeD, bool restart) {
    if (Is3D() == threeD) return;
    screen.threeDChanged = true;
    SetDisplay3D(threeD);
    screen.threeDPreferred = threeD;
    // Without restart the choice only waits for the next StartDisplay.
    if (!restart) return;
    if (StartDisplay() != 0) {
        // If the display will not start with 3D, the same method turns it off again and retries.
        // That inner call has threeD false, so a second failure ends in FailDisplay and the
        // recursion goes no deeper.
        if (threeD) {
            SwitchThreeD(false, restart);
            return;
        }
        FailDisplay(1);
        return;
    }
    NotifyImagesDisplayChanged();
    GiveScreenImageToWidgets();
    widgetManager->MarkAllDirty();
}

void BrioAppBase::HideAppWindow() {
    if (musicInterface) musicInterface->SetVolume(0);
    if (window.mainWindow) window.mainWindow->hide();
    // Set before ApplyCursor, and read by the handlers for painting, cursor, timer and mouse,
    // which leave a hidden window alone.
    window.hidden = true;
    ApplyCursor();
}

void BrioAppBase::RestoreFromNotify(int32_t wparam, int32_t /*lparam*/) {
    // Only a wparam of 0 asks for the window to be raised; other values are ignored.
    if (wparam != 0 || !window.mainWindow) return;
    quill::log_info().open() << "Another copy was started: this one comes to the front\n";
    if (window.mainWindow->minimized()) window.mainWindow->restore();
    window.mainWindow->bring_to_front();
}

// --- window procedure ---

BrioAppBase::LResult BrioAppBase::StaticWindowProc(Window& window, uint32_t message, WParam wparam, LParam lparam) {
    auto* app = static_cast<BrioAppBase*>(window.user_data());
    // The pointer is null before CreateMainWindow has attached the application and after it has
    // detached an old window. Such messages get the system's standard answer.
    if (!app) return pw::default_window_proc(window, message, wparam, lparam);
    return app->WindowProc(window, message, wparam, lparam);
}

// Works in two stages. Messages whose answer the system needs now are settled in the switch; input
// and window changes are copied into the queue and act later in DispatchMessage. The parameter is
// called target because window is the member holding the window state.
BrioAppBase::LResult BrioAppBase::WindowProc(Window& target, uint32_t message, WParam wparam, LParam lparam) {
    if (screenSaverMode) {
        bool handled = false;
        LResult answer = ScreenSaverFilter(target, message, wparam, lparam, handled);
        if (handled) return answer;
    }
    const bool isMain = &target == window.mainWindow.get();

    switch (message) {
    case pw::WM_DESTROY: return pw::default_window_proc(target, message, wparam, lparam);
    case pw::WM_ENABLE: window.disabled = wparam == 0; return pw::default_window_proc(target, message, wparam, lparam);
    // Answering 0 refuses to open the window from its icon.
    case pw::WM_QUERYOPEN: return CanRestore() ? pw::default_window_proc(target, message, wparam, lparam) : 0;
    case pw::WM_PAINT:
        if (!initialised || window.hidden) return pw::default_window_proc(target, message, wparam, lparam);
        if (loopRunning) Redraw(nullptr);
        return 0;
    // The answer 1 tells the system that the cursor is settled, so it does not put the class
    // cursor back.
    case pw::WM_SETCURSOR:
        if (!window.hidden) ApplyCursor();
        return 1;
    // Claims that the background is erased, so the system does not fill it before the picture is
    // drawn and cause flicker.
    case pw::WM_ERASEBKGND: return 1;
    // Shutdown runs at once and not through the queue, because the process may be ended as soon as
    // this message has been answered.
    case pw::WM_ENDSESSION: Shutdown(); return pw::default_window_proc(target, message, wparam, lparam);
    case pw::WM_NCLBUTTONDOWN: {
        // The standard procedure runs its own loop while the frame is dragged and returns only
        // afterwards, so the clock is reset after the call, not before it.
        LResult answer = pw::default_window_proc(target, message, wparam, lparam);
        ResetElapsedTime();  // dragging the window by its frame is not caught up
        return answer;
    }
    case pw::WM_SYSCHAR:
        if (SystemCharFilter(char16_t(wparam))) return 0;
        return pw::default_window_proc(target, message, wparam, lparam);
    case pw::WM_SYSCOMMAND:
        // The system uses the low four bits of the command for itself, so they are masked off
        // before the comparison.
        if ((wparam & 0xFFF0) == pw::SC_MONITORPOWER) {
            // ScreenSaverFilter reads this time and ignores, for one second, the activation
            // changes and mouse moves that come with switching the monitor.
            mMonitorPowerTick = Now();
            if (window.allowMonitorPowerOff && loadingComplete)
                return pw::default_window_proc(target, message, wparam, lparam);
            return 0;
        }
        if ((wparam & 0xFFF0) == pw::SC_SCREENSAVE) {
            if (loadingComplete && window.windowed) return pw::default_window_proc(target, message, wparam, lparam);
            return 0;
        }
        return pw::default_window_proc(target, message, wparam, lparam);
    case pw::WM_SIZE:
        // A window of another size shows the same picture, scaled to fit between bars, and the
        // window layer hands the mouse on in that picture's pixels: the mapping the display set
        // stays as it is.
        break;
    case pw::WM_ACTIVATEAPP:
        // The flag changes at once, while its consequences wait until the queued copy of this
        // message reaches UpdateActivation.
        if (!playingDemo && isMain) window.isActive = wparam != 0;
        break;
    default: break;
    }

    // A value of 0 means that no such message is registered. Other windows of the application
    // swallow it too, but only the main one acts, so a broadcast has one effect.
    if (notifyMessage != 0 && message == notifyMessage) {
        if (isMain) RestoreFromNotify(int32_t(wparam), int32_t(lparam));
        return 0;
    }
    if (!is_queued_message(message)) return pw::default_window_proc(target, message, wparam, lparam);
    // While a system dialog is up, its input is not collected for the game.
    if (window.systemDialogShown) return pw::default_window_proc(target, message, wparam, lparam);

    if (message == pw::WM_KEYDOWN || message == pw::WM_SYSKEYDOWN || message == pw::WM_KEYUP ||
        message == pw::WM_SYSKEYUP) {
        const bool down = message == pw::WM_KEYDOWN || message == pw::WM_SYSKEYDOWN;
        // Ctrl and Alt are followed on arrival, before the filter and the queue, so KeyFilter sees
        // the state that belongs to this very key. A key it accepts never reaches the queue.
        if (wparam == WParam(pw::key::Control)) input.ctrlDown = down;
        if (wparam == WParam(pw::key::Alt)) input.altDown = down;
        if (down && KeyFilter(int32_t(wparam), input.ctrlDown, input.altDown)) return 0;
    }
    // Played input replaces the real one, whose keys steer the playback instead.
    if (message == pw::WM_CHAR && DemoPlaying()) DemoControlKey(char16_t(wparam));
    if (message == pw::WM_KEYDOWN && DemoPlaying()) DebugKeyDown(int32_t(wparam));

    bool queue = true;
    // Once a close request is waiting, nothing more is queued behind it. One waiting colour or
    // display change also stands for any later one, since its handler refreshes everything.
    for (const pw::Message& waiting : input.messageQueue) {
        if (waiting.message == pw::WM_CLOSE) queue = false;
        if ((message == pw::WM_SYSCOLORCHANGE || message == pw::WM_DISPLAYCHANGE) &&
            (waiting.message == pw::WM_SYSCOLORCHANGE || waiting.message == pw::WM_DISPLAYCHANGE))
            queue = false;
    }
    // Timer messages are merged only when the last entry is a timer too. One that follows input is
    // kept, so the order of input and time is preserved and a slow frame does not pile up ticks.
    if (message == pw::WM_TIMER && !input.messageQueue.empty() && input.messageQueue.back().message == pw::WM_TIMER)
        queue = false;
    if (queue) {
        pw::Message copy;
        copy.window = &target;
        copy.message = message;
        copy.wparam = wparam;
        copy.lparam = lparam;
        copy.time = Now();
        input.messageQueue.push_back(copy);
    }

    if (message == pw::WM_SYSKEYDOWN) {
        // Alt+F4 closes; any other system key must not open the window menu.
        if (wparam == WParam(pw::key::F4)) return pw::default_window_proc(target, message, wparam, lparam);
        return 0;
    }
    // The standard procedure would destroy the window here. It is kept until the queued copy makes
    // DispatchMessage shut the program down in order.
    if (message == pw::WM_CLOSE) {
        CloseRequested();
        return 0;
    }
    return pw::default_window_proc(target, message, wparam, lparam);
}

// Runs ahead of WindowProc in screen saver mode. With handled set, the message goes no further and
// the returned value is the answer; otherwise it gets the usual treatment.
BrioAppBase::LResult BrioAppBase::ScreenSaverFilter(Window& target, uint32_t message, WParam wparam, LParam lparam,
                                                    bool& handled) {
    handled = false;
    // After the end has been decided every message passes, including the WM_CLOSE posted below.
    // Windows other than the main and the invisible one are not watched.
    if (mScreenSaverEnded || (&target != window.mainWindow.get() && &target != window.invisibleWindow.get())) return 0;
    // A tick of 0 means that no monitor command has been seen. One at 5000 shields up to 5999.
    const bool shielded = mMonitorPowerTick != 0 && Now() - mMonitorPowerTick < 1000;
    bool end = false;
    switch (message) {
    case pw::WM_ACTIVATE:
    case pw::WM_ACTIVATEAPP:
    // A low word of 0 reports a loss of activation.
    case pw::WM_NCACTIVATE: end = (wparam & 0xFFFF) == 0 && !shielded; break;
    case pw::WM_SYSCOMMAND: {
        WParam command = wparam & 0xFFF0;
        if (command == pw::SC_SCREENSAVE || command == pw::SC_CLOSE || command == 0xF040 || command == 0xF080) {
            handled = true;
            return 0;
        }
        break;
    }
    case pw::WM_MOUSEMOVE: {
        int32_t x = pw::x_param(lparam), y = pw::y_param(lparam);
        // The system also sends mouse moves when the pointer has not moved; these do not count.
        if (x == mScreenSaverLastX && y == mScreenSaverLastY) break;
        bool first = mScreenSaverLastX == -1 && mScreenSaverLastY == -1;
        mScreenSaverLastX = x;
        mScreenSaverLastY = y;
        // The first position only gives a starting point, and moves in the shielded second update
        // it without being counted.
        if (first || shielded) break;
        // Small jolts are forgiven: after the starting point, three changes of position are
        // swallowed and the fourth ends the saver.
        if (++mScreenSaverMoves >= 4) {
            end = true;
        } else {
            handled = true;
            return 0;
        }
        break;
    }
    case pw::WM_CLOSE: end = !shielded; break;
    case pw::WM_KEYDOWN:
    case pw::WM_SYSKEYDOWN:
    case pw::WM_LBUTTONDOWN:
    case pw::WM_RBUTTONDOWN:
    case pw::WM_MBUTTONDOWN: end = true; break;
    default: break;
    }
    if (!end) return 0;
    // Set before posting, so the end is triggered only once.
    mScreenSaverEnded = true;
    pw::post_message(&target, pw::WM_CLOSE, 0, 0);
    // The message that ended the saver is swallowed, so the key or click does nothing in the game.
    // A WM_CLOSE goes on to WindowProc, which queues it.
    handled = message != pw::WM_CLOSE;
    return 0;
}

// --- queued messages ---

bool BrioAppBase::DispatchQueuedMessages(bool one) {
    while (!input.messageQueue.empty()) {
        // The message is copied and removed before it is handled, because handling it can rebuild
        // the window or add to the queue. Messages added meanwhile are taken in the same loop,
        // unless only one was asked for.
        pw::Message message = input.messageQueue.front();
        input.messageQueue.pop_front();
        RecordDemoMessage(message);
        DispatchMessage(message);
        if (one) break;
    }
    // True means that messages are still waiting, which can happen only when one is set.
    return !input.messageQueue.empty();
}

void BrioAppBase::DispatchMessage(const pw::Message& m) {
    const bool isMain = m.window != nullptr && m.window == window.mainWindow.get();
    // Input and window changes bring the loop back to the display's pace at once.
    if (m.message != pw::WM_TIMER) timing.stillFrames = 0;
    // During playback live input and window changes have no effect here. Only the close request
    // below the block still counts.
    if (!playingDemo) {
        switch (m.message) {
        case pw::WM_MOVE:
            // Minimized and maximized positions are not remembered, since WriteToRegistry stores
            // these values and the next window would open there.
            if (isMain && window.windowed && !window.mainWindow->minimized() && !window.mainWindow->maximized()) {
                pw::Point at = window.mainWindow->position();
                window.preferredX = at.x;
                window.preferredY = at.y;
            }
            break;
        case pw::WM_SIZE:
            if (isMain && !closing) {
                const bool nowMinimized = m.wparam == pw::size_kind::Minimized;
                if (nowMinimized != window.minimized) {
                    // The flag has to change before UpdateActivation, which counts a minimized
                    // window as inactive.
                    window.minimized = nowMinimized;
                    if (!nowMinimized) {
                        if (sound.muteWhenInactive) Unmute(true);
                        widgetManager->MarkAllDirty();
                    } else if (sound.muteWhenInactive) {
                        Mute(true);
                    }
                    UpdateActivation();
                }
                // The maximize button is taken as a wish for full screen.
                if (m.wparam == pw::size_kind::Maximized) SetWindowedMode(false);
            }
            break;
        case pw::WM_SYSCOLORCHANGE:
        case pw::WM_DISPLAYCHANGE:
            widgetManager->SysColorsChangedAll();
            widgetManager->MarkAllDirty();
            break;
        case pw::WM_ACTIVATEAPP:
            if (isMain && !window.hidden && !closing) {
                UpdateActivation();
                if (window.isActive && !window.windowed) widgetManager->MarkAllDirty();
                // Losing the activation while a launch is pending is taken as the sign that the
                // browser has come up.
                if (browserLaunchPending && !window.isActive) BrowserLaunchFinished();
            }
            break;
        case pw::WM_KEYDOWN:
        case pw::WM_SYSKEYDOWN: {
            input.lastInputTime = window.lastTimerTick;
            const int32_t key = int32_t(m.wparam);
            if (m.message == pw::WM_SYSKEYDOWN && key == pw::key::Enter) {
                // Alt+Enter changes the mode only while neither one has been ruled out by a failed
                // display start.
                if (!window.fullScreenOnly && !window.windowedOnly) SetWindowedMode(!window.windowedPreferred);
                // The switch can swallow the release of Alt or Enter, which would otherwise seem
                // to be held down from then on.
                ClearKeyStates();
                break;
            }
            if (widgetManager->keyDown[pw::key::Control] && widgetManager->keyDown[pw::key::Alt]) {
                if (key == pw::key::Enter) {
                    screen.forceNarrow = !screen.forceNarrow;
                    // The mode itself does not change, so the switch is forced; CreateMainWindow
                    // then decides anew on the narrow picture.
                    SwitchScreenMode(window.windowedPreferred, Is3D(), true);
                } else if (key == 'D') {
                    debug.debugKeysEnabled = !debug.debugKeysEnabled;
                    // The named-section profiler times the game while the developer keys are on.
                    quill::set_profiler_on(debug.debugKeysEnabled);
                }
            }
            // With the developer keys on, DebugKeyDown has the first say, and the widgets get only
            // the keys it does not use.
            if (!(debug.debugKeysEnabled && DebugKeyDown(key))) widgetManager->KeyDown(key);
            break;
        }
        case pw::WM_KEYUP:
        case pw::WM_SYSKEYUP:
            input.lastInputTime = window.lastTimerTick;
            widgetManager->KeyUp(int32_t(m.wparam));
            break;
        case pw::WM_CHAR:
            input.lastInputTime = window.lastTimerTick;
            widgetManager->KeyChar(char16_t(m.wparam));
            break;
        case pw::WM_TIMER:
            if (!window.hidden && loopRunning) {
                const uint32_t now = Now();
                // A gap of more than 500 ms starts a new run of ticks, and the browser check below
                // waits until a run has lasted over 5000 ms. After a stall the five seconds begin
                // again.
                if (now - window.lastTimerTick > 500) window.timerRunStart = now;
                window.lastTimerTick = now;
                if (now - window.timerRunStart > 5000) CheckBrowserLaunch(now);
                if (window.mainWindow) {
                    pw::Point at = pw::cursor_position(*window.mainWindow);
                    // The position is polled because a pointer leaving the window sends no further
                    // move message to it.
                    const bool inside = pw::cursor_over(*window.mainWindow) && at.x >= 0 && at.y >= 0 &&
                                        at.x < screen.displayRect.mWidth && at.y < screen.displayRect.mHeight;
                    if (inside != input.mouseInWindow) {
                        if (DemoRecording())
                            RecordCommand(timing.updateCount, inside ? kDemoMouseEnter : kDemoMouseLeave);
                        if (!inside) {
                            int32_t x = at.x, y = at.y;
                            widgetManager->MapMousePosition(&x, &y);
                            widgetManager->MouseExit(x, y);
                        }
                        input.mouseInWindow = inside;
                        ApplyCursor();
                    }
                }
            }
            break;
        case pw::WM_MOUSEWHEEL: widgetManager->MouseWheel(pw::wheel_delta(m.wparam) / pw::kWheelDelta); break;
        default:
            if (is_mouse_message(m.message) && !window.hidden) DispatchMouse(m);
            break;
        }
    }
    if (m.message == pw::WM_CLOSE && m.window != nullptr &&
        (m.window == window.mainWindow.get() || m.window == window.invisibleWindow.get())) {
        // Set before Shutdown, so that registry calls made on the way out during playback already
        // see it and take no more recorded commands.
        closeRequested = true;
        Shutdown();
    }
}

void BrioAppBase::DispatchMouse(const pw::Message& m) {
    int32_t x = pw::x_param(m.lparam);
    int32_t y = pw::y_param(m.lparam);
    widgetManager->MapMousePosition(&x, &y);
    input.lastInputTime = window.lastTimerTick;
    // Every mouse message first counts as a move, so the widgets know the position before a press
    // or release arrives there.
    widgetManager->MouseMove(x, y);
    // Entry is noticed at once here, without waiting for the next timer message.
    if (!input.mouseInWindow) {
        if (DemoRecording()) RecordCommand(timing.updateCount, kDemoMouseEnter);
        input.mouseInWindow = true;
        ApplyCursor();
    }
    // Read before MouseUp, so the button being released is still included. With left and right
    // down, releasing the left leaves the right bit set and the capture stays until the last
    // button is up.
    const int32_t held = widgetManager->actualDownButtons;
    switch (m.message) {
    case pw::WM_LBUTTONDOWN:
    case pw::WM_LBUTTONDBLCLK:
    case pw::WM_RBUTTONDOWN:
    case pw::WM_RBUTTONDBLCLK:
    case pw::WM_MBUTTONDOWN: {
        // The code carries button and click count: 1 and 2 for a single and double click on the
        // left, -1 and -2 on the right, 3 for the middle button.
        int32_t code = 3;
        if (m.message == pw::WM_LBUTTONDOWN) code = 1;
        else if (m.message == pw::WM_LBUTTONDBLCLK) code = 2;
        else if (m.message == pw::WM_RBUTTONDOWN) code = -1;
        else if (m.message == pw::WM_RBUTTONDBLCLK) code = -2;
        // With the mouse captured, the release arrives even if the pointer has left the window by
        // then.
        pw::capture_mouse(true);
        widgetManager->MouseDown(x, y, code);
        break;
    }
    case pw::WM_LBUTTONUP:
        if ((held & ~WidgetManager::kLeftBit) == 0) pw::capture_mouse(false);
        widgetManager->MouseUp(x, y, 1);
        break;
    case pw::WM_RBUTTONUP:
        if ((held & ~WidgetManager::kRightBit) == 0) pw::capture_mouse(false);
        widgetManager->MouseUp(x, y, -1);
        break;
    case pw::WM_MBUTTONUP:
        if ((held & ~WidgetManager::kMiddleBit) == 0) pw::capture_mouse(false);
        widgetManager->MouseUp(x, y, 3);
        break;
    default: break;
    }
}

void BrioAppBase::UpdateActivation() {
    const bool active = window.isActive && !window.minimized;
    // Acts only on a real change. Several messages can lead here for one event, and a repeated
    // call must not mute twice or report the focus twice.
    if (active == window.focusActive) return;
    window.focusActive = active;
    if (active) {
        if (sound.muteWhenInactive) Unmute(true);
        widgetManager->GotFocus();
        GotFocusHook();
    } else {
        if (sound.muteWhenInactive) Mute(true);
        widgetManager->LostFocus();
        LostFocusHook();
        // A button held at this moment may be released over another program, so the capture is
        // given up both in the system and in the widgets.
        pw::capture_mouse(false);
        widgetManager->ReleaseMouseCapture();
    }
}

void BrioAppBase::ClearKeyStates() {
    // The key states are kept twice, in the widget manager for the game and in input for
    // KeyFilter, and both have to be cleared together.
    std::fill(std::begin(widgetManager->keyDown), std::end(widgetManager->keyDown), false);
    input.ctrlDown = false;
    input.altDown = false;
}

void BrioAppBase::BeforeSystemDialog() {
    if (!window.windowed) window.systemDialogShown = true;
}

void BrioAppBase::AfterSystemDialog() {
    if (window.windowed) window.systemDialogShown = false;
    // The time spent in the dialog is not caught up, and key releases that went to the dialog
    // never arrived here, so the clock and the key states start afresh.
    ResetElapsedTime();
    ClearKeyStates();
    if (widgetManager->actualDownButtons != 0 || widgetManager->heldButtons != 0) {
        pw::capture_mouse(false);
        widgetManager->ReleaseMouseCapture();
    }
}

// The standard version lets every key through. Returning true makes WindowProc drop the key before
// it is queued.
bool BrioAppBase::KeyFilter(int32_t /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }

// Alt with Enter or R is swallowed as a character, so the system does not look for a menu entry
// and sound its warning.
bool BrioAppBase::SystemCharFilter(char16_t ch) { return ch == u'\r' || ch == u'r' || ch == u'R'; }

void BrioAppBase::ClientToScreen(int32_t& x, int32_t& y) const {
    if (!window.mainWindow) return;
    const platform::window::Point origin = window.mainWindow->position();
    x += origin.x;
    y += origin.y;
}

void BrioAppBase::CopyToClipboard(const std::string& text) {
    // A played run leaves the user's clipboard alone.
    if (playingDemo) return;
    pw::set_clipboard_text(text);
}

std::string BrioAppBase::GetClipboardText() {
    // Playback starts with an empty text and does not look at the real clipboard. The buffer goes
    // through DemoData in every case, and the result is taken from it afterwards, not from the
    // local text.
    const std::string text = playingDemo ? std::string() : pw::clipboard_text();
    Buffer data;
    // The limit of INT32_MAX / 8 bytes, 268435455, keeps the size within an int even when it is
    // counted in bits.
    data.Assign(text.data(), int(std::min<size_t>(text.size(), INT32_MAX / 8)));
    DemoData(data);
    return data.ByteSize() > 0 ? std::string(reinterpret_cast<const char*>(data.Bytes()), size_t(data.ByteSize()))
                               : std::string();
}

}  // namespace Brio
