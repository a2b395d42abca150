// The image base: views, locks through the parent chain, and the few slots built on others.
#include "framework/graphics/image.h"

#include "framework/host/image_host.h"
#include "quill/profile/profiler.h"

namespace Brio {

Image::Image() = default;

// mHoldsSharedParent is not among the copied members, so releasing a shared parent remains the
// original's task.
Image::Image(const Image& other)
    : mParent(other.mParent),
      mPath(other.mPath),
      mWidth(other.mWidth),
      mHeight(other.mHeight),
      mRows(other.mRows),
      mColumns(other.mColumns),
      mGraphics(other.mGraphics),
      mIsRenderTarget(other.mIsRenderTarget) {
    // The animation is duplicated rather than shared, because each image owns its own through a
    // unique_ptr.
    if (other.mCelAnimation) mCelAnimation = std::make_unique<CelAnimation>(*other.mCelAnimation);
}

Image::~Image() {
    if (mParent && mHoldsSharedParent) {
        // The host may already be gone when late images are destroyed; then there is nothing to
        // release to.
        if (ImageHost* host = ImageHost::GetProcessHost()) host->ReleaseSharedParent(mParent);
    }
}

// Only the pointer is kept, so the parent must outlive the view.
void Image::InitSubImage(Image* parent, const Rect& rect) {
    mParent = parent;
    mParentRect = rect;
    mWidth = rect.mWidth;
    mHeight = rect.mHeight;
}

// Climbs to the image that has no parent, adding up each view's offset on the way. A view at (10,
// 0) in a view at (100, 50) turns (1, 1) into (111, 51). Callers that need only the owner pass no
// offset.
Image* Image::PixelOwner(Rect* offset) {
    Image* owner = this;
    while (owner->mParent) {
        if (offset) {
            offset->mX += owner->mParentRect.mX;
            offset->mY += owner->mParentRect.mY;
        }
        owner = owner->mParent;
    }
    return owner;
}

// A null image is accepted and locks nothing. Whoever takes a lock must test mPixels before
// reading through it.
Image::Lock::Lock(Image* image, const Rect& rect, LockMode mode) : mImage(image), mMode(mode) {
    if (image) image->LockRect(*this, rect, mode);
}

Image::Lock::~Lock() {
    // The unlock goes to the same owner that granted the lock, so the parent chain must not change
    // while a lock is held.
    if (mPixels) mImage->PixelOwner()->do_unlock(*this);
}

void Image::LockRect(Lock& lock, const Rect& rect, LockMode mode) {
    // The rectangle is moved in a copy, so do_lock sees the owner's coordinates and the caller's
    // stay as they were.
    Rect moved = rect;
    PixelOwner(&moved)->do_lock(lock, moved, mode);
}

Color Image::GetPixel(int32_t x, int32_t y) {
    // Hit masks ask with cursor positions, which may lie anywhere.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color(0, 0, 0, 0);
    // The bounds were tested against the view before this move; testing only the owner's would let
    // a view read its neighbours in the sheet.
    Rect at(x, y, 1, 1);
    return PixelOwner(&at)->do_get_pixel(at.mX, at.mY);
}

bool Image::PolyFill(const Point*, int32_t, const Rect&, const Color&, int32_t, int32_t, int32_t, bool) {
    // False tells Graphics::FillPolygon to scan the polygon into spans itself.
    return false;
}

// The default grants no pixels, which do_get_pixel below answers with transparent black.
void Image::do_lock(Lock&, const Rect&, LockMode) {}

void Image::do_unlock(Lock&) {}

// Reads one pixel through a lock, for image types with no quicker way. The coordinates are the
// owner's by now, so they are tested again, against its own size.
Color Image::do_get_pixel(int32_t x, int32_t y) {
    Color result(0, 0, 0, 0);
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return result;
    quill::ProfileScope section("Image:do_get_pixel");
    Lock lock(this, Rect(x, y, 1, 1), LOCK_READONLY);
    if (lock.mPixels) result = Color(*lock.mPixels);
    return result;
}

void Image::FillRect(const Rect&, const Color&, int32_t) {}

void Image::DrawRect(const Rect& r, const Color& color, int32_t drawMode) {
    // Edges in 64 bits: a size near the limit must not wrap.
    const int64_t x = r.mX, y = r.mY, w = r.mWidth, h = r.mHeight;
    const Rect bounds(0, 0, mWidth, mHeight);
    // The outline covers w + 1 by h + 1 pixels: a rectangle of 10 by 5 at (0, 0) touches columns 0
    // to 10 and rows 0 to 5. The sides start one row down and are h - 1 long, so the corners are
    // not blended twice.
    FillRect(Rect::Fit(x, y, w + 1, 1, bounds), color, drawMode);
    FillRect(Rect::Fit(x, y + h, w + 1, 1, bounds), color, drawMode);
    FillRect(Rect::Fit(x, y + 1, 1, h - 1, bounds), color, drawMode);
    FillRect(Rect::Fit(x + w, y + 1, 1, h - 1, bounds), color, drawMode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, int32_t) {}

void Image::DrawLineAA(double, double, double, double, const Color&, int32_t) {}

void Image::FillSpans(const Span* spans, int32_t count, const Color& color, int32_t drawMode) {
    // Each span becomes a rectangle one pixel high, so an image type that supplies FillRect gets
    // polygon filling with it.
    for (int32_t i = 0; i < count; ++i) FillRect(Rect(spans[i].x, spans[i].y, spans[i].width, 1), color, drawMode);
}

void Image::FillSpansWithCoverage(const Span*, int32_t, const Color&, int32_t, const uint8_t*, int32_t, int32_t,
                                  int32_t, int32_t) {}

// From here on the drawing slots do nothing by default; an image type overrides those it supports,
// and calls to the others leave it unchanged.
void Image::Blt(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}

void Image::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t) {}

void Image::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t, double, float, float) {}

void Image::BltStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}

void Image::BltMatrix(Image*, float, float, const Matrix3x3&, const Rect&, const Color&, int32_t, const Rect&, bool) {}

void Image::BltTrianglesTex(Image*, const TriVertex*, int32_t, const Rect&, const Color&, int32_t, float, float, bool) {
}

void Image::BltTrianglesTex3D(Image*, const TriVertex*, int32_t, const Rect&, const Color&, int32_t, float, float,
                              bool) {}

void Image::BltMirror(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}

void Image::BltStretchedMirror(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}

void Image::Create(int32_t, int32_t) {}

bool Image::is_valid() { return true; }

void Image::begin_draw() {}

void Image::end_draw() {}

void* Image::render_surface() { return nullptr; }

}  // namespace Brio
