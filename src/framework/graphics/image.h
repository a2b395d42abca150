// The image base: size, cel grid, views of a parent, the pixel lock and the drawing slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/cel_animation.h"
#include "framework/graphics/color.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/tri_vertex.h"

namespace Brio {

class Graphics;

// One row segment of a filled shape.
struct Span {
    int32_t y = 0;
    int32_t x = 0;
    int32_t width = 0;
};

// One of a batch of blits from one image (the glyphs of a line of text): the part src of the image
// drawn with its top left at (x, y).
struct ImagePlacement {
    int32_t x = 0;
    int32_t y = 0;
    Rect src;
};

// A plain Image owns no pixels: it is a view of a rectangle of its parent. Derived images hold
// pixels and override the drawing slots they support; every other slot does nothing.
class Image {
public:
    enum LockMode { LOCK_READWRITE = 0, LOCK_READONLY = 1, LOCK_WRITEONLY = 2 };

    // Scoped access to the 32-bit pixels (0xAARRGGBB) of a rectangle of any image, view or not.
    // Pixel (i, j) of the rectangle is the word at byte offset j * mPitch + i * 4 from mPixels.
    class Lock {
    public:
        Lock(Image* image, const Rect& rect, LockMode mode);
        virtual ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        uint32_t* Row(int32_t j) const {
            return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(mPixels) + intptr_t(j) * mPitch);
        }

        Image* mImage = nullptr;
        // In the coordinates of the image that owns the pixels.
        Rect mRect;
        LockMode mMode = LOCK_READWRITE;
        // Null when the image exposed nothing.
        uint32_t* mPixels = nullptr;
        int32_t mPitch = 0;
    };

    Image();
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // Null for an image with pixels of its own; for a view, the image whose pixels it shows.
    Image* mParent = nullptr;
    Rect mParentRect;
    // The view holds a reference on its parent in the host's shared-image table, given back on
    // destruction.
    bool mHoldsSharedParent = false;
    // Set by every blit that reads this image's pixels.
    bool mUsedAsSource = false;
    // Where the image was loaded from, for the resource tables and messages.
    std::string mPath;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mRows = 1;
    int32_t mColumns = 1;
    std::unique_ptr<CelAnimation> mCelAnimation;
    // The drawing context that last drew into this image; not owned.
    Graphics* mGraphics = nullptr;
    // Set by the display for images it draws into as textures; software drawing never reads it.
    bool mIsRenderTarget = false;

    // Makes this image a view of the rectangle of parent.
    void InitSubImage(Image* parent, const Rect& rect);
    // The image that holds this one's pixels: itself when it is no view, else the top of its parent
    // chain. Each view's offset in its parent is added to offset, when given, so a position in this
    // image becomes the same position in the owner.
    Image* PixelOwner(Rect* offset = nullptr);

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    void SetGraphics(Graphics* graphics) { mGraphics = graphics; }
    Graphics* GetGraphics() const { return mGraphics; }
    void SetRenderTarget(bool flag) { mIsRenderTarget = flag; }

    // Hands the lock, its rectangle moved into the coordinates of the image that owns the
    // pixels, to that image's do_lock.
    void LockRect(Lock& lock, const Rect& rect, LockMode mode);
    // One pixel; a view asks its parent at its offset. Outside the image: transparent black.
    Color GetPixel(int32_t x, int32_t y);

    // Drawing slots. Rectangles and positions are in this image's coordinates; the draw mode
    // is 0 normal (alpha blend), 1 additive, 2 multiply where a path supports it.
    virtual bool PolyFill(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                          int32_t tx, int32_t ty, bool convex);
    virtual void do_lock(Lock& lock, const Rect& rect, LockMode mode);
    virtual void do_unlock(Lock& lock);
    virtual Color do_get_pixel(int32_t x, int32_t y);
    // A non-positive width or height is empty.
    virtual void FillRect(const Rect& rect, const Color& color, int32_t drawMode);
    // Outline covering columns x .. x + w and rows y .. y + h, as four FillRect calls.
    virtual void DrawRect(const Rect& rect, const Color& color, int32_t drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode);
    virtual void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode);
    // One FillRect per span.
    virtual void FillSpans(const Span* spans, int32_t count, const Color& color, int32_t drawMode);
    // coverage holds coverWidth x coverHeight bytes whose top-left lies at (coverX, coverY).
    virtual void FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t drawMode,
                                       const uint8_t* coverage, int32_t coverX, int32_t coverY, int32_t coverWidth,
                                       int32_t coverHeight);
    virtual void Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode);
    virtual void BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                      int32_t drawMode);
    // angle in radians; the centre is relative to the source rectangle's top-left corner.
    virtual void BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                            int32_t drawMode, double angle, float centerX, float centerY);
    virtual void BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                              const Color& color, int32_t drawMode, bool fast);
    virtual void BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                           int32_t drawMode, const Rect& srcRect, bool smooth);
    // vertices holds 3 x triCount entries.
    virtual void BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                                 const Color& color, int32_t drawMode, float tx, float ty, bool smooth);
    // The same with vertices in model space, for the 3D path only.
    virtual void BltTrianglesTex3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                                   const Color& color, int32_t drawMode, float tx, float ty, bool smooth);
    virtual void BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode);
    virtual void BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                    const Color& color, int32_t drawMode, bool fast);
    virtual void Create(int32_t width, int32_t height);
    virtual bool is_valid();
    virtual void begin_draw();
    virtual void end_draw();
    virtual void* render_surface();
};

}  // namespace Brio
