// The Direct3D image's drawing operations: each hands its work to the Direct3D interface.
#include "framework/d3d/d3d_image.h"

#include "framework/d3d/d3d_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"

namespace Brio {

// Draws into an image by passing each operation to a Direct3D interface, along with the graphics
// context in mGraphics. Drawing methods first ask Ready() for an interface that has a device, and
// do nothing without one. Those with a source image then turn a view into the image that owns its
// pixels: PixelOwner rewrites the source rectangle to match, while the triangle methods use
// SubImageFractions because their texture coordinates are relative. Blt cuts to the image's bounds
// here; other methods hand their rectangles on.
D3DImage::D3DImage(ImageHost* app, D3DInterface* d3d) : MemoryImage(app ? app : ImageHost::GetProcessHost()) {
    // An interface passed in wins over the host's. Without a host either, mD3D stays null and
    // nothing is drawn.
    mD3D = d3d ? d3d : (mApp ? mApp->GetD3DInterface() : nullptr);
}

D3DImage::~D3DImage() = default;

// Replaces even an interface given to the constructor. mD3D is a stored pointer, so it does not
// follow a change in the host until this is called.
void D3DImage::RebindInterface() { mD3D = mApp ? mApp->GetD3DInterface() : nullptr; }

// The device is checked at every draw, so drawing stops and resumes with it.
D3DInterface* D3DImage::Ready() const { return mD3D && mD3D->GetDevice() ? mD3D : nullptr; }

// A 64x32 view at (64, 0) in a 256x128 parent gives 0.25, 0, 0.25, 0.25. A null image comes back
// as null with the whole range.
Image* SubImageFractions(Image* image, float out[4]) {
    out[0] = out[1] = 0;
    out[2] = out[3] = 1;
    if (!image || !image->mParent) return image;
    Rect at(0, 0, image->mWidth, image->mHeight);
    Image* owner = image->PixelOwner(&at);
    // An owner without size keeps the whole range, which avoids dividing by zero.
    if (owner->mWidth <= 0 || owner->mHeight <= 0) return owner;
    out[0] = float(at.mX) / float(owner->mWidth);
    out[1] = float(at.mY) / float(owner->mHeight);
    out[2] = float(at.mWidth) / float(owner->mWidth);
    out[3] = float(at.mHeight) / float(owner->mHeight);
    return owner;
}

// The convex flag is ignored. False tells the caller that nothing was drawn.
bool D3DImage::PolyFill(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                        int32_t tx, int32_t ty, bool) {
    D3DInterface* d3d = Ready();
    if (!d3d) return false;
    d3d->FillPolygon(points, count, &clip, color, drawMode, tx, ty, mGraphics);
    return true;
}

void D3DImage::FillRect(const Rect& rect, const Color& color, int32_t drawMode) {
    if (D3DInterface* d3d = Ready()) d3d->FillRect(rect, color, drawMode, mGraphics);
}

void D3DImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (D3DInterface* d3d = Ready()) d3d->DrawLine(x1, y1, x2, y2, color, drawMode, mGraphics);
}

// Makes the same interface call as DrawLine, so both draw alike here.
void D3DImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (D3DInterface* d3d = Ready()) d3d->DrawLine(x1, y1, x2, y2, color, drawMode, mGraphics);
}

void D3DImage::Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    // Done before the cut, so that the offsets added to s below are in the owner's coordinates.
    Image* owner = src->PixelOwner(&s);
    const Rect cut = Rect::Intersect(x, y, s.mWidth, s.mHeight, Rect(0, 0, mWidth, mHeight));
    if (cut.mWidth <= 0 || cut.mHeight <= 0) return;
    // What is cut off on the left or top is skipped in the source too. At x = -10, a source
    // starting at 100 and 50 wide becomes 110 and 40 wide, drawn at 0.
    s.mX += cut.mX - x;
    s.mY += cut.mY - y;
    s.mWidth = cut.mWidth;
    s.mHeight = cut.mHeight;
    d3d->DrawImage(owner, float(cut.mX), float(cut.mY), s, color, drawMode, mGraphics, false);
}

void D3DImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int32_t drawMode) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    const FRect dest(x, y, s.mWidth, s.mHeight);
    const FRect cut = FRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight).Intersection(dest);
    // An unchanged size means the clip cuts nothing, so the plain draw will do. A partly covered
    // image goes with its full rectangle and the clip, leaving the cutting to the interface; one
    // wholly outside is dropped.
    if (cut.mWidth == dest.mWidth && cut.mHeight == dest.mHeight)
        d3d->DrawImage(owner, x, y, s, color, drawMode, mGraphics, true);
    else if (cut.mWidth != 0 && cut.mHeight != 0)
        d3d->DrawImageTranslated(owner, x, y, s, &clip, color, drawMode, mGraphics);
}

// Position, angle, centre and clip pass through unchanged; only the source rectangle is adapted to
// the owner.
void D3DImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                          int32_t drawMode, double angle, float centerX, float centerY) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    d3d->DrawImageRotated(owner, x, y, clip, color, drawMode, angle, centerX, centerY, s, mGraphics);
}

void D3DImage::BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                            int32_t drawMode, bool fast) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    Rect dest = destRect;
    // Noted before the width is made positive, as the sign is lost below. A destination at x = 100
    // with width -40 becomes x = 60, width 40, mirrored.
    const bool mirror = dest.mWidth < 0;
    if (dest.mWidth < 0) {
        dest.mX += dest.mWidth;
        dest.mWidth = -dest.mWidth;
    }
    // A negative height only moves the rectangle; no vertical flip is passed on.
    if (dest.mHeight < 0) {
        dest.mY += dest.mHeight;
        dest.mHeight = -dest.mHeight;
    }
    d3d->DrawImageStretched(owner, dest, s, clip, color, drawMode, fast || mirror, mGraphics, mirror);
}

void D3DImage::BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                         int32_t drawMode, const Rect& srcRect, bool smooth) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    d3d->DrawTexturedQuad(owner, &clip, color, drawMode, s, matrix, smooth, mGraphics, x, y, true);
}

// Shared by both triangle methods; scene picks the interface call. The vertices go on untouched,
// and sub and mask tell the interface which part of each owner the coordinates refer to.
void D3DImage::Triangles(Image* texture, const TriVertex* vertices, int32_t triCount, const Color& color,
                         int32_t drawMode, float tx, float ty, bool smooth, bool scene) {
    D3DInterface* d3d = Ready();
    if (!d3d || !texture) return;
    // The mask range is preset to the whole texture because it is filled in only when the context
    // has a mask.
    float sub[4], mask[4] = {0, 0, 1, 1};
    Image* owner = SubImageFractions(texture, sub);
    // The mark goes on the owner, since that is the texture handed to the interface.
    owner->mUsedAsSource = true;
    // The context's mask is replaced by its parent as well, with its own fractions.
    if (mGraphics && mGraphics->mAuxTexture) mGraphics->mAuxTexture = SubImageFractions(mGraphics->mAuxTexture, mask);
    if (scene)
        d3d->DrawTrianglesTextured3D(vertices, triCount, color, drawMode, owner, mGraphics, tx, ty, smooth, sub, mask);
    else d3d->DrawTrianglesTextured(vertices, triCount, color, drawMode, owner, mGraphics, tx, ty, smooth, sub, mask);
}

// The clip rectangle is not used by this method or the 3D one below.
void D3DImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect&,
                               const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    Triangles(texture, vertices, triCount, color, drawMode, tx, ty, smooth, false);
}

void D3DImage::BltTrianglesTex3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect&,
                                 const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    Triangles(texture, vertices, triCount, color, drawMode, tx, ty, smooth, true);
}

// Unlike Blt, makes no cut to the image's bounds; the whole source rectangle is passed on.
void D3DImage::BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    d3d->DrawImageMirrored(owner, float(x), float(y), s, color, drawMode, mGraphics, false);
}

// Always mirrors and leaves the caller's fast flag as it is. The destination is passed on without
// the sign handling of BltStretched.
void D3DImage::BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                  const Color& color, int32_t drawMode, bool fast) {
    D3DInterface* d3d = Ready();
    if (!d3d || !src) return;
    Rect s = srcRect;
    Image* owner = src->PixelOwner(&s);
    d3d->DrawImageStretched(owner, destRect, s, clip, color, drawMode, fast, mGraphics, true);
}

}  // namespace Brio
