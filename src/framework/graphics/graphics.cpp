// The drawing context's state, its stack, clipping and the rectangle and line primitives.
#include "framework/graphics/graphics.h"

#include <utility>

#include "framework/graphics/image.h"
#include "framework/host/image_host.h"

namespace Brio {

namespace {

// The target of a context made without an image: 0 x 0, every operation a no-op.
Image* SharedEmptyImage() {
    // Built on first use and shared by the contexts made without an image; comparing with its
    // address is how Bind and Unbind recognise such a context.
    static Image empty;
    return &empty;
}

// Clips a line to the clip rectangle in doubles; false when nothing of it is left.
bool ClipLine(const Rect& clip, double& x1, double& y1, double& x2, double& y2) {
    const double left = clip.mX, right = double(clip.mX) + clip.mWidth;
    const double top = clip.mY, bottom = double(clip.mY) + clip.mHeight;
    // Ordering the ends by x means each side is tested against one end only. The caller may get
    // the ends back in reverse order.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < left) {
        if (x2 < left) return false;
        // The divisor cannot be zero here, since x1 < left <= x2. With left 0, a line from (-10,
        // 0) to (10, 20) now starts at (0, 10).
        y1 += (y2 - y1) / (x2 - x1) * (left - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right) return false;
        // The right edge is exclusive, so the end moves to the last column inside: with right 100,
        // a line from (90, 0) to (110, 20) ends at (99, 9).
        y2 += (y2 - y1) / (x2 - x1) * (right - 1 - x2);
        x2 = right - 1;
    }
    // The same steps follow for y, on ends already cut in x, so the order has to be set anew.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        if (y2 < top) return false;
        x1 += (x2 - x1) / (y2 - y1) * (top - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        if (y1 >= bottom) return false;
        x2 += (x2 - x1) / (y2 - y1) * (bottom - 1 - y2);
        y2 = bottom - 1;
    }
    return true;
}

}  // namespace

bool Is3DScreen(const Image* image) {
    // A null image or a missing process host answers false before the host is asked.
    ImageHost* host = ImageHost::GetProcessHost();
    return image && host && host->Is3DScreen(*image);
}

Graphics::Graphics(Image* image) {
    mTargetImage = image ? image : SharedEmptyImage();
    // Asks about the argument and not the fallback image, so a context without an image is not 3D.
    mIs3D = Is3DScreen(image);
    // Reads the target's size, so the target must be set by now.
    ClearClipRect();
    Bind();
}

// The target now names the copy as its context; the source context takes it back at its next draw,
// because the primitives bind first.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) { Bind(); }

Graphics::~Graphics() {
    // Copies made for a few draws die before the target does; leave no pointer to a dead context.
    Unbind();
}

void Graphics::Unbind() {
    // Another context may have bound itself to the target since; its pointer must be left alone.
    if (mTargetImage != SharedEmptyImage() && mTargetImage->mGraphics == this) mTargetImage->mGraphics = nullptr;
}

Graphics* Graphics::Create() const { return new Graphics(*this); }

void Graphics::Bind() {
    // The shared empty image is never read back; leaving it alone keeps threads apart.
    if (mTargetImage != SharedEmptyImage()) mTargetImage->mGraphics = this;
}

void Graphics::PushState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::PopState() {
    if (mStateStack.empty()) return;
    // Must run before the restore, while mTargetImage is still the target being left, or that
    // image would keep pointing to this context. The restored target is bound again by the next
    // draw.
    if (mStateStack.back().mTargetImage != mTargetImage) Unbind();
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::Translate(int32_t dx, int32_t dy) {
    mOffsetX += float(dx);
    mOffsetY += float(dy);
}

void Graphics::ClearClipRect() { mClipRect = Rect(0, 0, mTargetImage->GetWidth(), mTargetImage->GetHeight()); }

void Graphics::SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Rect bounds(0, 0, mTargetImage->GetWidth(), mTargetImage->GetHeight());
    // Only the position is translated. The limit is the whole target and not the old clip, so this
    // can widen the clip again.
    mClipRect = Rect(TX(x), TY(y), w, h).Intersection(bounds);
}

void Graphics::SetClipRect(const Rect& r) { SetClipRect(r.mX, r.mY, r.mWidth, r.mHeight); }

void Graphics::ClipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    mClipRect = mClipRect.Intersection(Rect(TX(x), TY(y), w, h));
}

void Graphics::ClipRect(const Rect& r) { ClipRect(r.mX, r.mY, r.mWidth, r.mHeight); }

void Graphics::FillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (mColor.mAlpha == 0) return;
    FillTranslated(TX(x), TY(y), w, h);
}

void Graphics::FillTranslated(int64_t x, int64_t y, int64_t w, int64_t h) {
    Bind();
    mTargetImage->FillRect(Rect::Intersect(x, y, w, h, mClipRect), mColor, mDrawMode);
}

void Graphics::FillRect(const Rect& r) { FillRect(r.mX, r.mY, r.mWidth, r.mHeight); }

void Graphics::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (mColor.mAlpha == 0) return;
    // Edges in 64 bits: a size near the limit must not wrap.
    const int64_t left = TX(x), top = TY(y), width = int64_t(w) + 1, height = int64_t(h) + 1;
    const Rect inside = Rect::Intersect(left, top, width, height, mClipRect);
    // When clipping takes nothing away, the target draws the outline in one call; otherwise it is
    // filled as four strips, each clipped by itself. A w of 4 at x 10 covers columns 10 to 14,
    // hence the added 1.
    if (inside.mX == left && inside.mY == top && inside.mWidth == width && inside.mHeight == height) {
        Bind();
        mTargetImage->DrawRect(Rect(inside.mX, inside.mY, w, h), mColor, mDrawMode);
        return;
    }
    FillTranslated(left, top, width, 1);
    // The sum is made in double, as y + h could overflow 32 bits.
    FillTranslated(left, TY(double(y) + h), width, 1);
    // The side strips leave out the top and bottom rows, already filled above, so a translucent
    // colour is not blended twice in the corners. With h 4 the outline is 5 rows high and each
    // side fills 3.
    FillTranslated(left, TY(double(y) + 1), 1, height - 2);
    FillTranslated(TX(double(x) + w), TY(double(y) + 1), 1, height - 2);
}

void Graphics::DrawRect(const Rect& r) { DrawRect(r.mX, r.mY, r.mWidth, r.mHeight); }

void Graphics::DrawLineImpl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool antiAliased) {
    // The ends keep the fraction of the offset and are not truncated as rectangle positions are.
    double ax = double(mOffsetX) + x1, ay = double(mOffsetY) + y1;
    double bx = double(mOffsetX) + x2, by = double(mOffsetY) + y2;
    if (!ClipLine(mClipRect, ax, ay, bx, by)) return;
    Bind();
    if (antiAliased) mTargetImage->DrawLineAA(ax, ay, bx, by, mColor, mDrawMode);
    else mTargetImage->DrawLine(ax, ay, bx, by, mColor, mDrawMode);
}

void Graphics::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawLineImpl(x1, y1, x2, y2, false); }

void Graphics::DrawLineAA(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawLineImpl(x1, y1, x2, y2, true); }

void Graphics::BeginDraw() {
    Bind();
    mTargetImage->begin_draw();
}

void Graphics::EndDraw() {
    // Bound again, as another context may have drawn into the target since BeginDraw.
    Bind();
    mTargetImage->end_draw();
}

}  // namespace Brio
