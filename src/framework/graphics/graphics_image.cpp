// The drawing context's image drawing: translation, scale, clip and the choice of blit.
#include "framework/graphics/graphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/transform2d.h"

namespace Brio {

namespace {

// One level of view resolution: the parent, with the source moved by the view's offset.
Image* Resolve(Image* image, Rect& src) {
    // Only one level is taken off: when the parent is itself a view, that middle view comes back,
    // and Image::LockRect walks the rest of the chain when pixels are read. The rectangle is
    // changed in place, so callers pass a copy. A view at (32, 0) in its sheet turns a source at
    // (4, 2) into (36, 2).
    if (!image->mParent) return image;
    src.mX += image->mParentRect.mX;
    src.mY += image->mParentRect.mY;
    return image->mParent;
}

// A source rectangle must lie inside the image as passed; nothing is clamped.
bool SourceInside(const Image* image, const Rect& s) {
    // The right and bottom edges are summed in 64 bits, since a position near the 32-bit limit
    // plus a width would wrap and pass. The test is in the image's own coordinates, so it has to
    // run before Resolve moves the rectangle.
    return s.mX >= 0 && s.mY >= 0 && int64_t(s.mX) + s.mWidth <= image->GetWidth() &&
           int64_t(s.mY) + s.mHeight <= image->GetHeight();
}

Rect Whole(const Image* image) { return Rect(0, 0, image->GetWidth(), image->GetHeight()); }

}  // namespace

// Draws the whole image at its natural size. The clip is applied here, and the blit gets only the
// part that shows.
void Graphics::DrawImage(Image* image, int32_t x, int32_t y) {
    if (!image) return;
    Bind();
    // The overload with a source rectangle holds the scale arithmetic, so scaled drawing is sent
    // there.
    if (mScaleX != 1 || mScaleY != 1) {
        DrawImage(image, x, y, Whole(image));
        return;
    }
    int32_t dx = TX(x), dy = TY(y);
    Rect r = Rect(dx, dy, image->GetWidth(), image->GetHeight()).Intersection(mClipRect);
    if (r.mWidth < 1 || r.mHeight < 1) return;
    // Whatever the clip cut from the left or top is skipped in the source too. An image 20 wide at
    // dx = -5, with a clip starting at 0, leaves r.mX = 0 and 15 columns, read from source column
    // 5.
    Rect src(r.mX - dx, r.mY - dy, r.mWidth, r.mHeight);
    Image* source = Resolve(image, src);
    mTargetImage->Blt(source, r.mX, r.mY, src, BlitColor(), mDrawMode);
}

// A source rectangle that reaches outside the image draws nothing at all, not even the part that
// lies inside.
void Graphics::DrawImage(Image* image, int32_t x, int32_t y, const Rect& srcRect) {
    if (!image) return;
    Bind();
    if (!SourceInside(image, srcRect)) return;
    Rect s = srcRect;
    Image* source = Resolve(image, s);
    // Summed in doubles, which hold each 32-bit coordinate exactly; a float would lose whole
    // pixels above 2^24.
    double fx = double(mOffsetX) + x, fy = double(mOffsetY) + y;
    int32_t ix = TruncateToInt32(fx), iy = TruncateToInt32(fy);
    if (mScaleX != 1 || mScaleY != 1) {
        // Sizes are rounded up so that a partly covered last pixel is kept: 15 wide at scale 0.5
        // gives 7.5, hence 8.
        int32_t w = TruncateToInt32(std::ceil(float(mScaleX * float(s.mWidth))));
        int32_t h = TruncateToInt32(std::ceil(float(mScaleY * float(s.mHeight))));
        // The distance from the scale centre is scaled, floored, and the centre added back. With
        // centre 100 and scale 0.5, 97 gives -1.5, floored to -2, so 98. Flooring rounds the same
        // way on both sides of the centre, where truncation would pull each side towards it.
        int32_t destX =
            TruncateToInt32(float(std::floor(float((float(ix) - mScaleCenterX) * mScaleX))) + mScaleCenterX);
        int32_t destY =
            TruncateToInt32(float(std::floor(float((float(iy) - mScaleCenterY) * mScaleY))) + mScaleCenterY);
        // The destination goes down uncut with the clip beside it; cutting only the destination
        // here would change its ratio to the source and so the stretch.
        mTargetImage->BltStretched(source, Rect(destX, destY, w, h), s, mClipRect, BlitColor(), mDrawMode,
                                   mFastStretch);
        return;
    }
    Rect r = Rect(ix, iy, s.mWidth, s.mHeight).Intersection(mClipRect);
    if (r.mWidth <= 0 || r.mHeight <= 0) return;
    // Here the source has its own start, so the amount clipped off is added to s.mX and s.mY
    // rather than to zero.
    Rect src(s.mX + r.mX - ix, s.mY + r.mY - iy, r.mWidth, r.mHeight);
    mTargetImage->Blt(source, r.mX, r.mY, src, BlitColor(), mDrawMode);
}

// Draws the placements in order, as a DrawImage call for each would, but gathers the clipped blits
// for BltMany where it can. A target must be set before the call: typeid on a dereferenced null
// pointer throws.
void Graphics::DrawImages(Image* image, const ImagePlacement* placements, size_t count) {
    if (!image) return;
    // Only a plain memory image's blits are shared: derived images draw their own way.
    MemoryImage* target =
        typeid(*mTargetImage) == typeid(MemoryImage) ? static_cast<MemoryImage*>(mTargetImage) : nullptr;
    // Scaled drawing and other kinds of target go one by one, and each call then does its own
    // binding, checking and clipping.
    if (!target || mScaleX != 1 || mScaleY != 1) {
        for (size_t i = 0; i < count; ++i) DrawImage(image, placements[i].x, placements[i].y, placements[i].src);
        return;
    }
    Bind();
    // The placements as DrawImage hands them to the target, a few at a time.
    constexpr size_t kBatch = 16;
    // A fixed array on the stack, so any number of placements needs no allocation. With 40 visible
    // ones the target gets batches of 16, 16 and 8.
    ImagePlacement batch[kBatch];
    size_t used = 0;
    // Resolve picks the source from the image alone, so each accepted placement yields the same
    // pointer and one source serves every batch.
    Image* source = image;
    for (size_t i = 0; i < count; ++i) {
        const ImagePlacement& p = placements[i];
        // A bad placement is skipped without ending the loop; those after it are still drawn.
        if (!SourceInside(image, p.src)) continue;
        Rect s = p.src;
        source = Resolve(image, s);
        const int32_t ix = TX(p.x), iy = TY(p.y);
        const Rect r = Rect(ix, iy, s.mWidth, s.mHeight).Intersection(mClipRect);
        if (r.mWidth <= 0 || r.mHeight <= 0) continue;
        batch[used++] = {r.mX, r.mY, Rect(s.mX + r.mX - ix, s.mY + r.mY - iy, r.mWidth, r.mHeight)};
        // The batch is flushed as soon as it is full, so the next write cannot run past its end
        // and the drawing order is kept.
        if (used == kBatch) {
            target->BltMany(source, batch, used, BlitColor(), mDrawMode);
            used = 0;
        }
    }
    // What is left of the last batch. If no placement was visible since the last flush, there is
    // no call.
    if (used) target->BltMany(source, batch, used, BlitColor(), mDrawMode);
}

// Stretches the whole image to w by h. The context's scale plays no part: only the position is
// translated, and the size is used as given.
void Graphics::DrawImage(Image* image, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!image) return;
    Bind();
    Rect src = Whole(image);
    Image* source = Resolve(image, src);
    mTargetImage->BltStretched(source, Rect(TX(x), TY(y), w, h), src, mClipRect, BlitColor(), mDrawMode, mFastStretch);
}

// Stretches part of the image into destRect, with the same rule as above: the position is
// translated, the size is taken as it stands, and the context's scale is not applied.
void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image) return;
    Bind();
    Rect src = srcRect;
    Image* source = Resolve(image, src);
    Rect dest(TX(destRect.mX), TY(destRect.mY), destRect.mWidth, destRect.mHeight);
    mTargetImage->BltStretched(source, dest, src, mClipRect, BlitColor(), mDrawMode, mFastStretch);
}

// Mirrors left to right at natural size; only the unmirrored branch applies the context's scale.
// Clipping on the left removes columns from the source's right. With a source 20 wide at 0 and dx
// = -5, 15 columns show from r.mX = 0, and the source starts at 0 + 20 - 5 - 15 = 0, which leaves
// out its last five columns.
void Graphics::DrawImageMirror(Image* image, int32_t x, int32_t y, const Rect& srcRect, bool mirror) {
    if (!image) return;
    if (!mirror) {
        DrawImage(image, x, y, srcRect);
        return;
    }
    Bind();
    if (!SourceInside(image, srcRect)) return;
    Rect s = srcRect;
    Image* source = Resolve(image, s);
    int32_t dx = TX(x), dy = TY(y);
    Rect r = Rect(dx, dy, s.mWidth, s.mHeight).Intersection(mClipRect);
    if (r.mWidth <= 0 || r.mHeight <= 0) return;
    // Mirrored, the visible part of the destination shows the source's other side.
    Rect src(s.mX + s.mWidth - (r.mX - dx) - r.mWidth, s.mY + (r.mY - dy), r.mWidth, r.mHeight);
    mTargetImage->BltMirror(source, r.mX, r.mY, src, BlitColor(), mDrawMode);
}

// The null test is needed here as well, because Whole reads the image before the other overload
// could test it.
void Graphics::DrawImageMirror(Image* image, int32_t x, int32_t y, bool mirror) {
    if (image) DrawImageMirror(image, x, y, Whole(image), mirror);
}

void Graphics::DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror) {
    if (!image) return;
    if (!mirror) {
        DrawImage(image, destRect, srcRect);
        return;
    }
    // Equal sizes need no stretching, so they take the one-to-one mirror, which also checks the
    // source rectangle against the image.
    if (srcRect.mWidth == destRect.mWidth && srcRect.mHeight == destRect.mHeight) {
        DrawImageMirror(image, destRect.mX, destRect.mY, srcRect, true);
        return;
    }
    Bind();
    Rect src = srcRect;
    Image* source = Resolve(image, src);
    Rect dest(TX(destRect.mX), TY(destRect.mY), destRect.mWidth, destRect.mHeight);
    mTargetImage->BltStretchedMirror(source, dest, src, mClipRect, BlitColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    if (image) DrawImageF(image, x, y, Whole(image));
}

// The position may be fractional, so nothing is intersected here; the clip goes down with the
// translated position.
void Graphics::DrawImageF(Image* image, float x, float y, const Rect& srcRect) {
    if (!image) return;
    Bind();
    Rect src = srcRect;
    Image* source = Resolve(image, src);
    mTargetImage->BltF(source, mOffsetX + x, mOffsetY + y, src, mClipRect, BlitColor(), mDrawMode);
}

// A null srcRect means the whole image. The translation moves only the position; angle and centre
// are handed on unchanged.
void Graphics::DrawImageRotatedF(Image* image, float x, float y, double angle, float centerX, float centerY,
                                 const Rect* srcRect) {
    if (!image) return;
    Bind();
    Rect src = srcRect ? *srcRect : Whole(image);
    Image* source = Resolve(image, src);
    mTargetImage->BltRotated(source, mOffsetX + x, mOffsetY + y, src, mClipRect, BlitColor(), mDrawMode, angle, centerX,
                             centerY);
}

void Graphics::DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY,
                                const Rect* srcRect) {
    DrawImageRotatedF(image, float(x), float(y), angle, float(centerX), float(centerY), srcRect);
}

// Unlike the other blits, this one passes the image without Resolve, so srcRect stays in the
// image's own coordinates even when it is a view.
void Graphics::DrawImageMatrix(Image* image, const Matrix3x3& matrix, const Rect& srcRect, float x, float y) {
    if (!image) return;
    Bind();
    mTargetImage->BltMatrix(image, x + mOffsetX, y + mOffsetY, matrix, mClipRect, BlitColor(), mDrawMode, srcRect,
                            mSmoothBlend);
}

// The vertices are not translated here: the offsets travel beside them, and the caller's array is
// left as it was.
void Graphics::DrawTrianglesTex(Image* image, const TriVertex* vertices, int32_t triCount) {
    Bind();
    mTargetImage->BltTrianglesTex(image, vertices, triCount, mClipRect, BlitColor(), mDrawMode, mOffsetX, mOffsetY,
                                  mSmoothBlend);
}

void Graphics::DrawMeshTriangles(Image* image, const TriVertex* vertices, int32_t triCount) {
    Bind();
    mTargetImage->BltTrianglesTex3D(image, vertices, triCount, mClipRect, BlitColor(), mDrawMode, mOffsetX, mOffsetY,
                                    mSmoothBlend);
}

void Graphics::DrawImageTransform(Image* image, Transform2D& transform, float x, float y) {
    if (image) DrawTransform(image, transform, x, y, Whole(image), false);
}

void Graphics::DrawImageTransform(Image* image, Transform2D& transform, float x, float y, const Rect& srcRect) {
    if (image) DrawTransform(image, transform, x, y, srcRect, false);
}

void Graphics::DrawImageTransformF(Image* image, Transform2D& transform, float x, float y) {
    if (image) DrawTransform(image, transform, x, y, Whole(image), true);
}

void Graphics::DrawImageTransformF(Image* image, Transform2D& transform, float x, float y, const Rect& srcRect) {
    if (image) DrawTransform(image, transform, x, y, srcRect, true);
}

// Places the image's centre at (x, y) plus the transform's translations, using the simplest blit
// that can show the transform. The tests run from the general case to the special ones, and each
// later branch relies on the earlier ones having returned.
void Graphics::DrawTransform(Image* image, Transform2D& t, float x, float y, const Rect& s, bool subPixel) {
    const float hw = float(s.mWidth * 0.5);
    const float hh = float(s.mHeight * 0.5);
    if (t.complex || (subPixel && Is3DScreen(mTargetImage))) {
        DrawImageMatrix(image, t.GetMatrix(), s, x, y);
        return;
    }
    if (t.haveRotation) {
        // The translation before the rotation moves the pivot within the image, the one after it
        // moves the result. For an image 20 wide with tx1 = 5, tx2 = 0 and x = 100, cx is 5 and px
        // is 95.5, truncated to 95: the pivot lands on 100 and the image's centre turns around it.
        float cx = hw - t.tx1, cy = hh - t.ty1;
        float px = x + t.tx2 - cx + 0.5f, py = y + t.ty2 - cy + 0.5f;
        if (subPixel) DrawImageRotatedF(image, px, py, t.rot, cx, cy, &s);
        else
            DrawImageRotated(image, TruncateToInt32(px), TruncateToInt32(py), t.rot, TruncateToInt32(cx),
                             TruncateToInt32(cy), &s);
        return;
    }
    // With neither rotation nor scale between them, the two translations simply add up.
    if (!t.haveScale) {
        float px = x + t.tx1 + t.tx2 - hw + 0.5f, py = y + t.ty1 + t.ty2 - hh + 0.5f;
        if (subPixel) DrawImageF(image, px, py, s);
        else DrawImage(image, TruncateToInt32(px), TruncateToInt32(py), s);
        return;
    }
    // A plain horizontal flip keeps its size, so it can be drawn without stretching.
    if (t.sx == -1 && t.sy == 1) {
        DrawImageMirror(image, TruncateToInt32(x + t.tx1 + t.tx2 - hw + 0.5f),
                        TruncateToInt32(y + t.ty1 + t.ty2 - hh + 0.5f), s, true);
        return;
    }
    // The translation before scaling is not used here.
    bool mirror = t.sx < 0;
    // Half sizes carry the sign of the scale. For 20 wide at sx = -2 and x = 100, sw is -20, so
    // the rectangle starts at 120 with width -40; the step below turns that into 80 and 40, and
    // the mirror flag keeps the flip.
    float sw = hw * t.sx, sh = hh * t.sy;
    Rect dest(TruncateToInt32(float(x + t.tx2 - sw)), TruncateToInt32(float(y + t.ty2 - sh)), TruncateToInt32(sw * 2),
              TruncateToInt32(sh * 2));
    // A negative scale gives the rectangle from its right edge: the blits take it from the left.
    if (dest.mWidth < 0) {
        // The edge must move before the width changes sign. The sum is made in doubles so that it
        // cannot wrap.
        dest.mX = TruncateToInt32(double(dest.mX) + dest.mWidth);
        // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow; the
        // largest width stands in for it.
        dest.mWidth = dest.mWidth == INT32_MIN ? INT32_MAX : -dest.mWidth;
    }
    DrawImageMirror(image, dest, s, mirror);
}

void Graphics::DrawImageGrid(Image* image, const Rect& destRect) {
    if (image) DrawImageGrid(image, destRect, Whole(image));
}

// Draws a frame from a three by three division of the source: corners once, edges and centre
// repeated as tiles and never stretched by the frame's size. The order is corners, edges, centre.
void Graphics::DrawImageGrid(Image* image, const Rect& d, const Rect& s) {
    if (!image || s.mWidth <= 0 || s.mHeight <= 0) return;
    // Corners get a third rounded down and the middle takes the remainder: 32 wide gives 10, 12,
    // 10. For a source at least one pixel wide and high the middle is at least 1, so the divisions
    // by mw and mh below cannot be by zero.
    const int32_t cw = s.mWidth / 3, ch = s.mHeight / 3;
    const int32_t mw = s.mWidth - 2 * cw, mh = s.mHeight - 2 * ch;
    // Positions in 64 bits: a frame near the limits must not wrap. One beyond 32 bits lies off any
    // target, and is held to the limit.
    const int64_t left = d.mX, top = d.mY, innerX = left + cw, innerY = top + ch;
    const int64_t right = left + d.mWidth - cw, bottom = top + d.mHeight - ch;
    auto at = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };

    DrawImage(image, at(left), at(top), Rect(s.mX, s.mY, cw, ch));
    DrawImage(image, at(right), at(top), Rect(s.mX + cw + mw, s.mY, cw, ch));
    DrawImage(image, at(left), at(bottom), Rect(s.mX, s.mY + ch + mh, cw, ch));
    DrawImage(image, at(right), at(bottom), Rect(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

    // Rounded up, so the tiles cover the whole gap: a frame 100 wide with cw = 10 and mw = 12 has
    // 80 to fill and gets 7 tiles, 84 in all. The last 4 columns are cut by the narrowed clip
    // below.
    const int64_t across = (int64_t(d.mWidth) - 2 * cw + mw - 1) / mw;
    const int64_t down = (int64_t(d.mHeight) - 2 * ch + mh - 1) / mh;
    // Only the tiles that can reach the clip are drawn (the others would draw nothing), so a huge
    // frame costs no more than the part that shows; one more on each side keeps rounding safe.
    auto visible = [](double start, int32_t step, int64_t count, double lo, double hi, int64_t& first, int64_t& end) {
        // Gives a half-open range of tile indexes held to 0..count. With start 10, step 12 and a
        // clip from 100 to 200, the range is 6 to 17. A count below zero gives an empty range.
        first = int64_t(std::clamp(std::floor((lo - start) / step) - 1, 0.0, double(std::max<int64_t>(count, 0))));
        end = int64_t(std::clamp(std::ceil((hi - start) / step) + 1, 0.0, double(std::max<int64_t>(count, 0))));
    };
    // Tile positions are not yet translated, so the clip is moved back by the offset to compare
    // with them.
    const double clipLeft = double(mClipRect.mX) - mOffsetX, clipTop = double(mClipRect.mY) - mOffsetY;
    const double clipRight = clipLeft + mClipRect.mWidth, clipBottom = clipTop + mClipRect.mHeight;
    int64_t firstColumn, endColumn, firstRow, endRow;
    visible(double(innerX), mw, across, clipLeft, clipRight, firstColumn, endColumn);
    visible(double(innerY), mh, down, clipTop, clipBottom, firstRow, endRow);
    {
        // The narrower clip is set on a copy, so this context keeps its own. It stops the last
        // tile from running over the right-hand corners.
        Graphics edges(*this);
        edges.mClipRect =
            Rect::Intersect(TX(double(innerX)), TY(double(top)), int64_t(d.mWidth) - 2 * cw, d.mHeight, mClipRect);
        for (int64_t i = firstColumn; i < endColumn; ++i) {
            const int32_t tx = at(innerX + i * mw);
            edges.DrawImage(image, tx, at(top), Rect(s.mX + cw, s.mY, mw, ch));
            edges.DrawImage(image, tx, at(bottom), Rect(s.mX + cw, s.mY + ch + mh, mw, ch));
        }
    }
    {
        // The same for the left and right edges, with the clip narrowed in height instead.
        Graphics edges(*this);
        edges.mClipRect =
            Rect::Intersect(TX(double(left)), TY(double(innerY)), d.mWidth, int64_t(d.mHeight) - 2 * ch, mClipRect);
        for (int64_t j = firstRow; j < endRow; ++j) {
            const int32_t ty = at(innerY + j * mh);
            edges.DrawImage(image, at(left), ty, Rect(s.mX, s.mY + ch, cw, mh));
            edges.DrawImage(image, at(right), ty, Rect(s.mX + cw + mw, s.mY + ch, cw, mh));
        }
    }
    {
        Graphics centre(*this);
        // The centre is cut on all four sides, so its tiles stay off the edges already drawn.
        centre.mClipRect = Rect::Intersect(TX(double(innerX)), TY(double(innerY)), int64_t(d.mWidth) - 2 * cw,
                                           int64_t(d.mHeight) - 2 * ch, centre.mClipRect);
        for (int64_t j = firstRow; j < endRow; ++j)
            for (int64_t i = firstColumn; i < endColumn; ++i)
                centre.DrawImage(image, at(innerX + i * mw), at(innerY + j * mh), Rect(s.mX + cw, s.mY + ch, mw, mh));
    }
    // The copies bound themselves when they drew; binding again makes this context the current one
    // after they are gone.
    Bind();
}

}  // namespace Brio
