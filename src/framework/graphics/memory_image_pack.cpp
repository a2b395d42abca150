// The memory image's packed copy and the tables derived from its pixels for the blitters.
#include "framework/graphics/memory_image.h"

#include <lz4.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/graphics/memory_image_row_plan.h"
#include "framework/graphics/native_display.h"
#include "framework/host/image_host.h"
#include "quill/profile/profiler.h"

namespace Brio {

namespace {

uint32_t NativeEntry(uint32_t pixel, const NativeDisplay& d) {
    uint32_t alpha = pixel >> 24;
    auto channel = [alpha](uint32_t c, int32_t count, int32_t shift, uint32_t mask) {
        uint32_t p = (c * (alpha + 1)) >> 8;
        int32_t drop = 8 - std::clamp(count, 0, 8);
        return ((p >> drop) << shift) & mask;
    };
    return channel((pixel >> 16) & 0xFF, d.mRedBits, d.mRedShift, d.mRedMask) |
           channel((pixel >> 8) & 0xFF, d.mGreenBits, d.mGreenShift, d.mGreenMask) |
           channel(pixel & 0xFF, d.mBlueBits, d.mBlueShift, d.mBlueMask) | (alpha << 24);
}

// Writes, for each pixel, how many pixels of the same class follow in its row (itself
// included), capped at 255. classOf(i) gives the class of pixel i in memory order.
template <typename ClassOf>
void BuildRuns(uint8_t* out, int32_t width, int32_t height, ClassOf classOf) {
    size_t w = size_t(width), h = size_t(height);
    if (width == 1) {
        std::memset(out, 1, h);
        return;
    }
    for (size_t row = 0; row < h; ++row) {
        size_t base = row * w;
        size_t col = 0;
        uint8_t* o = out + base;
        while (col < w) {
            int cls = classOf(base + col);
            size_t end = col + 1;
            // Eight pixels at a time without an exit between them (a loop the compiler can
            // widen), then one by one to the run's end.
            for (; end + 8 <= w; end += 8) {
                bool same = true;
                for (size_t k = 0; k < 8; ++k) same &= classOf(base + end + k) == cls;
                if (!same) break;
            }
            while (end < w && classOf(base + end) == cls) ++end;
            // All but the run's last 255 pixels are capped; those count down to 1.
            const size_t capped = end - col > 255 ? end - col - 255 : 0;
            std::memset(o + col, 255, capped);
            const size_t tail = end - col - capped;
            for (size_t k = 0; k < tail; ++k) o[end - 1 - k] = uint8_t(k + 1);
            col = end;
        }
    }
}

int AlphaClass(uint32_t alpha) { return alpha == 0 ? 0 : alpha == 255 ? 1 : 2; }

}  // namespace

uint32_t* MemoryImage::GetNativeAlphaData(NativeDisplay* display) {
    NativeDisplay fallback;
    if (!display) {
        fallback.SetFormat8888();
        display = &fallback;
    }
    const uint32_t format[4] = {uint32_t(display->mColorBitCount), display->mRedMask, display->mGreenMask,
                                display->mBlueMask};
    if (mNativeAlphaData && std::equal(format, format + 4, mNativeFormat)) return mNativeAlphaData.get();
    // A table of another display's format, and the runs made from it, are made again.
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
    std::copy(format, format + 4, mNativeFormat);
    UpdateAlphaFlags();
    if (mColorTable) {
        std::unique_ptr<uint32_t[]> table(new uint32_t[256]);
        for (size_t i = 0; i < 256; ++i) table[i] = NativeEntry(mColorTable[i], *display);
        mNativeAlphaData = std::move(table);
        return mNativeAlphaData.get();
    }
    const uint32_t* bits = GetBits();
    size_t n = PixelCount();
    std::unique_ptr<uint32_t[]> table(new uint32_t[n ? n : 1]);
    for (size_t i = 0; i < n; ++i) table[i] = NativeEntry(bits[i], *display);
    mNativeAlphaData = std::move(table);
    return mNativeAlphaData.get();
}

uint8_t* MemoryImage::GetRLAlphaData() {
    UpdateAlphaFlags();
    if (mRLAlphaData) return mRLAlphaData.get();
    size_t n = PixelCount();
    mRLAlphaData.reset(new uint8_t[n ? n : 1]);
    uint8_t* table = mRLAlphaData.get();
    if (mColorTable && mColorIndices) {
        const uint32_t* colors = mColorTable.get();
        const uint8_t* indices = mColorIndices.get();
        BuildRuns(table, mWidth, mHeight, [=](size_t i) { return AlphaClass(colors[indices[i]] >> 24); });
    } else {
        const uint32_t* words = mNativeAlphaData ? mNativeAlphaData.get() : GetBits();
        BuildRuns(table, mWidth, mHeight, [=](size_t i) { return AlphaClass(words[i] >> 24); });
    }
    return table;
}

const RowPlan& MemoryImage::GetRowPlan() {
    const uint8_t* runs = GetRLAlphaData();
    // The plan names the table it was made from: one that outlived its table is never used.
    if (!mRowPlan || mRowPlan->Runs() != runs) {
        mRowPlan.reset();
        const bool palette = !mBits && !mPackedBits && mColorTable && mColorIndices;
        mRowPlan = std::make_unique<RowPlan>(runs, mWidth, mHeight, palette ? nullptr : GetBits(), mColorTable.get(),
                                             mColorIndices.get());
    }
    return *mRowPlan;
}

uint8_t* MemoryImage::GetRLAdditiveData(NativeDisplay* display) {
    const uint32_t* native = GetNativeAlphaData(display);
    if (mRLAdditiveData) return mRLAdditiveData.get();
    size_t n = PixelCount();
    mRLAdditiveData.reset(new uint8_t[n ? n : 1]);
    uint8_t* table = mRLAdditiveData.get();
    if (mColorTable && mColorIndices) {
        const uint8_t* indices = mColorIndices.get();
        BuildRuns(table, mWidth, mHeight, [=](size_t i) { return (native[indices[i]] & 0x00FFFFFF) ? 1 : 0; });
    } else {
        BuildRuns(table, mWidth, mHeight, [=](size_t i) { return (native[i] & 0x00FFFFFF) ? 1 : 0; });
    }
    return table;
}

void MemoryImage::PurgeBits() {
    mPurgeAllowed = true;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (!mBits) return;
    }
    // The 2D path keeps drawing from the native table once the pixel array is gone.
    if (mApp && !mApp->Is3D()) GetNativeAlphaData(mApp->GetNativeDisplay());
    std::lock_guard<std::mutex> guard(mLock);
    if (!mBits) return;
    if (!mPackedBits) {
        quill::ProfileScope section("MemoryImage::PurgeBits:qlz_compress");
        size_t bytes = PixelCount() * sizeof(uint32_t);
        int bound = LZ4_compressBound(int(bytes));
        if (bytes > size_t(LZ4_MAX_INPUT_SIZE) || bound <= 0) {
            mPurgeAllowed = false;
            return;
        }
        std::unique_ptr<uint8_t, FreeDeleter> packed(static_cast<uint8_t*>(std::malloc(size_t(bound))));
        if (!packed) throw std::bad_alloc();
        int size = LZ4_compress_default(reinterpret_cast<const char*>(mBits.get()),
                                        reinterpret_cast<char*>(packed.get()), int(bytes), bound);
        // Packing that does not make the pixels smaller is given up.
        if (size <= 0 || size_t(size) > bytes) {
            mPurgeAllowed = false;
            return;
        }
        if (void* shrunk = std::realloc(packed.get(), size_t(size))) {
            packed.release();
            packed.reset(static_cast<uint8_t*>(shrunk));
        }
        mPackedBits = std::move(packed);
        mPackedSize = uint32_t(size);
    }
    mBits.reset();
    if (mTextureData) FreePalette();
}

void MemoryImage::DeleteSoftwareTables() {
    if (!mBits && !mColorIndices && !mPackedBits) GetBits();
    FreeDerivedTables();
}

void MemoryImage::DeleteDisplayFormatTables() {
    if (!mBits && !mColorIndices && !mPackedBits) GetBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::DeleteTextureData() {
    if (mApp) mApp->DeleteTextureData(*this);
}

void MemoryImage::DeleteExtraData() {
    DeleteSoftwareTables();
    DeleteTextureData();
}

}  // namespace Brio
