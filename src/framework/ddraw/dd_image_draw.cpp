// The display-surface image's route choice: the Direct3D interface, the memory image or the surface.
#include "framework/ddraw/dd_image.h"

#include <algorithm>
#include <cmath>

#include "framework/d3d/d3d_image.h"
#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/raster_polygon_image.h"
#include "framework/raster/raster_types.h"
#include "platform/ddraw/surface.h"

namespace Brio {

namespace {

// The source rectangle moved into the image that holds the pixels.
Image* ResolveView(Image* src, Rect& rect) {
    // PixelOwner gets the rectangle by pointer and shifts the caller's copy in place, so rect must
    // not be read as view coordinates afterwards. A null src gives a null owner, which the callers
    // take as nothing to draw.
    Image* owner = src ? src->PixelOwner(&rect) : nullptr;
    // The mark goes on the image that owns the pixels, not on the view that was passed in.
    if (owner) owner->mUsedAsSource = true;
    return owner;
}

}  // namespace

// The result tells the caller whether the polygon was taken over. False means nothing was drawn
// and the fill has to be done another way; on a 3D screen the answer is true even when there is no
// Direct3D interface to draw with.
bool DDImage::PolyFill(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                       int32_t tx, int32_t ty, bool convex) {
    if (!Is3DScreen()) return false;
    if (D3DInterface* d3d = mDDInterface->mD3D)
        d3d->FillPolygon(points, count, &clip, color, drawMode, tx, ty, mGraphics);
    return true;
}

// Tries the routes in a fixed order: Direct3D on a 3D screen, then the memory image, then the
// surface. The first two get the rectangle uncut; the surface fills get it already clipped to this
// image.
void DDImage::FillRect(const Rect& rect, const Color& color, int32_t drawMode) {
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D) d3d->FillRect(rect, color, drawMode, mGraphics);
        return;
    }
    UpdateAlphaFlags();
    if (UseMemoryRoute()) {
        MemoryImage::FillRect(rect, color, drawMode);
        return;
    }
    const Rect r = draw::ClipToImage(rect, *this);
    bool drawn = false;
    // Modes other than 0 and 1 have no surface fill, so drawn stays false and the memory bits are
    // kept.
    if (drawMode == 0) drawn = SurfaceFillRect(r, color);
    else if (drawMode == 1) drawn = SurfaceFillRectAdditive(r, color);
    // A surface write leaves any copy of the pixels in memory out of date, so the copy is dropped,
    // but not when nothing was drawn.
    if (drawn) DiscardMemoryBits();
}

// On the surface route, horizontal and vertical lines become rectangles one pixel thick and go
// through FillRect; slanted lines use the surface line routines.
void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D) d3d->DrawLine(x1, y1, x2, y2, color, drawMode, mGraphics);
        return;
    }
    // Lines have no colour-key exception: any transparency keeps them in memory.
    UpdateAlphaFlags();
    if (SurfaceUnavailable() || mHasTrans) {
        MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // Both end points are covered, whichever comes first. From x 10 to x 3 at y 5, the left edge
    // is 3, the width 10 - 3 + 1 = 8 and the height trunc(0 + 1.0) = 1. A line whose two ends
    // coincide also lands here and fills one pixel.
    if (y1 == y2) {
        const int32_t x = TruncateToInt32(std::min(x1, x2));
        FillRect(
            Rect(x, TruncateToInt32(y1), TruncateToInt32(std::max(x1, x2)) - x + 1, TruncateToInt32(y2 - y1 + 1.0)),
            color, drawMode);
        // FillRect discards the memory bits itself after a surface write, so nothing is left to do
        // here.
        return;
    }
    // The same with the axes exchanged: y 2 to y 6 gives a height of 6 - 2 + 1 = 5 and a width of
    // 1.
    if (x1 == x2) {
        const int32_t y = TruncateToInt32(std::min(y1, y2));
        FillRect(
            Rect(TruncateToInt32(x1), y, TruncateToInt32(x2 - x1 + 1.0), TruncateToInt32(std::max(y1, y2)) - y + 1),
            color, drawMode);
        return;
    }
    bool drawn = false;
    if (drawMode == 0) drawn = SurfaceDrawLine(x1, y1, x2, y2, color);
    else if (drawMode == 1) drawn = SurfaceDrawLineAdditive(x1, y1, x2, y2, color);
    if (drawn) DiscardMemoryBits();
}

// The Direct3D and memory routes make the same calls as DrawLine, so the two methods differ just
// on the surface route.
void DDImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D) d3d->DrawLine(x1, y1, x2, y2, color, drawMode, mGraphics);
        return;
    }
    UpdateAlphaFlags();
    if (SurfaceUnavailable() || mHasTrans) {
        MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // A line along an axis has no slanted edge to smooth, so the plain line serves.
    if (y1 == y2 || x1 == x2) {
        DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // Only the normal mode has a smooth surface line.
    if (drawMode == 0 && SurfaceDrawLineAA(x1, y1, x2, y2, color)) DiscardMemoryBits();
}

// Copies without scaling. The destination is cut to this image before the route is chosen, so all
// three routes receive the same cut position and source rectangle.
void DDImage::Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    Rect rect = srcRect;
    Image* source = ResolveView(src, rect);
    if (!source) return;
    const Rect area = Rect::Intersect(x, y, rect.mWidth, rect.mHeight, Rect(0, 0, mWidth, mHeight));
    if (area.mWidth <= 0 || area.mHeight <= 0) return;
    // What was cut from the left and top of the destination is skipped in the source too. With x =
    // -3 and a 10 by 10 source at 0,0, area starts at 0 with width 7 and the source becomes 3,0
    // with size 7 by 10.
    rect = Rect(rect.mX + (area.mX - x), rect.mY + (area.mY - y), area.mWidth, area.mHeight);
    UpdateAlphaFlags();
    if (Is3DScreen()) {
        D3DInterface* d3d = mDDInterface->mD3D;
        auto* surfaceSource = dynamic_cast<DDImage*>(source);
        // On a 3D screen a direct surface copy stands in for Direct3D only for a plain copy: the
        // source already has a surface, no transform is active, the mode is 0, the colour is white
        // and the source has no alpha. GetDDSurface is tested last, so it is not called unless all
        // the rest holds.
        if (surfaceSource && surfaceSource->mSurface && d3d && !d3d->HasTransform() && drawMode == 0 &&
            color == Color::White && !surfaceSource->mHasAlpha && GetDDSurface()) {
            // A failed surface copy falls through to the Direct3D draw below.
            if (SurfaceBlt(source, area.mX, area.mY, rect, color)) return;
        }
        if (d3d) d3d->DrawImage(source, float(area.mX), float(area.mY), rect, color, drawMode, mGraphics, false);
        return;
    }
    if (UseMemoryRoute()) {
        MemoryImage::Blt(source, area.mX, area.mY, rect, color, drawMode);
        return;
    }
    bool drawn = false;
    if (drawMode == 0) drawn = SurfaceBlt(source, area.mX, area.mY, rect, color);
    else if (drawMode == 1) drawn = SurfaceBltAdditive(source, area.mX, area.mY, rect, color);
    else if (drawMode == 2) drawn = SurfaceBltMultiply(source, area.mX, area.mY, rect, color);
    if (drawn) DiscardMemoryBits();
}

// Unlike Blt, this method does not cut the rectangle; the position and source rectangle reach each
// route as they came, apart from the move into the owner's coordinates.
void DDImage::BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    Rect rect = srcRect;
    Image* source = ResolveView(src, rect);
    if (!source) return;
    UpdateAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D)
            d3d->DrawImageMirrored(source, float(x), float(y), rect, color, drawMode, mGraphics, false);
        return;
    }
    // Like Blt, an image that cannot take a surface draws in memory rather than not at all.
    if (UseMemoryRoute()) {
        MemoryImage::BltMirror(source, x, y, rect, color, drawMode);
        return;
    }
    // The surface blit holds the rectangle to this image.
    bool drawn = false;
    if (drawMode == 0) drawn = SurfaceBltMirror(source, x, y, rect, color);
    else if (drawMode == 1) drawn = SurfaceBltMirrorAdditive(source, x, y, rect, color);
    else if (drawMode == 2) drawn = SurfaceBltMirrorMultiply(source, x, y, rect, color);
    if (drawn) DiscardMemoryBits();
}

void DDImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                   int32_t drawMode) {
    // src and srcRect are handed on unresolved because BltRotated does its own PixelOwner step;
    // resolving here as well would hand it a rectangle that had already been moved.
    if (!Is3DScreen()) {
        // The rotated kernel's filtered sampling places the image between pixels.
        BltRotated(src, x, y, srcRect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
        return;
    }
    Rect rect = srcRect;
    Image* source = ResolveView(src, rect);
    D3DInterface* d3d = mDDInterface->mD3D;
    if (!source || !d3d) return;
    const FRect dest(x, y, rect.mWidth, rect.mHeight);
    const FRect cut = dest.Intersection(FRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
    // An intersection cannot be larger than dest, so equal sizes mean the image lies wholly inside
    // the clip and needs no cutting. With x = 10.5, width 20 and a clip ending at 25, the cut is
    // 14.5 wide and the clipping draw is used; an empty cut draws nothing.
    if (cut.mWidth == dest.mWidth && cut.mHeight == dest.mHeight)
        d3d->DrawImage(source, x, y, rect, color, drawMode, mGraphics, true);
    else if (cut.mWidth != 0 && cut.mHeight != 0)
        d3d->DrawImageTranslated(source, x, y, rect, &clip, color, drawMode, mGraphics);
}

// The Direct3D and memory routes take src and srcRect unresolved. The surface route resolves them
// and rasterises straight into the locked surface memory.
void DDImage::BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                        int32_t drawMode, const Rect& srcRect, bool smooth) {
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D)
            d3d->DrawTexturedQuad(src, &clip, color, drawMode, srcRect, matrix, smooth, mGraphics, x, y, true);
        return;
    }
    UpdateAlphaFlags();
    // Where no surface can be had the memory image draws, rather than nothing.
    if (SurfaceUnavailable()) {
        MemoryImage::BltMatrix(src, x, y, matrix, clip, color, drawMode, srcRect, smooth);
        return;
    }
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    // The source is tested first so that no lock is taken without one. From here on no path may
    // return before UnlockSurface.
    if (!source || !LockSurface()) return;
    surface::Target t;
    bool drawn = false;
    if (surface::MakeTarget(mLockDesc, t) && drawMode == 0) {
        // The rasteriser writes 8-8-8, 5-6-5 and 5-5-5 pixels; a 16-bit surface of other masks is left alone.
        const int32_t format = t.bits == 32 ? RASTER_FORMAT_888
                               : t.Is565()  ? RASTER_FORMAT_565
                               : t.Is555()  ? RASTER_FORMAT_555
                                            : 0;
        if (format) {
            // The rasteriser writes through a raw pointer, so its bounds are held both to this
            // image and to the extent of the locked surface.
            const Rect bounds = draw::ClipToImage(clip, *this).Intersection(t.Bounds());
            RasterImageMatrix(source, rect, x, y, matrix, color, drawMode, bounds, t.memory, uint32_t(t.pitch), format,
                              smooth);
            drawn = true;
        }
    }
    UnlockSurface();
    if (drawn) DiscardMemoryBits();
}

// Away from a 3D screen, textured triangles go to the memory image whatever the state of the
// surface; there is no surface rasteriser for them here.
void DDImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                              const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    if (Is3DScreen()) {
        Triangles3D(texture, vertices, triCount, color, drawMode, tx, ty, smooth, false);
        return;
    }
    MemoryImage::BltTrianglesTex(texture, vertices, triCount, clip, color, drawMode, tx, ty, smooth);
}

// Draws nothing unless this is a 3D screen; there is no fallback in memory.
void DDImage::BltTrianglesTex3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                                const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    if (Is3DScreen()) Triangles3D(texture, vertices, triCount, color, drawMode, tx, ty, smooth, true);
}

// Shared by the two triangle methods; scene picks which of the two Direct3D calls receives the
// vertices.
void DDImage::Triangles3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Color& color,
                          int32_t drawMode, float tx, float ty, bool smooth, bool scene) {
    D3DInterface* d3d = mDDInterface->mD3D;
    if (!d3d || !texture) return;
    // Views are drawn from their parent's textures, with their place in it as fractions; the
    // context's mask likewise.
    float sub[4], mask[4] = {0, 0, 1, 1};
    // SubImageFractions fills sub and returns the image to draw from, so owner and sub have to be
    // passed on together. Without an auxiliary texture, mask keeps 0, 0, 1, 1, the whole texture.
    Image* owner = SubImageFractions(texture, sub);
    owner->mUsedAsSource = true;
    if (mGraphics && mGraphics->mAuxTexture) mGraphics->mAuxTexture = SubImageFractions(mGraphics->mAuxTexture, mask);
    if (scene)
        d3d->DrawTrianglesTextured3D(vertices, triCount, color, drawMode, owner, mGraphics, tx, ty, smooth, sub, mask);
    else d3d->DrawTrianglesTextured(vertices, triCount, color, drawMode, owner, mGraphics, tx, ty, smooth, sub, mask);
}

}  // namespace Brio
