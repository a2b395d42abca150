// What the application object holds, record by record: its window, its screen modes and display
// settings, the loop's timing, input and cursors, sound settings, and the developer aids.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/app/aspect_ratio.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/shared_image_ref.h"
#include "platform/window/messages.h"

namespace platform::window {
class Cursor;
class Window;
}  // namespace platform::window

namespace Brio {

class BaseCursorDrawer;
class StatisticsOverlay;

// The main and the message-only window, the window modes and the window's activation.
struct WindowState {
    std::u16string title = u"BrioApp";
    std::unique_ptr<platform::window::Window> mainWindow;
    std::unique_ptr<platform::window::Window> invisibleWindow;
    int32_t preferredX = -1;
    int32_t preferredY = -1;
    bool windowedPreferred = true;
    bool windowed = true;
    bool desktopModeChanged = false;
    bool fullScreenOnly = false;
    bool windowedOnly = false;
    bool resizable = false;
    bool wideWindows = false;
    bool hidden = false;
    bool minimized = false;
    bool isActive = true;
    bool disabled = false;
    bool focusActive = true;
    bool allowMonitorPowerOff = true;
    bool systemDialogShown = false;
    // The window timer's last tick and the start of its current run.
    uint32_t lastTimerTick = 0;
    uint32_t timerRunStart = 0;
};

// The logical screen, the desktop, the full-screen mode and the display's 2D or 3D choice.
struct ScreenState {
    int32_t width = 640;
    int32_t height = 480;
    int32_t narrowWidth = 0;
    int32_t narrowHeight = 0;
    bool forceNarrow = false;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    int32_t colourDepth = 32;
    bool displayOption = false;
    bool nonTabletMode = true;
    bool threeDChanged = false;
    bool threeDPreferred = true;
    bool threeDFromRegistry = false;
    Rect displayRect;
    AspectRatio aspectRatio{4, 3};
    int32_t viewWidthOverride = 0;
    int32_t viewHeightOverride = 0;
    Point viewOffset;
    int32_t cursorAreaWidth = 64;
    int32_t cursorAreaHeight = 64;
    int32_t refreshRate = 100;
    bool waitForVSync = false;
};

// The main loop's pacing: fixed or unfixed updates, the time pool, speed, drawing and vsync.
struct TimingState {
    // BrioAppBase::UpdateState.
    int32_t updateState = 0;
    int32_t updateDepth = 0;
    int32_t freezeMode = 0;
    bool processAllowSleep = false;
    bool unfixedUpdates = false;
    int32_t updateInterval = 10;
    int32_t frameTime = 10;
    int32_t noCatchUpTime = 0;
    double elapsedPool = 0;
    uint32_t lastTimeSample = 0;
    double updateFraction = 0;
    double speedFactor = 1.0;
    bool paused = false;
    int32_t catchUpCount = 0;
    int32_t updateCount = 0;
    bool drawPending = true;
    bool nothingDrawn = false;
    bool drawing = false;
    std::atomic<uint32_t> lastDrawTime{0};
    std::atomic<uint32_t> nextDrawTime{0};
    bool vsyncUpdates = false;
    bool vsyncTooFast = false;
    int32_t vsyncFastChecks = 0;
    uint32_t vsyncCheckTime = 0;
    uint32_t vsyncCheckUpdates = 0;
    bool idleSuspended = false;
    // Unfixed updates with sleeping allowed: when the last update and the last drawn frame began,
    // how many drawn frames in a row showed the same picture with no input, and the window's
    // count of changed pictures then.
    // The shortest wait between unfixed frames, when longer than the display's frame (0: none).
    uint32_t minFramePeriod = 0;
    uint32_t lastUnfixedFrame = 0;
    uint32_t lastUnfixedDraw = 0;
    int32_t stillFrames = 0;
    uint64_t pictureChanges = 0;
};

// Queued window input, the keys and the mouse, and the cursors.
struct InputState {
    static constexpr int32_t kCursorSlots = 13;

    std::deque<platform::window::Message> messageQueue;
    uint32_t lastInputTime = 0;
    bool mouseInWindow = false;
    bool ctrlDown = false;
    bool altDown = false;
    bool tabletPC = false;
    int32_t cursorId = 0;
    SharedImageRef cursorImages[kCursorSlots];
    std::shared_ptr<BaseCursorDrawer> cursorDrawers[kCursorSlots];
    const platform::window::Cursor* overrideCursor = nullptr;
    bool systemCursorShown = true;
    bool customCursorsEnabled = false;
    std::atomic<bool> cursorRedrawNeeded{false};
};

// The player's volumes, the mute counts and the choice of sound back end.
struct SoundState {
    double musicVolume = 0.85;
    double sfxVolume = 0.85;
    double savedMusicVolume = 0;
    double savedSfxVolume = 0;
    bool noSoundDevice = false;
    bool useFmod = false;
    int32_t muteCount = 0;
    int32_t autoMuteCount = 0;
    bool demoMuted = false;
    bool muteWhenInactive = true;
};

// The developer keys and drawing, the statistics overlay and the run statistics.
struct DebugState {
    bool debugKeysEnabled = false;
    bool debugDrawing = false;
    bool fontDebugOption = false;
    bool showStatistics = false;
    int32_t statisticsPanel = 0;
    // The run statistics at the end of Start go to the log, and to the debugger output when set.
    bool runStatisticsToDebugOutput = false;
    int32_t changedUpdateCount = 0;
    int32_t drawCount = 0;
    int32_t sleepCount = 0;
    int32_t drawTime = 0;
    int32_t lastPresentTime = 0;
    int32_t presentCount = 0;
    int32_t frameTriangles = 0, frameDrawCalls = 0, peakTriangles = 0, peakDrawCalls = 0;
    // The overlay's font, images and frame counter; made on first use.
    std::unique_ptr<StatisticsOverlay> statisticsOverlay;
};

}  // namespace Brio
