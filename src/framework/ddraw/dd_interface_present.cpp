// The DirectDraw display's software cursor and the presentation of a frame.
#include "framework/ddraw/dd_interface.h"

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_image.h"
#include "framework/graphics/cursor_drawer.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/surface.h"
#include "platform/window/message_pump.h"

namespace Brio {

namespace dd = platform::ddraw;

namespace {

// The right and bottom edges are exclusive: a 64 by 64 rectangle at (10, 20) becomes left 10, top
// 20, right 74, bottom 84.
dd::RectL ToRectL(const Rect& r) { return dd::RectL{r.mX, r.mY, r.mX + r.mWidth, r.mY + r.mHeight}; }

Rect TargetBounds(dd::Surface* target) {
    dd::SurfaceDesc desc;
    target->get_desc(desc);
    return Rect(0, 0, desc.width, desc.height);
}

// The primary surface of the stand-in is the window's client area, so the client origin on it is (0, 0).
Point ClientOrigin() { return Point(0, 0); }

// How long the tear-free blit follows the beam before it gives up, in milliseconds.
constexpr uint32_t kTearFreeTimeout = 200;
// Consecutive failures after which presentation only waits for the vertical blank.
constexpr int32_t kTearFreeAttempts = 3;

}  // namespace

// Drawers are compared by pointer, so an equal but separate drawer replaces the current one. Null
// is accepted and switches the cursor off, since DrawCursor and MoveCursor return early without a
// drawer.
bool DDInterface::SetCursorDrawer(std::shared_ptr<BaseCursorDrawer> drawer) {
    ScopedCriticalSection guard(mLock);
    if (drawer == mCursorDrawer) return false;
    mCursorDrawer = std::move(drawer);
    return true;
}

void DDInterface::UpdateCursorDrawer(float elapsed) {
    ScopedCriticalSection guard(mLock);
    if (mCursorDrawer) mCursorDrawer->Update(elapsed);
}

// Each non-null call wraps the image in a new drawer, so passing the same image twice still
// answers true. Null answers false when no drawer was set.
bool DDInterface::SetCursorImage(Image* image) {
    if (!image) return SetCursorDrawer(nullptr);
    return SetCursorDrawer(std::make_shared<CursorImageDrawer>(image));
}

// The cursor is centred on (x, y), then clipped. With a 64 by 64 cursor at (10, 10) and a picture
// starting at (0, 0), the rectangle (-22, -22, 64, 64) shrinks to (0, 0, 42, 42). Callers keep the
// unclipped corner as well, to find the matching part of a cursor area.
Rect DDInterface::CursorRect(int32_t x, int32_t y, bool screenCoordinates) const {
    Rect r = Rect(x - mCursorWidth / 2, y - mCursorHeight / 2, mCursorWidth, mCursorHeight).Intersection(mPresentRect);
    if (screenCoordinates) {
        const Point origin = ClientOrigin();
        r.mX += origin.mX;
        r.mY += origin.mY;
    }
    return r;
}

// The origin is the corner of the unclipped cursor rectangle, in the target's coordinates. With
// the corner at (-22, -22) and the rectangle (0, 0, 42, 42), the source starts at (22, 22) in the
// area. An empty rectangle counts as success, so a cursor wholly off the picture is no error.
dd::Result DDInterface::PutArea(dd::Surface* target, dd::Surface* area, Rect rect, const Point& origin) {
    if (rect.mWidth <= 0 || rect.mHeight <= 0) return dd::kOk;
    const dd::RectL to = ToRectL(rect);
    const dd::RectL from = ToRectL(Rect(rect.mX - origin.mX, rect.mY - origin.mY, rect.mWidth, rect.mHeight));
    dd::BltFx fx;
    return target->blt(&to, area, &from, dd::kBltWait, &fx);
}

bool DDInterface::SaveArea(dd::Surface* target, dd::Surface* area, Rect rect, const Point& origin) {
    auto save = [&](const Rect& r) -> dd::Result {
        // Unlike PutArea, an empty rectangle is an error here: no background was copied, so there
        // is nothing to restore later.
        if (r.mWidth <= 0 || r.mHeight <= 0) return dd::kInvalidRect;
        const dd::RectL from = ToRectL(r);
        const dd::RectL to = ToRectL(Rect(r.mX - origin.mX, r.mY - origin.mY, r.mWidth, r.mHeight));
        dd::BltFx fx;
        return area->blt(&to, target, &from, dd::kBltWait, &fx);
    };
    if (!dd::failed(save(rect))) return true;
    return !dd::failed(save(rect.Intersection(TargetBounds(target))));
}

// The drawer is used unchecked, so callers must test mCursorDrawer first while holding mLock.
void DDInterface::DrawCursorInto(Image* image, int32_t x, int32_t y) {
    Graphics g(image);
    mCursorDrawer->Draw(&g, x, y);
}

// Draws at mCursorPos, not at the requested position, so callers update mCursorPos beforehand.
// Redraw calls this with mLock already held, so the lock must allow the same thread to enter
// again.
void DDInterface::DrawCursor(dd::Surface* target, bool screenCoordinates) {
    ScopedCriticalSection guard(mLock);
    if (!mCursorDrawer || !mPrimarySurface || !mOldCursorImage || !target) {
        // Without this, a later RestoreCursorArea could paint an old background over a newer
        // picture.
        mCursorSaved = false;
        return;
    }
    const Rect r = CursorRect(mCursorPos.mX, mCursorPos.mY, screenCoordinates);
    const Point origin = screenCoordinates ? ClientOrigin() : Point();
    const Point corner(origin.mX + mCursorPos.mX - mCursorWidth / 2, origin.mY + mCursorPos.mY - mCursorHeight / 2);
    // The area saved from the target lies at its place in the whole cursor rectangle.
    mCursorSaved = SaveArea(target, mOldCursorArea.get(), r, corner);
    // On the primary, the flip surface or in 3D, background and cursor are first combined in the
    // new area and reach the target in one blit. The 2D draw surface is drawn on directly, through
    // the screen image. In both cases the old area keeps the background without the cursor.
    if (target != mDrawSurface.get() || mIs3D) {
        dd::BltFx fx;
        mNewCursorArea->blt(nullptr, mOldCursorArea.get(), nullptr, dd::kBltWait, &fx);
        DrawCursorInto(mNewCursorImage.get(), mCursorWidth / 2, mCursorHeight / 2);
        PutArea(target, mNewCursorArea.get(), r.Intersection(TargetBounds(target)), corner);
    } else {
        DrawCursorInto(mScreenImage.get(), mCursorPos.mX, mCursorPos.mY);
    }
}

// Must be given the same coordinate mode as the DrawCursor before it, with mCursorPos unchanged,
// or the background lands in the wrong place. Clearing the flag makes a second call do nothing.
void DDInterface::RestoreCursorArea(dd::Surface* target, bool screenCoordinates) {
    ScopedCriticalSection guard(mLock);
    if (!mCursorSaved || !mPrimarySurface || !target) return;
    const Rect r = CursorRect(mCursorPos.mX, mCursorPos.mY, screenCoordinates);
    const Point origin = screenCoordinates ? ClientOrigin() : Point();
    const Point corner(origin.mX + mCursorPos.mX - mCursorWidth / 2, origin.mY + mCursorPos.mY - mCursorHeight / 2);
    PutArea(target, mOldCursorArea.get(), r.Intersection(TargetBounds(target)), corner);
    mCursorSaved = false;
}

// Expects the old area to hold the background at mCursorPos, which is why SetCursorPos calls it
// only when mCursorSaved is set.
void DDInterface::MoveCursor(dd::Surface* target, bool screenCoordinates, int32_t x, int32_t y) {
    ScopedCriticalSection guard(mLock);
    if (!mCursorDrawer || !mPrimarySurface || !mOldCursorImage || !target) return;
    const Rect bounds = TargetBounds(target);
    const Point origin = screenCoordinates ? ClientOrigin() : Point();
    const Rect oldRect = CursorRect(mCursorPos.mX, mCursorPos.mY, screenCoordinates).Intersection(bounds);
    const Rect newRect = CursorRect(x, y, screenCoordinates).Intersection(bounds);
    const Point oldCorner(origin.mX + mCursorPos.mX - mCursorWidth / 2, origin.mY + mCursorPos.mY - mCursorHeight / 2);
    const Point newCorner(origin.mX + x - mCursorWidth / 2, origin.mY + y - mCursorHeight / 2);

    // The new background; where it overlaps the old cursor, the old saved background stands in.
    const bool saved = SaveArea(target, mNewCursorArea.get(), newRect, newCorner);
    // Moving a 64 by 64 cursor from (100, 100) to (110, 100) puts the corners at (68, 68) and (78,
    // 68). The overlap is 54 wide, and is copied from column 10 of the old area to column 0 of the
    // new one.
    const Rect overlap = oldRect.Intersection(newRect);
    if (overlap.mWidth > 0 && overlap.mHeight > 0) {
        const dd::RectL from =
            ToRectL(Rect(overlap.mX - oldCorner.mX, overlap.mY - oldCorner.mY, overlap.mWidth, overlap.mHeight));
        const dd::RectL to =
            ToRectL(Rect(overlap.mX - newCorner.mX, overlap.mY - newCorner.mY, overlap.mWidth, overlap.mHeight));
        dd::BltFx fx;
        mNewCursorArea->blt(&to, mOldCursorArea.get(), &from, dd::kBltWait, &fx);
    }
    // The old area shows the new cursor where the two meet, so no moment lacks a cursor.
    DrawCursorInto(mOldCursorImage.get(), x - oldCorner.mX, y - oldCorner.mY);
    PutArea(target, mOldCursorArea.get(), oldRect, oldCorner);

    dd::BltFx fx;
    // The old area becomes a copy of the new background before the cursor is drawn into the new
    // area. Swapping these steps would save the cursor as background and leave a trail at the next
    // move.
    mOldCursorArea->blt(nullptr, mNewCursorArea.get(), nullptr, dd::kBltWait, &fx);
    DrawCursorInto(mNewCursorImage.get(), mCursorWidth / 2, mCursorHeight / 2);
    PutArea(target, mNewCursorArea.get(), newRect, newCorner);
    // Position and flag change together, because they describe what the old area now holds.
    mCursorPos = Point(x, y);
    mCursorSaved = saved;
}

// The request is recorded even when nothing is drawn now, so the next Redraw picks it up.
void DDInterface::SetCursorPos(int32_t x, int32_t y) {
    ScopedCriticalSection guard(mLock);
    mCursorRequested = Point(x, y);
    // A presentation draws the cursor itself at the requested place.
    if (mInRedraw || !mInitialized || mIs3D) return;
    if (mCursorSaved) {
        MoveCursor(mPrimarySurface.get(), true, x, y);
    } else {
        mCursorPos = Point(x, y);
        DrawCursor(mPrimarySurface.get(), true);
    }
}

// Blits the picture in two halves, each timed against the beam. A false answer comes before any
// blit, with the result untouched, so the caller can still present the whole frame another way.
bool DDInterface::TearFreeBlit(const dd::RectL& dest, const dd::RectL& source, dd::Result& result) {
    const int32_t split = dest.top + mAppHeight / 2;
    const int32_t limit = dest.top + mHeight;
    const uint32_t screenHeight = uint32_t(mDesktopSize.mHeight > 0 ? mDesktopSize.mHeight : mHeight);
    const uint32_t start = platform::window::tick_count();
    auto timedOut = [&] { return platform::window::tick_count() - start >= kTearFreeTimeout; };
    // Wait for the beam above the split, then for it to reach the split: the upper half is then
    // drawn behind the beam.
    bool above = false;
    uint32_t line = 0;
    for (;;) {
        if (timedOut()) return false;
        const dd::Result r = mDirectDraw->get_scan_line(line);
        // A blank seen after the beam was above the split means it has already passed the split. A
        // blank before that tells nothing yet.
        if (r == dd::kVerticalBlankInProgress) {
            if (above) break;
            continue;
        }
        if (dd::failed(r)) return false;
        // With the split at 300, a first reading of 450 does not count; the loop waits for a
        // reading such as 20, then for one of 300 or more.
        if (!above) above = int32_t(line) < split && line < screenHeight;
        else if (int32_t(line) >= split) break;
    }
    const int32_t sourceSplit = source.top + mAppHeight / 2;
    dd::BltFx fx;
    const dd::RectL upperTo{dest.left, dest.top, dest.right, split},
        upperFrom{source.left, source.top, source.right, sourceSplit};
    result = mPrimarySurface->blt(&upperTo, mDrawSurface.get(), &upperFrom, dd::kBltWait, &fx);
    // Success resets the count, so that only failures in a row add up.
    mTearRetries = 0;
    // Then for the beam to leave the picture (or wrap) before the lower half. The wait is bounded
    // as well: a beam that stops answering must not hold the frame for ever.
    const uint32_t first = line;
    const uint32_t lowerStart = platform::window::tick_count();
    // On a timeout the lower half is still drawn, since the upper half is already on the screen.
    while (platform::window::tick_count() - lowerStart < kTearFreeTimeout) {
        const dd::Result r = mDirectDraw->get_scan_line(line);
        if (dd::failed(r) && r != dd::kVerticalBlankInProgress) continue;
        if (r == dd::kVerticalBlankInProgress || int32_t(line) >= limit || line < first) break;
    }
    const dd::RectL lowerTo{dest.left, split, dest.right, dest.bottom},
        lowerFrom{source.left, sourceSplit, source.right, source.bottom};
    const dd::Result lower = mPrimarySurface->blt(&lowerTo, mDrawSurface.get(), &lowerFrom, dd::kBltWait, &fx);
    // The first failure is the one reported.
    if (!dd::failed(result)) result = lower;
    return true;
}

// Holds mLock for the whole presentation, so cursor moves from other threads wait until the frame
// is out.
bool DDInterface::Redraw(const Rect* area) {
    ScopedCriticalSection guard(mLock);
    if (!mInitialized) return false;
    const DisplaySettings settings = mApp ? mApp->GetDisplaySettings() : DisplaySettings{};
    if (mIs3D) {
        if (!mD3D || !mD3D->GetDevice()) return false;
        if (!GetD3DErrorText().empty()) {
            // A Direct3D error ends 3D presentation: this call fails, and later ones take the
            // surface path below while the flag stays off.
            mIs3D = false;
            return false;
        }
        if (mCursorDrawer && mScreenImage) DrawCursorInto(mScreenImage.get(), mCursorRequested.mX, mCursorRequested.mY);
        return mD3D->Flush();
    }
    if (!mPrimarySurface || !mDrawSurface) return false;
    // No return may be added between here and the reset at the end, or SetCursorPos would stop
    // drawing.
    mInRedraw = true;
    Rect destRect = mPresentRect, sourceRect(0, 0, mWidth, mHeight);
    // One rectangle serves as both source and destination, which works only without stretching; a
    // stretched picture is presented whole.
    if (area && !mAspectStretched) destRect = sourceRect = *area;
    dd::BltFx fx;
    uint32_t flags = dd::kBltWait;
    if (mAspectStretched) {
        // The stretch effect is ignored unless the kBltDdFx flag is passed too.
        fx.fx = dd::kFxArithStretchY;
        flags |= dd::kBltDdFx;
    }
    const Point origin = ClientOrigin();
    destRect.mX += origin.mX;
    destRect.mY += origin.mY;
    const dd::RectL dest = ToRectL(destRect), source = ToRectL(sourceRect);

    // Waits until drawing into the draw surface has finished.
    dd::SurfaceDesc desc;
    if (!dd::failed(mDrawSurface->lock(desc, dd::kLockWait | dd::kLockReadOnly))) mDrawSurface->unlock();

    dd::Result result = dd::kOk;
    const char* message = "Redraw Windowed";
    if (mWindowed) {
        if (mVideoDraw && mFlipSurface) {
            if (settings.waitForVSync) mDirectDraw->wait_for_vertical_blank(dd::kWaitBlankBegin);
            mCursorPos = mCursorRequested;
            DrawCursor(mFlipSurface.get(), true);
            result = mPrimarySurface->blt(&dest, mFlipSurface.get(), &source, flags, &fx);
        } else {
            // The cursor goes into the draw surface first, so picture and cursor reach the primary
            // in the same blit.
            mCursorPos = mCursorRequested;
            DrawCursor(mDrawSurface.get(), false);
            bool done = false;
            if (settings.waitForVSync) {
                if (mTearRetries < kTearFreeAttempts) {
                    done = TearFreeBlit(dest, source, result);
                    // After three failures in a row the attempt is skipped, which limits the time
                    // lost to about 3 x 200 = 600 ms.
                    if (!done) ++mTearRetries;
                }
                if (!done) mDirectDraw->wait_for_vertical_blank(dd::kWaitBlankBegin);
            }
            if (!done) result = mPrimarySurface->blt(&dest, mDrawSurface.get(), &source, flags, &fx);
            // The draw surface gets its background back; the cursor stays on the primary.
            if (mCursorSaved) {
                RestoreCursorArea(mDrawSurface.get(), false);
                // RestoreCursorArea cleared the flag, but the old area is still valid for the
                // cursor on the primary. Setting it again lets SetCursorPos move that cursor
                // instead of drawing a second one.
                mCursorSaved = true;
            }
        }
    } else if (settings.keepGdiSurface && settings.allowPageFlipping && mFlipSurface) {
        // Video-only drawing is already in the flip surface. Otherwise the whole frame is copied,
        // whatever area was asked for, because a flip leaves an older frame in the back buffer.
        if (!mVideoDraw) mFlipSurface->blt(nullptr, mDrawSurface.get(), nullptr, dd::kBltWait, &fx);
        mCursorPos = mCursorRequested;
        DrawCursor(mFlipSurface.get(), true);
        result = mPrimarySurface->flip();
        message = "Redraw FullScreen Flip";
    } else {
        result = mPrimarySurface->blt(&dest, mDrawSurface.get(), &source, flags, &fx);
        message = "Redraw FullScreen Blt";
    }
    const bool failed = CheckDDResult(result, message);
    mInRedraw = false;
    return !failed;
}

}  // namespace Brio
