// The main window, screen modes, the window procedure and the deferred input it queues.
#include "framework/app/brio_app_base.h"

#include <algorithm>

#include "framework/services/text_utils.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window/clipboard.h"
#include "platform/window/cursor.h"
#include "platform/window/message_pump.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "quill/profile/profiler.h"

namespace Brio {

namespace {

namespace pw = platform::window;

bool is_mouse_message(uint32_t message) { return message >= pw::WM_MOUSEMOVE && message <= pw::WM_MBUTTONUP; }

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

bool BrioAppBase::IsWideScreenSize() const { return AspectRatio(width, height) != AspectRatio(4, 3); }

bool BrioAppBase::IsWideDesktop() const {
    AspectRatio desktop(desktopWidth, desktopHeight);
    return desktop == AspectRatio(8, 5) || desktop == AspectRatio(5, 3);
}

void BrioAppBase::CreateMainWindow() {
    if (mainWindow) {
        // The window procedure ignores the last messages of a detached window. The cursor thread
        // reads the window under the display's lock.
        ScopedCriticalSection guard(ImageLock());
        mainWindow->set_user_data(nullptr);
        mainWindow->kill_timer(kUpdateTimerId);
        mainWindow.reset();
        widgetManager->screenImage = nullptr;
    }
    if (viewWidthOverride > 0 && viewHeightOverride > 0) {
        width = viewWidthOverride;
        height = viewHeightOverride;
    }
    viewWidthOverride = 0;
    viewHeightOverride = 0;
    viewOffset = Point();

    if (narrowWidth > 0 && narrowHeight > 0) {
        const bool wideDesktop = IsWideDesktop();
        bool useNarrow = forceNarrow;
        if (!useNarrow && IsWideScreenSize()) {
            if (!wideDesktop) useNarrow = !windowedPreferred || width >= desktopWidth;
            else if (windowedPreferred) useNarrow = width >= desktopWidth;
            else useNarrow = !HasFullScreenMode(width, height);
        }
        if (useNarrow) {
            viewOffset = Point((width - narrowWidth) / 2, (height - narrowHeight) / 2);
            viewWidthOverride = width;
            viewHeightOverride = height;
            width = narrowWidth;
            height = narrowHeight;
        }
    }

    pw::WindowOptions options;
    options.title = WideToNarrow(title);
    options.width = width;
    options.height = height;
    options.double_clicks = true;
    options.wide_chars = true;
    if (playingDemo || (windowedPreferred && !desktopModeChanged)) {
        options.mode = pw::WindowMode::Windowed;
        options.resizable = resizable;
        Rect area = GetWorkArea();
        if (preferredX != -1 || preferredY != -1) {
            // A remembered place that no longer lies on the desktop is pulled back inside.
            options.x = std::max(area.mX + 4, std::min(preferredX, area.mX + area.mWidth - width - 4));
            options.y = std::max(area.mY + 4, std::min(preferredY, area.mY + area.mHeight - height - 4));
        } else {
            // Centred across, and at the golden section of the free space downwards.
            options.x = area.mX + (area.mWidth - width) / 2;
            options.y = area.mY + int32_t((area.mHeight - height) * 0.382);
        }
        windowed = true;
    } else {
        options.mode = pw::WindowMode::FullScreen;
        options.x = 0;
        options.y = 0;
        options.visible = true;
        windowed = false;
    }
    mainWindow = Window::create(options);
    if (!mainWindow) {
        ShowFatalErrorNarrow("The main window could not be created.");
        EndProgram(1);
        return;
    }
    mainWindow->set_user_data(this);
    mainWindow->set_procedure(&BrioAppBase::StaticWindowProc);

    EnsureDisplay();

    const int result = StartDisplay();
    if (windowed && result == 6) {
        if (windowedOnly) {
            ShowFatalErrorWide(GetString("PLEASE_SET_COLOR_DEPTH", u"Please set your desktop color depth to 16 bit."));
            EndProgram(1);
            return;
        }
        fullScreenOnly = true;
        SetWindowedMode(false);
        return;
    }
    if (windowed && result == 7) {
        SwitchThreeD(false, true);
        return;
    }
    if (!windowed && (result == 4 || result == 5 || result == 7)) {
        if (fullScreenOnly) {
            // A window was refused already: there is nowhere left to fall back to.
            if (Is3D()) SwitchThreeD(false, true);
            else FailDisplay(result);
            return;
        }
        windowedOnly = true;
        SetWindowedMode(true);
        // The windowed window now stands; it has done the steps below already.
        return;
    }
    if (result != 0) {
        if (Is3D()) {
            SwitchThreeD(false, true);
            return;
        }
        FailDisplay(result);
        return;
    }

    isActive = mainWindow->active() || !mainWindow->visible();
    if (minimized) {
        if (muteWhenInactive) Unmute(true);
        minimized = false;
    }
    NotifyImagesDisplayChanged();
    GiveScreenImageToWidgets();
    widgetManager->MarkAllDirty();
    mainWindow->set_timer(kUpdateTimerId, uint32_t(std::max(updateInterval, 1)));
}

void BrioAppBase::FailDisplay(int result) {
    std::u16string text = GetString("FAILED_INIT_DIRECTDRAW", u"Failed to initialize DirectDraw: ");
    ShowFatalErrorNarrow(WideToNarrow(text) + DisplayResultText(result) + " " + DisplayErrorText());
    EndProgram(1);
}

int BrioAppBase::StartDisplay() {
    BeforeDisplayStart();
    NotifyImagesBeforeDisplayStart();
    int32_t displayWidth = width;
    int32_t displayHeight = height;
    Rect present;
    const int result = StartDisplayInterface(displayWidth, displayHeight, present);
    RecordScreenMode();
    if (result != 0) return result;
    displayRect = Rect((width - displayWidth) / 2, (height - displayHeight) / 2, displayWidth, displayHeight);
    widgetManager->SetMouseMapping(displayRect, present);
    AfterDisplayStart();
    return 0;
}

void BrioAppBase::SwitchScreenMode(bool windowedMode, bool threeD, bool force) {
    if (fullScreenOnly) windowedMode = false;
    if (windowedMode == windowedPreferred && !force) {
        SwitchThreeD(threeD, true);
        return;
    }
    if (threeD != Is3D()) {
        threeDChanged = true;
        SetDisplay3D(threeD);
        threeDPreferred = threeD;
    }
    windowedPreferred = windowedMode;
    CreateMainWindow();
    ShowWindowAfterSwitch();
}

void BrioAppBase::ShowWindowAfterSwitch() {
    if (!mainWindow) return;
    if (browserLaunchPending) {
        mainWindow->show(false);
    } else {
        mainWindow->show(true);
        mainWindow->bring_to_front();
    }
    if (soundManager) soundManager->SetCooperativeWindow(mainWindow.get(), windowed);
}

void BrioAppBase::SetWindowedMode(bool windowedMode) { SwitchScreenMode(windowedMode, Is3D(), false); }

void BrioAppBase::RecreateWindow() { SwitchScreenMode(windowedPreferred, Is3D(), true); }

void BrioAppBase::SwitchThreeD(bool threeD, bool restart) {
    if (Is3D() == threeD) return;
    threeDChanged = true;
    SetDisplay3D(threeD);
    threeDPreferred = threeD;
    if (!restart) return;
    if (StartDisplay() != 0) {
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
    if (mainWindow) mainWindow->hide();
    hidden = true;
    ApplyCursor();
}

void BrioAppBase::RestoreFromNotify(int32_t wparam, int32_t /*lparam*/) {
    if (wparam != 0 || !mainWindow) return;
    if (mainWindow->minimized()) mainWindow->restore();
    mainWindow->bring_to_front();
}

// --- window procedure ---

BrioAppBase::LResult BrioAppBase::StaticWindowProc(Window& window, uint32_t message, WParam wparam, LParam lparam) {
    auto* app = static_cast<BrioAppBase*>(window.user_data());
    if (!app) return pw::default_window_proc(window, message, wparam, lparam);
    return app->WindowProc(window, message, wparam, lparam);
}

BrioAppBase::LResult BrioAppBase::WindowProc(Window& window, uint32_t message, WParam wparam, LParam lparam) {
    if (screenSaverMode) {
        bool handled = false;
        LResult answer = ScreenSaverFilter(window, message, wparam, lparam, handled);
        if (handled) return answer;
    }
    const bool isMain = &window == mainWindow.get();

    switch (message) {
    case pw::WM_DESTROY: return pw::default_window_proc(window, message, wparam, lparam);
    case pw::WM_ENABLE: disabled = wparam == 0; return pw::default_window_proc(window, message, wparam, lparam);
    case pw::WM_QUERYOPEN: return CanRestore() ? pw::default_window_proc(window, message, wparam, lparam) : 0;
    case pw::WM_PAINT:
        if (!initialised || hidden) return pw::default_window_proc(window, message, wparam, lparam);
        if (loopRunning) Redraw(nullptr);
        return 0;
    case pw::WM_SETCURSOR:
        if (!hidden) ApplyCursor();
        return 1;
    case pw::WM_ERASEBKGND: return 1;
    case pw::WM_ENDSESSION: Shutdown(); return pw::default_window_proc(window, message, wparam, lparam);
    case pw::WM_NCLBUTTONDOWN: {
        LResult answer = pw::default_window_proc(window, message, wparam, lparam);
        ResetElapsedTime();  // dragging the window by its frame is not caught up
        return answer;
    }
    case pw::WM_SYSCHAR:
        if (SystemCharFilter(char16_t(wparam))) return 0;
        return pw::default_window_proc(window, message, wparam, lparam);
    case pw::WM_SYSCOMMAND:
        if ((wparam & 0xFFF0) == pw::SC_MONITORPOWER) {
            mMonitorPowerTick = Now();
            if (allowMonitorPowerOff && loadingComplete)
                return pw::default_window_proc(window, message, wparam, lparam);
            return 0;
        }
        if ((wparam & 0xFFF0) == pw::SC_SCREENSAVE) {
            if (loadingComplete && windowed) return pw::default_window_proc(window, message, wparam, lparam);
            return 0;
        }
        return pw::default_window_proc(window, message, wparam, lparam);
    case pw::WM_SIZE:
        if (isMain) {
            pw::Size client = window.client_size();
            if (client.width >= 1 && client.height >= 1)
                widgetManager->SetMouseMapping(widgetManager->mouseDestRect, Rect(0, 0, client.width, client.height));
        }
        break;
    case pw::WM_ACTIVATEAPP:
        if (!playingDemo && isMain) isActive = wparam != 0;
        break;
    default: break;
    }

    if (notifyMessage != 0 && message == notifyMessage) {
        if (isMain) RestoreFromNotify(int32_t(wparam), int32_t(lparam));
        return 0;
    }
    if (!is_queued_message(message)) return pw::default_window_proc(window, message, wparam, lparam);
    if (systemDialogShown) return pw::default_window_proc(window, message, wparam, lparam);

    if (message == pw::WM_KEYDOWN || message == pw::WM_SYSKEYDOWN || message == pw::WM_KEYUP ||
        message == pw::WM_SYSKEYUP) {
        const bool down = message == pw::WM_KEYDOWN || message == pw::WM_SYSKEYDOWN;
        if (wparam == WParam(pw::key::Control)) ctrlDown = down;
        if (wparam == WParam(pw::key::Alt)) altDown = down;
        if (down && KeyFilter(int32_t(wparam), ctrlDown, altDown)) return 0;
    }
    // Played input replaces the real one, whose keys steer the playback instead.
    if (message == pw::WM_CHAR && DemoPlaying()) DemoControlKey(char16_t(wparam));
    if (message == pw::WM_KEYDOWN && DemoPlaying()) DebugKeyDown(int32_t(wparam));

    bool queue = true;
    for (const pw::Message& waiting : messageQueue) {
        if (waiting.message == pw::WM_CLOSE) queue = false;
        if ((message == pw::WM_SYSCOLORCHANGE || message == pw::WM_DISPLAYCHANGE) &&
            (waiting.message == pw::WM_SYSCOLORCHANGE || waiting.message == pw::WM_DISPLAYCHANGE))
            queue = false;
    }
    if (message == pw::WM_TIMER && !messageQueue.empty() && messageQueue.back().message == pw::WM_TIMER) queue = false;
    if (queue) {
        pw::Message copy;
        copy.window = &window;
        copy.message = message;
        copy.wparam = wparam;
        copy.lparam = lparam;
        copy.time = Now();
        messageQueue.push_back(copy);
    }

    if (message == pw::WM_SYSKEYDOWN) {
        // Alt+F4 closes; any other system key must not open the window menu.
        if (wparam == WParam(pw::key::F4)) return pw::default_window_proc(window, message, wparam, lparam);
        return 0;
    }
    if (message == pw::WM_CLOSE) {
        CloseRequested();
        return 0;
    }
    return pw::default_window_proc(window, message, wparam, lparam);
}

BrioAppBase::LResult BrioAppBase::ScreenSaverFilter(Window& window, uint32_t message, WParam wparam, LParam lparam,
                                                    bool& handled) {
    handled = false;
    if (mScreenSaverEnded || (&window != mainWindow.get() && &window != invisibleWindow.get())) return 0;
    const bool shielded = mMonitorPowerTick != 0 && Now() - mMonitorPowerTick < 1000;
    bool end = false;
    switch (message) {
    case pw::WM_ACTIVATE:
    case pw::WM_ACTIVATEAPP:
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
        if (x == mScreenSaverLastX && y == mScreenSaverLastY) break;
        bool first = mScreenSaverLastX == -1 && mScreenSaverLastY == -1;
        mScreenSaverLastX = x;
        mScreenSaverLastY = y;
        if (first || shielded) break;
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
    mScreenSaverEnded = true;
    pw::post_message(&window, pw::WM_CLOSE, 0, 0);
    handled = message != pw::WM_CLOSE;
    return 0;
}

// --- queued messages ---

bool BrioAppBase::DispatchQueuedMessages(bool one) {
    while (!messageQueue.empty()) {
        pw::Message message = messageQueue.front();
        messageQueue.pop_front();
        RecordDemoMessage(message);
        DispatchMessage(message);
        if (one) break;
    }
    return !messageQueue.empty();
}

void BrioAppBase::DispatchMessage(const pw::Message& m) {
    const bool isMain = m.window != nullptr && m.window == mainWindow.get();
    if (!playingDemo) {
        switch (m.message) {
        case pw::WM_MOVE:
            if (isMain && windowed && !mainWindow->minimized() && !mainWindow->maximized()) {
                pw::Point at = mainWindow->position();
                preferredX = at.x;
                preferredY = at.y;
            }
            break;
        case pw::WM_SIZE:
            if (isMain && !closing) {
                const bool nowMinimized = m.wparam == pw::size_kind::Minimized;
                if (nowMinimized != minimized) {
                    minimized = nowMinimized;
                    if (!nowMinimized) {
                        if (muteWhenInactive) Unmute(true);
                        widgetManager->MarkAllDirty();
                    } else if (muteWhenInactive) {
                        Mute(true);
                    }
                    UpdateActivation();
                }
                if (m.wparam == pw::size_kind::Maximized) SetWindowedMode(false);
            }
            break;
        case pw::WM_SYSCOLORCHANGE:
        case pw::WM_DISPLAYCHANGE:
            widgetManager->SysColorsChangedAll();
            widgetManager->MarkAllDirty();
            break;
        case pw::WM_ACTIVATEAPP:
            if (isMain && !hidden && !closing) {
                UpdateActivation();
                if (isActive && !windowed) widgetManager->MarkAllDirty();
                if (browserLaunchPending && !isActive) BrowserLaunchFinished();
            }
            break;
        case pw::WM_KEYDOWN:
        case pw::WM_SYSKEYDOWN: {
            lastInputTime = lastTimerTick;
            const int32_t key = int32_t(m.wparam);
            if (m.message == pw::WM_SYSKEYDOWN && key == pw::key::Enter) {
                if (!fullScreenOnly && !windowedOnly) SetWindowedMode(!windowedPreferred);
                ClearKeyStates();
                break;
            }
            if (widgetManager->keyDown[pw::key::Control] && widgetManager->keyDown[pw::key::Alt]) {
                if (key == pw::key::Enter) {
                    forceNarrow = !forceNarrow;
                    SwitchScreenMode(windowedPreferred, Is3D(), true);
                } else if (key == 'D') {
                    debugKeysEnabled = !debugKeysEnabled;
                    // The named-section profiler times the game while the developer keys are on.
                    quill::set_profiler_on(debugKeysEnabled);
                }
            }
            if (!(debugKeysEnabled && DebugKeyDown(key))) widgetManager->KeyDown(key);
            break;
        }
        case pw::WM_KEYUP:
        case pw::WM_SYSKEYUP:
            lastInputTime = lastTimerTick;
            widgetManager->KeyUp(int32_t(m.wparam));
            break;
        case pw::WM_CHAR:
            lastInputTime = lastTimerTick;
            widgetManager->KeyChar(char16_t(m.wparam));
            break;
        case pw::WM_TIMER:
            if (!hidden && loopRunning) {
                const uint32_t now = Now();
                if (now - lastTimerTick > 500) timerRunStart = now;
                lastTimerTick = now;
                if (now - timerRunStart > 5000) CheckBrowserLaunch(now);
                if (mainWindow) {
                    pw::Point at = pw::cursor_position(*mainWindow);
                    const bool inside = pw::cursor_over(*mainWindow) && at.x >= 0 && at.y >= 0 &&
                                        at.x < displayRect.mWidth && at.y < displayRect.mHeight;
                    if (inside != mouseInWindow) {
                        if (DemoRecording()) RecordCommand(updateCount, inside ? kDemoMouseEnter : kDemoMouseLeave);
                        if (!inside) {
                            int32_t x = at.x, y = at.y;
                            widgetManager->MapMousePosition(&x, &y);
                            widgetManager->MouseExit(x, y);
                        }
                        mouseInWindow = inside;
                        ApplyCursor();
                    }
                }
            }
            break;
        case pw::WM_MOUSEWHEEL: widgetManager->MouseWheel(pw::wheel_delta(m.wparam) / pw::kWheelDelta); break;
        default:
            if (is_mouse_message(m.message) && !hidden) DispatchMouse(m);
            break;
        }
    }
    if (m.message == pw::WM_CLOSE && m.window != nullptr &&
        (m.window == mainWindow.get() || m.window == invisibleWindow.get())) {
        closeRequested = true;
        Shutdown();
    }
}

void BrioAppBase::DispatchMouse(const pw::Message& m) {
    int32_t x = pw::x_param(m.lparam);
    int32_t y = pw::y_param(m.lparam);
    widgetManager->MapMousePosition(&x, &y);
    lastInputTime = lastTimerTick;
    widgetManager->MouseMove(x, y);
    if (!mouseInWindow) {
        if (DemoRecording()) RecordCommand(updateCount, kDemoMouseEnter);
        mouseInWindow = true;
        ApplyCursor();
    }
    const int32_t held = widgetManager->actualDownButtons;
    switch (m.message) {
    case pw::WM_LBUTTONDOWN:
    case pw::WM_LBUTTONDBLCLK:
    case pw::WM_RBUTTONDOWN:
    case pw::WM_RBUTTONDBLCLK:
    case pw::WM_MBUTTONDOWN: {
        int32_t code = 3;
        if (m.message == pw::WM_LBUTTONDOWN) code = 1;
        else if (m.message == pw::WM_LBUTTONDBLCLK) code = 2;
        else if (m.message == pw::WM_RBUTTONDOWN) code = -1;
        else if (m.message == pw::WM_RBUTTONDBLCLK) code = -2;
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
    const bool active = isActive && !minimized;
    if (active == focusActive) return;
    focusActive = active;
    if (active) {
        if (muteWhenInactive) Unmute(true);
        widgetManager->GotFocus();
        GotFocusHook();
    } else {
        if (muteWhenInactive) Mute(true);
        widgetManager->LostFocus();
        LostFocusHook();
        pw::capture_mouse(false);
        widgetManager->ReleaseMouseCapture();
    }
}

void BrioAppBase::ClearKeyStates() {
    std::fill(std::begin(widgetManager->keyDown), std::end(widgetManager->keyDown), false);
    ctrlDown = false;
    altDown = false;
}

void BrioAppBase::BeforeSystemDialog() {
    if (!windowed) systemDialogShown = true;
}

void BrioAppBase::AfterSystemDialog() {
    if (windowed) systemDialogShown = false;
    ResetElapsedTime();
    ClearKeyStates();
    if (widgetManager->actualDownButtons != 0 || widgetManager->heldButtons != 0) {
        pw::capture_mouse(false);
        widgetManager->ReleaseMouseCapture();
    }
}

bool BrioAppBase::KeyFilter(int32_t /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }

bool BrioAppBase::SystemCharFilter(char16_t ch) { return ch == u'\r' || ch == u'r' || ch == u'R'; }

void BrioAppBase::ClientToScreen(int32_t& x, int32_t& y) const {
    if (!mainWindow) return;
    const platform::window::Point origin = mainWindow->position();
    x += origin.x;
    y += origin.y;
}

void BrioAppBase::CopyToClipboard(const std::string& text) {
    if (playingDemo) return;
    pw::set_clipboard_text(text);
}

std::string BrioAppBase::GetClipboardText() {
    const std::string text = playingDemo ? std::string() : pw::clipboard_text();
    Buffer data;
    data.Assign(text.data(), int(std::min<size_t>(text.size(), INT32_MAX / 8)));
    DemoData(data);
    return data.ByteSize() > 0 ? std::string(reinterpret_cast<const char*>(data.Bytes()), size_t(data.ByteSize()))
                               : std::string();
}

}  // namespace Brio
