// The movie widget: the player control's site and events, pausing, drawing through an image, mouse relay.
#include "framework/widgets/flash_widget.h"

#include <algorithm>

#include "framework/ddraw/dd_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

namespace pf = platform::flash;

// A rectangle here holds a position and a size, while the control wants edges: (10, 20, 300, 200)
// becomes left 10, top 20, right 310, bottom 220. Right and bottom lie one past the last pixel.
pf::ControlRect ToControlRect(const Rect& r) { return {r.mX, r.mY, r.mX + r.mWidth, r.mY + r.mHeight}; }

Rect FromControlRect(const pf::ControlRect& r) { return Rect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The smallest rectangle holding both.
Rect UnionOfRects(const Rect& a, const Rect& b) {
    // The far edges are compared, not the sizes: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0,
    // 30, 15), gap included.
    const int32_t left = std::min(a.mX, b.mX), top = std::min(a.mY, b.mY);
    const int32_t right = std::max(a.mX + a.mWidth, b.mX + b.mWidth);
    const int32_t bottom = std::max(a.mY + a.mHeight, b.mY + b.mHeight);
    return Rect(left, top, right - left, bottom - top);
}

}  // namespace

// --- the site ---

void ControlSite::InvalidateRect(const pf::ControlRect* rect) {
    // A null rectangle stands for the whole widget.
    if (!rect) {
        InvalidateAll();
        return;
    }
    const Rect area = FromControlRect(*rect);
    // While flashDirty is set, areas pile up until Draw takes them. Once it is clear, dirtyRect
    // only holds an area already drawn, so the new one replaces it instead of growing it.
    widget->dirtyRect = widget->flashDirty ? UnionOfRects(widget->dirtyRect, area) : area;
    widget->flashDirty = true;
}

void ControlSite::InvalidateAll() {
    widget->dirtyRect = widget->GetRect();
    widget->flashDirty = true;
}

int32_t ControlSite::Event(int32_t dispatchId, const std::vector<pf::EventArgument>& arguments) {
    return widget->sink ? widget->sink->Invoke(dispatchId, arguments) : pf::kEventUnknown;
}

pf::ControlRect ControlSite::GetWindowContext() const { return ToControlRect(widget->GetRect()); }

// --- the events ---

int32_t FlashSink::Invoke(int32_t dispatchId, const std::vector<pf::EventArgument>& arguments) {
    switch (dispatchId) {
    case kCommandEvent:
        // A command counts only with exactly two text arguments. One of another shape, or one
        // without a listener, is dropped but still answered as handled.
        if (arguments.size() == 2 && arguments[0].isText && arguments[1].isText && widget->flashListener)
            widget->flashListener->FlashCommand(widget->id, arguments[0].text, arguments[1].text);
        return pf::kEventHandled;
    case kProgressEvent:
    case kReadyStateEvent: return pf::kEventHandled;
    default: return pf::kEventUnknown;
    }
}

// --- the widget ---

FlashWidget::FlashWidget(int32_t widgetId, FlashListener* listener)
    : id(widgetId),
      flashListener(listener),
      site(std::make_unique<ControlSite>(this)),
      sink(std::make_unique<FlashSink>(this)) {
    // The control gets a reference to the site, so the site must exist before this call and
    // outlive the control. The initializers have made site and sink by now, and events arriving
    // during creation find both.
    flash = pf::create_control(*site);
    if (!flash) {
        quill::log_warning().open() << "FlashWidget: no movie player is installed; movies show their background only\n";
        return;
    }
    flash->SetTransparent();
}

FlashWidget::~FlashWidget() {
    // The control goes while site and sink still exist, so a late call from it still finds them.
    image.reset();
    flash.reset();
}

bool FlashWidget::StartAnimation(const std::string& fileName) {
    if (!flash) {
        // Nothing can play: the movie counts as ended at the next update.
        state = kPlaying;
        return false;
    }
    // A movie that cannot be set leaves the state as it was.
    if (!flash->SetMovie(fileName)) return false;
    if (pauseCount <= 0 && !flash->Play()) return false;
    // A new movie has seen no mouse yet. If the pointer already rests on the widget, its last
    // position is replayed, turned from the manager's coordinates into widget-relative ones.
    if (isOver && manager) MouseMove(manager->lastMouseX - GetAbsPos().mX, manager->lastMouseY - GetAbsPos().mY);
    state = kPlaying;
    return true;
}

void FlashWidget::Pause() {
    ++pauseCount;
    // An ended movie stays ended through a pause. Otherwise leaving kPlaying keeps Update from
    // taking the stopped control for a movie that has run out.
    if (state != kEnded) state = kNotPlaying;
    // Only the first of several nested pauses reaches the control.
    if (pauseCount == 1 && state != kEnded && flash) flash->StopPlay();
}

void FlashWidget::Resume() {
    // Only a Pause is undone: the count never goes below 0.
    if (pauseCount <= 0) return;
    // After two Pauses the first Resume only lowers the count to 1, and the second one plays. An
    // ended movie is not started again.
    if (--pauseCount == 0 && state != kEnded) {
        state = kPlaying;
        if (flash) flash->Play();
    }
}

void FlashWidget::Update() {
    Widget::Update();
    if (autoPause) {
        ImageHost* app = ImageHost::GetProcessHost();
        // Without a process host the application counts as active.
        const bool active = !app || app->IsAppActive();
        if (!active) {
            // Update runs again and again while the application is inactive. The flag limits this
            // to one Pause, which the single Resume below balances, so pauses made by others keep
            // their count.
            if (!pausedForInactive) {
                Pause();
                pausedForInactive = true;
            }
            // Neither the end check nor the dirty mark runs while the application is inactive.
            return;
        }
        if (pausedForInactive) {
            pausedForInactive = false;
            Resume();
        }
    }
    // The end is found by polling the control. The state changes before the listener is called, so
    // the end is reported once, and a listener that starts another movie from the callback keeps
    // its new kPlaying.
    if (state == kPlaying && !(flash && flash->IsPlaying())) {
        state = kEnded;
        if (flashListener && pauseCount <= 0) flashListener->FlashAnimationStopped(id);
    }
    // flashDirty stays set until Draw has used it, so the mark is repeated at each update until
    // then.
    if (flashDirty) MarkDirty();
}

void FlashWidget::Draw(Graphics* g) {
    if (flashDirty && image) {
        Graphics target(image.get());
        DrawBackground(&target);
        uint32_t* bits = image->GetBits();
        // Without pixels flashDirty stays set, and the next Draw tries again.
        if (!bits) return;
        if (flash) {
            const Point at = GetAbsPos();
            // The area is moved into image coordinates and cropped to the image. With the widget
            // at (100, 50) and a dirty area of (110, 60, 50, 40), the control draws left 10, top
            // 10, right 60, bottom 50.
            const int32_t left = std::max(dirtyRect.mX - at.mX, 0);
            const int32_t top = std::max(dirtyRect.mY - at.mY, 0);
            const int32_t right = std::min(dirtyRect.mX + dirtyRect.mWidth - at.mX, image->mWidth);
            const int32_t bottom = std::min(dirtyRect.mY + dirtyRect.mHeight - at.mY, image->mHeight);
            if (left < right && top < bottom)
                flash->Draw(bits, image->mWidth, image->mHeight, image->mWidth,
                            pf::ControlRect{left, top, right, bottom});
        }
        // The control wrote through the raw pointer, so the image has to be told that its pixels
        // changed.
        image->MarkBitsChanged();
        flashDirty = false;
    }
    // When nothing is dirty, the picture kept in the image is shown again without asking the
    // control.
    if (image) g->DrawImage(image.get(), 0, 0);
}

void FlashWidget::DrawBackground(Graphics* g) {
    // Alpha 0, the default, means no background colour.
    if (backgroundColor.mAlpha != 0) {
        g->SetColor(backgroundColor);
        g->FillRect(0, 0, width, height);
    }
    if (!backgroundImage) return;
    // An empty source rectangle, the default, selects the whole image.
    if (backgroundSrcRect.mWidth != 0 && backgroundSrcRect.mHeight != 0)
        g->DrawImage(backgroundImage, 0, 0, backgroundSrcRect);
    else g->DrawImage(backgroundImage, 0, 0);
}

void FlashWidget::SysColorsChanged() {
    flashDirty = true;
    dirtyRect = GetRect();
    MarkDirty();
}

void FlashWidget::Resize(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The base class goes first, because GetRect below must already answer the new rectangle.
    Widget::Resize(x, y, w, h);
    dirtyRect = Rect(x, y, w, h);
    flashDirty = true;
    ImageHost* app = ImageHost::GetProcessHost();
    DDInterface* display = app ? app->GetDDInterface() : nullptr;
    // The image has the widget's size and is made anew at each call, so the whole area is marked
    // dirty above to fill it.
    if (display) image = std::make_unique<DDImage>(display);
    else image = std::make_unique<MemoryImage>();
    image->Create(w, h);
    image->ForceAlphaFlags(false, false);
    if (flash) flash->SetObjectRects(ToControlRect(GetRect()), ToControlRect(GetRect()));
}

void FlashWidget::SendMouse(uint32_t message, uint32_t flags, int32_t x, int32_t y) {
    if (!flash) return;
    const Point at = GetAbsPos();
    // The control takes x in the low 16 bits and y in the high 16: (300, 200) gives 300 + 200 *
    // 65536 = 13107500. The masks keep a negative x from spilling into y; -1 becomes 0xFFFF.
    const uint32_t position = (uint32_t(x + at.mX) & 0xFFFF) | (uint32_t(y + at.mY) & 0xFFFF) << 16;
    flash->WindowMessage(message, flags, position);
}

void FlashWidget::MouseMove(int32_t x, int32_t y) {
    SendMouse(kMouseMoveMessage, 0, x, y);
    if (isOver) UpdateCursor();
}

void FlashWidget::MouseDown(int32_t x, int32_t y, int32_t button, int32_t /*clickCount*/) {
    if (button != kLeftButton) return;
    SendMouse(kLeftDownMessage, kLeftButtonFlag, x, y);
    UpdateCursor();
}

void FlashWidget::MouseUp(int32_t x, int32_t y, int32_t button, int32_t /*clickCount*/) {
    if (button != kLeftButton) return;
    SendMouse(kLeftUpMessage, 0, x, y);
    UpdateCursor();
}

void FlashWidget::MouseDrag(int32_t x, int32_t y) {
    if (!manager || !manager->IsLeftButtonDown()) return;
    SendMouse(kMouseMoveMessage, kLeftButtonFlag, x, y);
    UpdateCursor();
}

void FlashWidget::MouseLeave() {
    // The point just outside the top left corner lets the movie see the pointer leave. It must
    // come before the cursor reset, since MouseMove may set the movie's cursor once more.
    MouseMove(-1, -1);
    hasFlashCursor = false;
    if (ImageHost* app = ImageHost::GetProcessHost()) {
        app->SetOverrideCursor(nullptr);
        app->SetCursorId(ImageHost::kCursorArrow);
    }
}

void FlashWidget::UpdateCursor() {
    if (!flash) return;
    ImageHost* app = ImageHost::GetProcessHost();
    const platform::window::Cursor* other = nullptr;
    switch (flash->Cursor(&other)) {
    case pf::ControlCursor::Arrow:
        hasFlashCursor = false;
        if (app) {
            app->SetOverrideCursor(nullptr);
            app->SetCursorId(ImageHost::kCursorArrow);
        }
        break;
    // None leaves both the cursor and hasFlashCursor as they are.
    case pf::ControlCursor::None: break;
    case pf::ControlCursor::Other:
        hasFlashCursor = true;
        if (app) {
            app->SetOverrideCursor(other);
            app->SetCursorId(ImageHost::kCursorHand);
        }
        break;
    }
}

}  // namespace Brio
