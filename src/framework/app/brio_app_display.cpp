// The application's side of the display interface: start-up, presenting, the 3D flag, images and the cursor.
#include "framework/app/brio_app_base.h"

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "platform/os/clock.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"

namespace Brio {

namespace {

// How often the cursor thread looks at the mouse.
constexpr uint32_t kCursorPollMs = 10;

}  // namespace

void BrioAppBase::EnsureDisplay() {
    if (display) return;
    display = new DDInterface(this);
    display->mCursorWidth = screen.cursorAreaWidth;
    display->mCursorHeight = screen.cursorAreaHeight;
    // A stored choice decides; without one the display's own default stands.
    int32_t value = 0;
    if (RegistryReadInteger("Is3D", value)) {
        if (value != 0) screen.threeDFromRegistry = true;
        // A stored "off" is the player's choice and holds; "on" still needs 3D to be wanted.
        display->mIs3D = screen.threeDPreferred && value != 0;
    }
}

int BrioAppBase::StartDisplayInterface(int32_t& displayWidth, int32_t& displayHeight, Rect& presentRect) {
    EnsureDisplay();
    const int result = display->InitDisplay(window.mainWindow.get(), window.windowed);
    screen.refreshRate = display->mRefreshRate;
    if (result != DDInterface::RESULT_OK) return result;
    displayWidth = display->mWidth;
    displayHeight = display->mHeight;
    presentRect = display->mPresentRect;
    return 0;
}

bool BrioAppBase::PresentDisplay(const Rect* area) { return display && display->Redraw(area); }

uint64_t BrioAppBase::PictureChanges() const { return window.mainWindow ? window.mainWindow->picture_changes() : 0; }

void BrioAppBase::SetDisplay3D(bool threeD) {
    EnsureDisplay();
    // Start-up takes the flag from the settings, which hand on this one.
    display->mIs3D = threeD;
}

bool BrioAppBase::Is3D() const { return display && display->mIs3D; }

std::string BrioAppBase::DisplayResultText(int result) { return DDInterface::ResultToString(result); }

std::string BrioAppBase::DisplayErrorText() { return display ? display->mErrorText : std::string(); }

bool BrioAppBase::HasFullScreenMode(int32_t modeWidth, int32_t modeHeight) {
    // Full screen keeps the desktop's mode: only the desktop's own size is offered.
    return modeWidth == screen.desktopWidth && modeHeight == screen.desktopHeight;
}

CriticalSection& BrioAppBase::ImageLock() { return display ? display->mLock : mImageLock; }

void BrioAppBase::GiveScreenImageToWidgets() {
    if (widgetManager) widgetManager->screenImage = display ? display->GetScreenImage() : nullptr;
}

void BrioAppBase::SetDisplayOption(bool on) {
    if (on == screen.displayOption) return;
    screen.displayOption = on;
    if (display && display->mInitialized) display->RebuildScreenImage(on);
    GiveScreenImageToWidgets();
    widgetManager->MarkAllDirty();
}

void BrioAppBase::CursorThreadProc() {
    while (!closing) {
        platform::os::sleep_ms(kCursorPollMs);
        if (closing) break;
        DDInterface* shown = display;
        if (!shown) continue;
        ScopedCriticalSection guard(shown->mLock);
        // Only a software cursor needs following between frames; the window must stand still
        // while it is read, which the display's lock assures (the window changes under it).
        if (!shown->mCursorDrawer || !shown->mInitialized || !window.mainWindow || !widgetManager) continue;
        // During playback the cursor follows the recorded mouse, not the real one.
        const int64_t played = demoCursorPosition.load();
        platform::window::Point at;
        if (played >= 0) at = {int32_t(int16_t(played & 0xFFFF)), int32_t(int16_t(played >> 16))};
        else at = platform::window::cursor_position(*window.mainWindow);
        int32_t x = at.x, y = at.y;
        widgetManager->MapMousePosition(&x, &y);
        if (x == shown->mCursorPos.mX && y == shown->mCursorPos.mY) continue;
        const uint32_t sinceDraw = Now() - timing.nextDrawTime.load();
        if (int32_t(sinceDraw) > shown->mMillisPerRefresh + 5) shown->SetCursorPos(x, y);
        else shown->mCursorRequested = Point(x, y);
    }
    cursorThreadRunning = false;
}

bool BrioAppBase::SetDisplayCursorImage(Image* image) { return display && display->SetCursorImage(image); }

MemoryImage* BrioAppBase::NewDisplayImage() {
    if (display) return new DDImage(display);
    return new MemoryImage(this);
}

void BrioAppBase::ForgetImage(MemoryImage* image) {
    if (display) display->RemoveImageTextures(image);
}

DisplaySettings BrioAppBase::GetDisplaySettings() const {
    DisplaySettings settings;
    settings.is3D = Is3D();
    settings.width = screen.width;
    settings.height = screen.height;
    settings.colorDepth = screen.colourDepth;
    settings.waitForVSync = screen.waitForVSync;
    return settings;
}

bool BrioAppBase::ReadTexturePixel(MemoryImage& image, int32_t x, int32_t y, uint32_t& pixel) {
    return d3dInterface && d3dInterface->ReadTexturePixel(image, x, y, pixel);
}

bool BrioAppBase::ReadTextureBits(const MemoryImage& image, uint32_t* pixels) {
    return d3dInterface && d3dInterface->ReadTextureBits(image, pixels);
}

void BrioAppBase::AddFrameStatistics(int32_t triangles, int32_t drawCalls) {
    debug.frameTriangles += triangles;
    debug.frameDrawCalls += drawCalls;
}

void BrioAppBase::ReleaseTextures() {
    if (display) display->ReleaseTextures();
}

}  // namespace Brio
