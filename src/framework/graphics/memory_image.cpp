// The memory image's pixel stores: creation, copies, the pixel array, locks and alpha flags.
#include "framework/graphics/memory_image.h"

#include <lz4.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "framework/graphics/image_host.h"
#include "framework/graphics/palette_builder.h"
#include "quill/profile/profiler.h"

namespace Brio {

MemoryImage::MemoryImage() : mApp(ImageHost::GetProcessHost()) { InitData(); }

MemoryImage::MemoryImage(ImageHost* app) : mApp(app) { InitData(); }

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other),
      mBitsChangedCount(other.mBitsChangedCount),
      mTextureFlags(other.mTextureFlags),
      mHasTrans(other.mHasTrans),
      mHasAlpha(other.mHasAlpha),
      mVolatile(other.mVolatile),
      mPurgeAllowed(other.mPurgeAllowed),
      mWantPalette(other.mWantPalette),
      mBitsChanged(other.mBitsChanged),
      mApp(other.mApp) {
    MemoryImage& source = const_cast<MemoryImage&>(other);
    // A source without a pixel array or palette form (packed, or held as a texture) is
    // unpacked for the copy and packed again afterwards.
    bool repack = !source.mBits && !source.mColorTable;
    if (repack) source.GetBits();
    size_t n = PixelCount();
    try {
        if (source.mBits) {
            mBits = AllocateBits();
            std::memcpy(mBits, source.mBits, (n + 1) * sizeof(uint32_t));
        }
        if (source.mColorTable) {
            mColorTable = new uint32_t[256];
            std::memcpy(mColorTable, source.mColorTable, 256 * sizeof(uint32_t));
        }
        if (source.mColorIndices) {
            mColorIndices = new uint8_t[n];
            std::memcpy(mColorIndices, source.mColorIndices, n);
        }
        if (source.mNativeAlphaData) {
            size_t entries = source.mColorTable ? 256 : n;
            mNativeAlphaData = new uint32_t[entries];
            std::memcpy(mNativeAlphaData, source.mNativeAlphaData, entries * sizeof(uint32_t));
        }
        if (source.mRLAlphaData) {
            mRLAlphaData = new uint8_t[n];
            std::memcpy(mRLAlphaData, source.mRLAlphaData, n);
        }
        if (source.mRLAdditiveData) {
            mRLAdditiveData = new uint8_t[n];
            std::memcpy(mRLAdditiveData, source.mRLAdditiveData, n);
        }
    } catch (...) {
        FreePalette();
        FreeDerivedTables();
        delete[] mBits;
        throw;
    }
    if (repack) source.PurgeBits();
    if (mApp) mApp->AddMemoryImage(this);
}

void MemoryImage::InitData() {
    mBits = nullptr;
    mPackedBits = nullptr;
    mPackedSize = 0;
    mBitsChangedCount = 0;
    mTextureData = nullptr;
    mTextureFlags = 8;
    mColorTable = nullptr;
    mColorIndices = nullptr;
    mNativeAlphaData = nullptr;
    mRLAlphaData = nullptr;
    mRLAdditiveData = nullptr;
    mForcedMode = mHasTrans = mHasAlpha = mVolatile = mWantPalette = mBitsChanged = false;
    mPurgeAllowed = true;
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    if (mApp) mApp->RemoveMemoryImage(this);
    delete[] mBits;
    FreeDerivedTables();
    FreePalette();
    std::free(mPackedBits);
}

uint32_t* MemoryImage::AllocateBits() const {
    // One guard word after the pixels; a size that cannot be represented must fail, never wrap.
    constexpr size_t kMaxWords = std::numeric_limits<uint32_t>::max() / sizeof(uint32_t);
    size_t w = size_t(mWidth > 0 ? mWidth : 0);
    size_t h = size_t(mHeight > 0 ? mHeight : 0);
    if (h != 0 && w > (kMaxWords - 1) / h) throw std::bad_alloc();
    size_t n = w * h;
    uint32_t* bits = new uint32_t[n + 1];
    bits[n] = kGuardWord;
    return bits;
}

void MemoryImage::FreePalette() {
    delete[] mColorTable;
    mColorTable = nullptr;
    delete[] mColorIndices;
    mColorIndices = nullptr;
}

void MemoryImage::FreeDerivedTables() {
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    delete[] mRLAlphaData;
    mRLAlphaData = nullptr;
    delete[] mRLAdditiveData;
    mRLAdditiveData = nullptr;
}

void MemoryImage::FreePacked() {
    std::free(mPackedBits);
    mPackedBits = nullptr;
    mPackedSize = 0;
}

void MemoryImage::Create(int32_t width, int32_t height) {
    delete[] mBits;
    mBits = nullptr;
    FreePacked();
    FreePalette();
    mWidth = width;
    mHeight = height;
    mHasTrans = true;
    mHasAlpha = true;
    mPurgeAllowed = false;
    MarkBitsChanged();
}

void MemoryImage::SetBits(const uint32_t* pixels, int32_t width, int32_t height, bool updateFlags) {
    if (pixels == mBits) return;
    FreePalette();
    if (width != mWidth || height != mHeight || !mBits) {
        int32_t oldWidth = mWidth, oldHeight = mHeight;
        mWidth = width;
        mHeight = height;
        uint32_t* bits;
        try {
            bits = AllocateBits();
        } catch (...) {
            mWidth = oldWidth;
            mHeight = oldHeight;
            throw;
        }
        delete[] mBits;
        mBits = bits;
    }
    size_t n = PixelCount();
    if (n) std::memcpy(mBits, pixels, n * sizeof(uint32_t));
    mBits[n] = kGuardWord;
    MarkBitsChanged();
    if (updateFlags) UpdateAlphaFlags();
}

uint32_t* MemoryImage::GetBits() {
    {
        // Another thread may be packing or unpacking: read the stores only under the lock.
        std::lock_guard<std::mutex> guard(mLock);
        if (mBits) return mBits;
        if (mPackedBits) {
            quill::ProfileScope section("MemoryImage::GetBits::qlz_decompressed");
            uint32_t* bits = AllocateBits();
            size_t bytes = PixelCount() * sizeof(uint32_t);
            int got = LZ4_decompress_safe(reinterpret_cast<const char*>(mPackedBits), reinterpret_cast<char*>(bits),
                                          int(mPackedSize), int(bytes));
            // The packed form never leaves memory, so a short result means a damaged copy:
            // hand out cleared pixels rather than stale memory.
            if (got != int(bytes)) std::memset(bits, 0, bytes);
            mBits = bits;
            return mBits;
        }
    }
    uint32_t* bits = AllocateBits();
    size_t n = PixelCount();
    if (mColorTable && mColorIndices) {
        // A palletized image still has its pixels; the palette stays until they change.
        for (size_t i = 0; i < n; ++i) bits[i] = mColorTable[mColorIndices[i]];
    } else if (!(mTextureData && mApp && mApp->ReadTextureBits(*this, bits))) {
        // Pixels held only as a texture are read back; never hand out uninitialised memory.
        std::memset(bits, 0, n * sizeof(uint32_t));
    }
    std::lock_guard<std::mutex> guard(mLock);
    if (mBits) {
        delete[] bits;
        return mBits;
    }
    mBits = bits;
    return mBits;
}

void MemoryImage::do_lock(Lock& lock, const Rect& rect, LockMode) {
    uint32_t* bits = GetBits();
    lock.mRect = rect;
    lock.mPixels = bits + intptr_t(rect.mY) * mWidth + rect.mX;
    lock.mPitch = mWidth * int32_t(sizeof(uint32_t));
}

void MemoryImage::do_unlock(Lock& lock) {
    if (lock.mMode == LOCK_READONLY) return;
    MarkBitsChanged();
    UpdateAlphaFlags();
}

Color MemoryImage::do_get_pixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color(0, 0, 0, 0);
    if (mTextureData) {
        uint32_t pixel = 0;
        if (mApp && mApp->ReadTexturePixel(*this, x, y, pixel)) return Color(pixel);
        if (!mBits && !mPackedBits) return Color(0, 0, 0, 0);
    }
    size_t at = size_t(y) * size_t(mWidth) + size_t(x);
    // A palletized image has no pixel array; its pixels are still there to be read.
    if (!mBits && !mPackedBits && mColorTable && mColorIndices) return Color(mColorTable[mColorIndices[at]]);
    return Color(GetBits()[at]);
}

void MemoryImage::MarkBitsChanged() {
    if (mBits && mPackedBits) FreePacked();
    // A palette form beside the pixel array would describe the old pixels.
    if (mBits && mColorTable) FreePalette();
    ++mBitsChangedCount;
    mBitsChanged = true;
    FreeDerivedTables();
}

void MemoryImage::UpdateAlphaFlags() {
    if (!mBitsChanged || mForcedMode) return;
    mHasAlpha = false;
    auto scan = [this](const uint32_t* words, size_t n) {
        mHasTrans = false;
        for (size_t i = 0; i < n; ++i) {
            uint32_t alpha = words[i] >> 24;
            if (alpha == 0) mHasTrans = true;
            else if (alpha != 255) mHasAlpha = true;
            if (mHasTrans && mHasAlpha) break;
        }
    };
    if (mBits) scan(mBits, PixelCount());
    else if (mColorTable) scan(mColorTable, 256);
    else mHasTrans = true;
    mBitsChanged = false;
}

void MemoryImage::ForceAlphaFlags(bool hasTrans, bool hasAlpha) {
    mForcedMode = true;
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool flag) { mVolatile = flag; }

void MemoryImage::Clear() {
    uint32_t* bits = GetBits();
    std::memset(bits, 0, PixelCount() * sizeof(uint32_t));
    MarkBitsChanged();
}

bool MemoryImage::Palletize() {
    UpdateAlphaFlags();
    if (mColorTable) return true;
    uint32_t* bits = GetBits();
    size_t n = PixelCount();
    uint8_t* indices = new uint8_t[n ? n : 1];
    uint32_t* table;
    try {
        table = new uint32_t[256]();
    } catch (...) {
        delete[] indices;
        throw;
    }
    if (!BuildPalette(bits, mWidth, mHeight, indices, table)) {
        delete[] indices;
        delete[] table;
        mWantPalette = false;
        return false;
    }
    delete[] mBits;
    mBits = nullptr;
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    mColorTable = table;
    mColorIndices = indices;
    mWantPalette = true;
    return true;
}

void MemoryImage::ReapplyPalette() {
    if (mWantPalette) Palletize();
}

void MemoryImage::CopyAnimLayout(const Image& source) {
    mRows = source.mRows;
    mColumns = source.mColumns;
    if (source.mCelAnimation) mCelAnimation = std::make_unique<CelAnimation>(*source.mCelAnimation);
    else mCelAnimation.reset();
}

}  // namespace Brio
