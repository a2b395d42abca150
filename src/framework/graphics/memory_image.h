// The in-memory image: pixel array, packed copy, palette form, derived tables, software drawing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "framework/graphics/image.h"

namespace Brio {

class ImageHost;
class NativeDisplay;
class RowPlan;
class TextureData;

// Pixels are words 0xAARRGGBB, rows top to bottom, pitch width x 4 bytes, followed by one
// guard word. They live in up to four stores (pixel array, packed copy, palette form, texture);
// every change of the pixels drops the packed copy and the derived tables.
class MemoryImage : public Image {
public:
    static constexpr uint32_t kGuardWord = 0x4BEEFADE;

    // Binds to the process's image host (the application), if any.
    MemoryImage();
    explicit MemoryImage(ImageHost* app);
    // Takes the pixels and settings of other; starts without a packed copy or texture.
    MemoryImage(const MemoryImage& other);
    ~MemoryImage() override;

    // Frees the packed copy, which the C allocator holds so it can shrink in place.
    struct FreeDeleter {
        void operator()(uint8_t* p) const { std::free(p); }
    };

    // Guards packing and unpacking of the pixel array; copies read a source's stores under it.
    mutable std::mutex mLock;
    // width x height words plus the guard word; null while the pixels are held elsewhere.
    std::unique_ptr<uint32_t[]> mBits;
    // Packed copy of the pixel array (LZ4).
    std::unique_ptr<uint8_t, FreeDeleter> mPackedBits;
    int32_t mBitsChangedCount = 0;
    uint32_t mPackedSize = 0;
    // The display's texture record; only the display creates and deletes it.
    TextureData* mTextureData = nullptr;
    // Kept for the display, which reads and sets it; nothing in software drawing looks at it.
    uint32_t mTextureFlags = 8;
    // Palette form: 256 colour words and one index byte per pixel.
    std::unique_ptr<uint32_t[]> mColorTable;
    std::unique_ptr<uint8_t[]> mColorIndices;
    // The alpha flags were set by hand and are no longer recomputed.
    bool mForcedMode = false;
    // Some pixel has alpha 0.
    bool mHasTrans = false;
    // Some pixel has an alpha strictly between 0 and 255.
    bool mHasAlpha = false;
    // Kept for the display's texture management, which alone reads it.
    bool mVolatile = false;
    bool mPurgeAllowed = true;
    bool mWantPalette = false;
    // Premultiplied colours in the display's format with the alpha on top: 256 entries for a
    // palletized image, else one per pixel.
    std::unique_ptr<uint32_t[]> mNativeAlphaData;
    // The display format the native table was made for (bit count and masks), so a table made for
    // another display is made again.
    uint32_t mNativeFormat[4] = {};
    // Run-length tables, one byte per pixel: pixels left in the run of equal class, capped at 255.
    std::unique_ptr<uint8_t[]> mRLAlphaData;
    std::unique_ptr<uint8_t[]> mRLAdditiveData;
    // The rows' drawing plan, made from mRLAlphaData on the first blit; dropped with it.
    std::unique_ptr<RowPlan> mRowPlan;
    bool mBitsChanged = false;
    ImageHost* mApp = nullptr;

    // Image slots overridden here.
    void do_lock(Lock& lock, const Rect& rect, LockMode mode) override;
    void do_unlock(Lock& lock) override;
    Color do_get_pixel(int32_t x, int32_t y) override;
    void FillRect(const Rect& rect, const Color& color, int32_t drawMode) override;
    void ClearRect(const Rect& rect) override;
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
    void BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                   int32_t drawMode) override;
    // Blt of each placement in turn, with the source, the pixels and the blend worked out once.
    void BltMany(Image* src, const ImagePlacement* placements, size_t count, const Color& color, int32_t drawMode);
    // Nearest-neighbour stretch read from the source's right end; modes 0 and 1.
    void BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                            int32_t drawMode, bool fast) override;
    // Drops every stored form of the old pixels; the next GetBits allocates a cleared array.
    void Create(int32_t width, int32_t height) override;

    // Slots added by the memory image.
    virtual uint32_t* GetNativeAlphaData(NativeDisplay* display);
    virtual uint8_t* GetRLAlphaData();
    virtual uint8_t* GetRLAdditiveData(NativeDisplay* display);
    // The row plan of the current runs table (GetRLAlphaData), made when there is none.
    const RowPlan& GetRowPlan();
    // Packs the pixel array away (kept when packing does not make it smaller).
    virtual void PurgeBits();
    virtual void DeleteSoftwareTables();
    virtual void DeleteTextureData();
    virtual void DeleteExtraData();
    virtual void ReapplyPalette();
    virtual void MarkBitsChanged();
    virtual void UpdateAlphaFlags();
    virtual void DeleteDisplayFormatTables();
    virtual void Clear();
    // Copies width x height words in; does nothing when pixels is the image's own array.
    virtual void SetBits(const uint32_t* pixels, int32_t width, int32_t height, bool updateFlags);
    // The pixel array, never null: unpacked, rebuilt from the palette, read back from the
    // texture, or cleared.
    virtual uint32_t* GetBits();
    virtual void ForceAlphaFlags(bool hasTrans, bool hasAlpha);
    virtual void SetVolatile(bool flag);
    // Turns the pixels into a colour table and indices when there are at most 256 colours.
    virtual bool Palletize();

    // Copies the cel grid and animation record of source.
    void CopyAnimLayout(const Image& source);

    // Number of pixels; the array holds one more word for the guard.
    size_t PixelCount() const { return size_t(mWidth > 0 ? mWidth : 0) * size_t(mHeight > 0 ? mHeight : 0); }

private:
    // Registers with the host; every store starts empty.
    void InitData();
    // A pixel array of the current size with its guard word; throws std::bad_alloc when the size
    // cannot be represented.
    std::unique_ptr<uint32_t[]> AllocateBits() const;
    // Writes the pixels into out (PixelCount() words) from whichever store holds them when there is
    // no pixel array: the packed copy, the palette form or the texture; cleared when none can.
    void RebuildPixels(uint32_t* out) const;
    void FreePalette();
    void FreeDerivedTables();
    void FreePacked();
};

// Gives back this thread's buffer of the pixels kept under triangles drawn with a second texture
// (a darkened scene's), which keeps the size of the largest run drawn until then; returns the
// pixels it held.
size_t ReleaseKeptPixels();

}  // namespace Brio
