// The display-surface image: a memory image whose pixels may also live in a DirectDraw surface.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/graphics/memory_image.h"
#include "platform/ddraw/ddraw_types.h"

namespace platform::ddraw {
class Surface;
}

namespace Brio {

class DDInterface;

// The memory stores stay the authority for the pixels: a surface is made from them on demand, and
// when drawing on the surface has left it the only current copy (mPixelsInSurface), the pixels are
// read back before the surface goes or the memory is read. So nothing is lost when a surface is
// released, re-created or purged.
class DDImage : public MemoryImage {
public:
    using SurfacePtr = std::shared_ptr<platform::ddraw::Surface>;

    // Registers with the display, whose application the memory image binds to.
    explicit DDImage(DDInterface* display);
    // On the application's display.
    DDImage();
    ~DDImage() override;

    DDInterface* mDDInterface = nullptr;
    SurfacePtr mSurface;
    // The surface was handed in (SetSurface): it belongs to the display, which draws through it.
    bool mSurfaceSupplied = false;
    // The surface is meant to be written by DirectDraw itself: the table fills, lines, blits and the
    // rotated blit leave it alone.
    bool mVideoOnly = false;
    // A generated surface goes to video memory.
    bool mVideoMemory = false;
    // Purging keeps the pixels ready in a surface (2D display).
    bool mSurfaceWanted = false;
    // Every drawing operation takes the memory route.
    bool mDrawToBits = false;
    // The surface carries the transparent pixels as its source colour key.
    bool mColorKeyed = false;
    // The surface holds pixels newer than any memory store.
    bool mPixelsInSurface = false;
    int32_t mLockCount = 0;
    // Filled by the surface lock: pitch, first pixel, bit count and masks.
    platform::ddraw::SurfaceDesc mLockDesc;

    // Drawing slots: on the screen image of a 3D display they go to the Direct3D interface; else to
    // the memory image or to the surface, as the image's alpha and the display decide.
    bool PolyFill(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                  int32_t tx, int32_t ty, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int32_t drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) override;
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) override;
    void FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t drawMode,
                               const uint8_t* coverage, int32_t coverX, int32_t coverY, int32_t coverWidth,
                               int32_t coverHeight) override;
    void Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) override;
    void BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int32_t drawMode) override;
    void BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int32_t drawMode, double angle, float centerX, float centerY) override;
    void BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                      int32_t drawMode, bool fast) override;
    void BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                   int32_t drawMode, const Rect& srcRect, bool smooth) override;
    void BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                         const Color& color, int32_t drawMode, float tx, float ty, bool smooth) override;
    void BltTrianglesTex3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                           const Color& color, int32_t drawMode, float tx, float ty, bool smooth) override;
    void BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                   int32_t drawMode) override;
    void BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                            int32_t drawMode, bool fast) override;
    // A new size with no pixels; the alpha flags and mPurgeAllowed stay.
    void Create(int32_t width, int32_t height) override;

    void PurgeBits() override;
    void DeleteExtraData() override;
    // After a change of the memory pixels: a generated surface goes; a supplied one is rewritten.
    void MarkBitsChanged() override;
    // Only while there is no surface.
    void UpdateAlphaFlags() override;
    void DeleteDisplayFormatTables() override;
    // The pixels, read back from the surface when it holds the only current copy.
    uint32_t* GetBits() override;
    bool Palletize() override;

    virtual void SetVideoMemory(bool flag);
    // Makes the surface from the memory pixels; false for an image with partially transparent
    // pixels, or when the display cannot make it. True at once when there is one.
    virtual bool GenerateDDSurface();
    // Nested: only the first lock locks the surface (making it first when needed). False on the
    // screen image of a 3D display, or when the surface cannot be had or locked.
    virtual bool LockSurface();
    virtual bool UnlockSurface();
    // Binds the image to a surface of the display; the image takes its size.
    virtual void SetSurface(SurfacePtr surface);

    // The surface, made when missing; null when it cannot be.
    platform::ddraw::Surface* GetDDSurface();
    // Releases the surface, its pixels read into memory first when they live only there.
    void DeleteDDSurface();
    // After drawing on the surface: the memory copies are out of date and go.
    void DiscardMemoryBits();

    // The surface routines of the 2D path. Each locks the surface, draws, unlocks and answers
    // whether it drew. Rectangles and lines are clipped by the caller (and held to the surface).
    bool SurfaceFillRect(const Rect& rect, const Color& color);
    bool SurfaceFillRectAdditive(const Rect& rect, const Color& color);
    bool SurfaceDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    bool SurfaceDrawLineAdditive(double x1, double y1, double x2, double y2, const Color& color);
    bool SurfaceDrawLineAA(double x1, double y1, double x2, double y2, const Color& color);
    bool SurfaceBlt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);
    bool SurfaceBltAdditive(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);
    bool SurfaceBltMultiply(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);
    bool SurfaceBltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);
    bool SurfaceBltMirrorAdditive(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);
    bool SurfaceBltMirrorMultiply(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color);

    // The image is the screen image of a display running in 3D mode.
    bool Is3DScreen() const;
    // The display runs in 3D mode.
    bool DisplayIs3D() const;

private:
    // No surface can serve this image now: no display that makes surfaces, a 3D display, drawing
    // kept in memory, or partially transparent pixels.
    bool SurfaceUnavailable() const;
    // The memory route of fills, blits and the rotated blit: also transparent pixels without a key.
    bool UseMemoryRoute() const;
    bool HasMemoryPixels() const;
    // Memory pixels into a locked surface; with keyed, transparent pixels become a colour key.
    bool WriteBitsToSurface(bool keyed);
    // The surface's pixels into a new pixel array; false when it cannot be read.
    bool ReadSurfaceIntoBits();
    void ReleaseSurface();
    void Register();
    bool SurfaceBlit(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode,
                     bool mirror);
    bool SurfaceLine(double x1, double y1, double x2, double y2, const Color& color, bool additive);
    bool StretchKernel(MemoryImage& source, const Rect& clipped, const FRect& area, const Color& color,
                       int32_t drawMode, bool mirror);
    // Textured triangles of the 3D screen image, handed to the Direct3D interface.
    void Triangles3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                     float tx, float ty, bool smooth, bool scene);
};

}  // namespace Brio
