// The memory image's pixel stores: creation, copies, the pixel array, locks and alpha flags.
#include "framework/graphics/memory_image.h"

#include <lz4.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "framework/graphics/memory_image_row_plan.h"
#include "framework/graphics/palette_builder.h"
#include "framework/host/image_host.h"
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
    const size_t n = PixelCount();
    auto copy = [](const auto& from, size_t count) {
        using T = std::remove_reference_t<decltype(from[0])>;
        std::unique_ptr<std::remove_const_t<T>[]> to;
        if (from) {
            to.reset(new std::remove_const_t<T>[count]);
            std::memcpy(to.get(), from.get(), count * sizeof(T));
        }
        return to;
    };
    if (other.mBits) {
        mBits = AllocateBits();
        std::memcpy(mBits.get(), other.mBits.get(), (n + 1) * sizeof(uint32_t));
    } else if (!other.mColorTable) {
        // A source held packed or as a texture is read into the copy; the source keeps its stores.
        mBits = AllocateBits();
        other.RebuildPixels(mBits.get());
    }
    mColorTable = copy(other.mColorTable, 256);
    mColorIndices = copy(other.mColorIndices, n);
    mNativeAlphaData = copy(other.mNativeAlphaData, other.mColorTable ? 256 : n);
    std::copy(other.mNativeFormat, other.mNativeFormat + 4, mNativeFormat);
    mRLAlphaData = copy(other.mRLAlphaData, n);
    mRLAdditiveData = copy(other.mRLAdditiveData, n);
    if (mApp) mApp->AddMemoryImage(this);
}

void MemoryImage::InitData() {
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    if (mApp) mApp->RemoveMemoryImage(this);
    // A host that does not forward the removal to the display still lets go of the textures.
    if (mTextureData && mApp) mApp->DeleteTextureData(*this);
}

std::unique_ptr<uint32_t[]> MemoryImage::AllocateBits() const {
    // One guard word after the pixels; a size that cannot be represented must fail, never wrap.
    constexpr size_t kMaxWords = std::numeric_limits<uint32_t>::max() / sizeof(uint32_t);
    size_t w = size_t(mWidth > 0 ? mWidth : 0);
    size_t h = size_t(mHeight > 0 ? mHeight : 0);
    if (h != 0 && w > (kMaxWords - 1) / h) throw std::bad_alloc();
    size_t n = w * h;
    // Left uninitialised: every caller writes all n words.
    std::unique_ptr<uint32_t[]> bits(new uint32_t[n + 1]);
    bits[n] = kGuardWord;
    return bits;
}

void MemoryImage::RebuildPixels(uint32_t* out) const {
    const size_t n = PixelCount();
    {
        // Another thread may be packing: read the packed copy only under the lock.
        std::lock_guard<std::mutex> guard(mLock);
        if (mPackedBits) {
            quill::ProfileScope section("MemoryImage::GetBits::qlz_decompressed");
            size_t bytes = n * sizeof(uint32_t);
            int got = LZ4_decompress_safe(reinterpret_cast<const char*>(mPackedBits.get()),
                                          reinterpret_cast<char*>(out), int(mPackedSize), int(bytes));
            // The packed form never leaves memory, so a short result means a damaged copy:
            // hand out cleared pixels rather than stale memory.
            if (got != int(bytes)) std::memset(out, 0, bytes);
            return;
        }
    }
    if (mColorTable && mColorIndices) {
        // A palletized image still has its pixels; the palette stays until they change.
        for (size_t i = 0; i < n; ++i) out[i] = mColorTable[mColorIndices[i]];
    } else if (!(mTextureData && mApp && mApp->ReadTextureBits(*this, out))) {
        // Pixels held only as a texture are read back; never hand out uninitialised memory.
        std::memset(out, 0, n * sizeof(uint32_t));
    }
}

void MemoryImage::FreePalette() {
    mColorTable.reset();
    mColorIndices.reset();
}

void MemoryImage::FreeDerivedTables() {
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRowPlan.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::FreePacked() {
    mPackedBits.reset();
    mPackedSize = 0;
}

void MemoryImage::Create(int32_t width, int32_t height) {
    mBits.reset();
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
    if (pixels == mBits.get()) return;
    FreePalette();
    if (width != mWidth || height != mHeight || !mBits) {
        int32_t oldWidth = mWidth, oldHeight = mHeight;
        mWidth = width;
        mHeight = height;
        try {
            mBits = AllocateBits();
        } catch (...) {
            mWidth = oldWidth;
            mHeight = oldHeight;
            throw;
        }
    }
    size_t n = PixelCount();
    if (n) std::memcpy(mBits.get(), pixels, n * sizeof(uint32_t));
    mBits[n] = kGuardWord;
    MarkBitsChanged();
    if (updateFlags) UpdateAlphaFlags();
}

uint32_t* MemoryImage::GetBits() {
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mBits) return mBits.get();
    }
    std::unique_ptr<uint32_t[]> bits = AllocateBits();
    RebuildPixels(bits.get());
    // Another thread may have unpacked meanwhile: the first array stays.
    std::lock_guard<std::mutex> guard(mLock);
    if (!mBits) mBits = std::move(bits);
    return mBits.get();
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
    if (mBits) scan(mBits.get(), PixelCount());
    else if (mColorTable) scan(mColorTable.get(), 256);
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
    std::unique_ptr<uint8_t[]> indices(new uint8_t[n ? n : 1]);
    std::unique_ptr<uint32_t[]> table(new uint32_t[256]());
    if (!BuildPalette(bits, mWidth, mHeight, indices.get(), table.get())) {
        mWantPalette = false;
        return false;
    }
    mBits.reset();
    mNativeAlphaData.reset();
    mColorTable = std::move(table);
    mColorIndices = std::move(indices);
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
