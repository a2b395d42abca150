// The application's side of the display interface: start-up, presenting, the 3D flag, mode lists.
#include "framework/app/brio_app_base.h"

#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window/window.h"

namespace Brio {

void BrioAppBase::EnsureDisplay() {}

int BrioAppBase::StartDisplayInterface(int32_t& displayWidth, int32_t& displayHeight, Rect& presentRect) {
    displayWidth = width;
    displayHeight = height;
    platform::window::Size client = mainWindow ? mainWindow->client_size() : platform::window::Size{width, height};
    presentRect = Rect(0, 0, client.width > 0 ? client.width : width, client.height > 0 ? client.height : height);
    return 0;
}

bool BrioAppBase::PresentDisplay(const Rect* /*area*/) { return false; }

void BrioAppBase::SetDisplay3D(bool /*threeD*/) {}

bool BrioAppBase::Is3D() const { return false; }

std::string BrioAppBase::DisplayResultText(int result) { return "RESULT_" + std::to_string(result); }

std::string BrioAppBase::DisplayErrorText() { return {}; }

bool BrioAppBase::HasFullScreenMode(int32_t modeWidth, int32_t modeHeight) {
    // Full screen keeps the desktop's mode: only the desktop's own size is offered.
    return modeWidth == desktopWidth && modeHeight == desktopHeight;
}

std::recursive_mutex& BrioAppBase::ImageLock() { return mImageLock; }

void BrioAppBase::GiveScreenImageToWidgets() { widgetManager->screenImage = nullptr; }

void BrioAppBase::SetDisplayOption(bool on) {
    if (on == displayOption) return;
    displayOption = on;
    GiveScreenImageToWidgets();
    widgetManager->MarkAllDirty();
}

void BrioAppBase::CursorThreadProc() { cursorThreadRunning = false; }

bool BrioAppBase::SetDisplayCursorImage(Image* /*image*/) { return false; }

MemoryImage* BrioAppBase::NewDisplayImage() { return new MemoryImage(this); }

void BrioAppBase::ForgetImage(MemoryImage* /*image*/) {}

}  // namespace Brio
