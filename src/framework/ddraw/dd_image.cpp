// The display-surface image's surface: making it from the memory pixels, locks, purging, reading back.
#include "framework/ddraw/dd_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/memory_image_row_plan.h"
#include "framework/host/image_host.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/surface.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace dd = platform::ddraw;

namespace {

// Memory pixel w in the surface's layout: each channel's top bits at the channel's place.
struct ToNative {
    surface::Channel r, g, b;
    // The right shift brings a channel's top bits down to bit 0, the left shift moves them into
    // place, and the mask cuts off bits of neighbouring channels. With 5-6-5 bits, 0xFF8040C0
    // gives 0x8000 for red, 0x200 for green and 0x18 for blue, together 0x8218. Alpha is dropped.
    uint32_t operator()(uint32_t w) const {
        return (((w >> (8 - b.count)) << b.shift) & b.mask) | (((w >> (16 - g.count)) << g.shift) & g.mask) |
               (((w >> (24 - r.count)) << r.shift) & r.mask);
    }
};

// Surface pixel p back to an opaque memory pixel, each channel spread over 0..255.
struct FromNative {
    uint8_t table[3][256] = {};
    surface::Channel ch[3];
    // Fills one lookup table per channel, in the order red, green, blue, so that reading a surface
    // needs no division per pixel.
    explicit FromNative(const surface::Target& t) {
        for (int c = 0; c < 3; ++c) {
            ch[c] = t.ch[c];
            const uint32_t top = ch[c].top;
            // A 5-bit channel has top 31, so 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes
            // 255. Half of top is added to round. An absent channel, with top 0, keeps its zeros.
            for (uint32_t v = 0; v < 256 && top; ++v)
                table[c][v] = uint8_t(top >= 255 ? (v >> (ch[c].count - 8)) : (std::min(v, top) * 255 + top / 2) / top);
        }
    }
    uint32_t operator()(uint32_t p) const {
        uint32_t out = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const uint32_t v = (p & ch[c].mask) >> ch[c].shift;
            out |= uint32_t(table[c][v & 0xFF]) << (16 - 8 * c);
        }
        return out;
    }
};

// The lowest value of `bits` bits that no pixel with alpha above 0 takes.
template <class Convert>
uint32_t UnusedKey(const uint32_t* bits, size_t n, int keyBits, Convert convert) {
    // One bit per possible value: 2048 words for 16-bit keys, 524288 words (2 MB) for 24-bit keys.
    std::vector<uint32_t> used((size_t(1) << keyBits) / 32, 0);
    for (size_t i = 0; i < n; ++i) {
        if ((bits[i] >> 24) == 0) continue;
        const uint32_t v = convert(bits[i]) & ((1u << keyBits) - 1);
        // The value's upper bits choose the word and its low five bits the place in it: 70 is bit
        // 6 of word 2.
        used[v >> 5] |= 1u << (v & 31);
    }
    for (size_t word = 0; word < used.size(); ++word) {
        if (used[word] == 0xFFFFFFFFu) continue;
        for (uint32_t bit = 0; bit < 32; ++bit)
            if (!(used[word] & (1u << bit))) return uint32_t(word * 32 + bit);
    }
    // Reached when visible pixels take every value.
    return 0;
}

}  // namespace

DDImage::DDImage(DDInterface* display) : MemoryImage(display ? display->mApp : nullptr), mDDInterface(display) {
    Register();
}

// With no process host, or a host without a display, mDDInterface is null and the image works from
// memory alone.
DDImage::DDImage()
    : MemoryImage(ImageHost::GetProcessHost()),
      mDDInterface(ImageHost::GetProcessHost() ? ImageHost::GetProcessHost()->GetDDInterface() : nullptr) {
    Register();
}

void DDImage::Register() {
    if (mDDInterface) mDDInterface->AddImage(this);
}

// Pixels living only in the surface are not read back here, as the image itself is going.
DDImage::~DDImage() {
    ReleaseSurface();
    if (mDDInterface) mDDInterface->RemoveImage(this);
}

bool DDImage::Is3DScreen() const {
    return mDDInterface && mDDInterface->mIs3D && mDDInterface->mScreenImage.get() == this;
}

bool DDImage::DisplayIs3D() const { return mDDInterface && mDDInterface->mIs3D; }

bool DDImage::HasMemoryPixels() const { return mBits || mPackedBits || (mColorTable && mColorIndices); }

bool DDImage::SurfaceUnavailable() const {
    // Without a display that can make surfaces, drawing stays in memory rather than getting lost.
    return !mDDInterface || !mDDInterface->mDirectDraw || DisplayIs3D() || mDrawToBits || mHasAlpha;
}

bool DDImage::UseMemoryRoute() const { return SurfaceUnavailable() || (mHasTrans && !mColorKeyed); }

// Drops the surface without saving its pixels; callers that still need them read them back first,
// as DeleteDDSurface does. One unlock is enough for any lock count, because only the first of
// nested locks reached the surface.
void DDImage::ReleaseSurface() {
    if (mSurface && mLockCount > 0) mSurface->unlock();
    mLockCount = 0;
    mSurface.reset();
    mSurfaceSupplied = false;
    mColorKeyed = false;
    mPixelsInSurface = false;
}

void DDImage::Create(int32_t width, int32_t height) {
    // Must come before the size changes and MarkBitsChanged runs, which would otherwise read the
    // old surface back into an array of the new size.
    ReleaseSurface();
    mBits.reset();
    mPackedBits.reset();
    mPackedSize = 0;
    mColorTable.reset();
    mColorIndices.reset();
    mWidth = width;
    mHeight = height;
    MarkBitsChanged();
}

void DDImage::MarkBitsChanged() {
    // A change that does not come through the pixel array must not lose the surface's pixels.
    if (mSurface && mPixelsInSurface && !HasMemoryPixels()) ReadSurfaceIntoBits();
    MemoryImage::MarkBitsChanged();
    if (!mSurface) return;
    // A supplied surface stays bound, and without a pixel array or a lock it keeps its content. It
    // is written without a colour key.
    if (mSurfaceSupplied) {
        // The display draws through this surface: it takes the new pixels.
        if (mBits && LockSurface()) {
            WriteBitsToSurface(false);
            UnlockSurface();
            mPixelsInSurface = false;
        }
        return;
    }
    // A generated surface is now out of date. GenerateDDSurface makes a new one from the memory
    // pixels when it is next asked for.
    ReleaseSurface();
}

void DDImage::UpdateAlphaFlags() {
    if (!mSurface) MemoryImage::UpdateAlphaFlags();
}

void DDImage::DeleteDisplayFormatTables() {
    if (mSurfaceSupplied) return;
    MemoryImage::DeleteDisplayFormatTables();
    DeleteDDSurface();
}

void DDImage::DeleteExtraData() {
    if (mSurfaceSupplied) return;
    DeleteSoftwareTables();
    DeleteTextureData();
    DeleteDDSurface();
}

bool DDImage::Palletize() {
    if (!MemoryImage::Palletize()) return false;
    DeleteDDSurface();
    return true;
}

void DDImage::PurgeBits() {
    if (mSurfaceSupplied) return;
    mPurgeAllowed = true;
    // The flags are brought up to date while the pixels are still at hand; GenerateDDSurface also
    // decides by them.
    UpdateAlphaFlags();
    if (!mDDInterface || DisplayIs3D()) {
        if (mSurface) {
            // On this path no surface is kept, so its pixels return to memory before it goes and
            // the base class then purges them there.
            GetBits();
            DeleteDDSurface();
        }
        MemoryImage::PurgeBits();
        return;
    }
    // mSurfaceWanted is set by GenerateDDSurface, so this applies to images that have already
    // asked for a surface. When the surface holds the only current pixels, there is nothing in
    // memory to purge.
    if (mSurfaceWanted && GenerateDDSurface()) {
        // The surface is ready for DirectDraw's own blits; the memory pixels are packed rather than
        // dropped, so they stay the authority.
        if (!mPixelsInSurface) MemoryImage::PurgeBits();
        return;
    }
    MemoryImage::PurgeBits();
}

void DDImage::SetVideoMemory(bool flag) {
    if (flag == mVideoMemory) return;
    mVideoMemory = flag;
    // The pixels are fetched first, since the surface in the old kind of memory goes next. The
    // next GenerateDDSurface uses the new setting.
    GetBits();
    DeleteDDSurface();
}

uint32_t* DDImage::GetBits() {
    // The surface is read only when it is ahead of memory and no pixel array exists. After a
    // failure the flag is cleared, so later calls go straight to the memory stores and do not try
    // the surface again.
    if (mPixelsInSurface && mSurface && !mBits && !ReadSurfaceIntoBits()) {
        quill::log_error().open() << "DDImage: the surface of " << (mPath.empty() ? "an image" : mPath)
                                  << " could not be read; its pixels are lost\n";
        mPixelsInSurface = false;
    }
    return MemoryImage::GetBits();
}

platform::ddraw::Surface* DDImage::GetDDSurface() {
    if (!mSurface) GenerateDDSurface();
    return mSurface.get();
}

void DDImage::DeleteDDSurface() {
    if (!mSurface) return;
    if (mPixelsInSurface || !HasMemoryPixels()) GetBits();
    ReleaseSurface();
}

// Every memory form of the image goes, the derived drawing tables included, because each describes
// the pixels before the drawing. With mPixelsInSurface set, the next GetBits reads the surface.
void DDImage::DiscardMemoryBits() {
    if (!mSurface) return;
    mBits.reset();
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRowPlan.reset();
    mRLAdditiveData.reset();
    mColorTable.reset();
    mColorIndices.reset();
    // The packed copy would describe the pixels before the drawing.
    mPackedBits.reset();
    mPackedSize = 0;
    mPixelsInSurface = true;
    // Only the counter moves. MarkBitsChanged would read the pixels back and release a generated
    // surface after each drawing.
    ++mBitsChangedCount;
}

bool DDImage::GenerateDDSurface() {
    if (mSurface) return true;
    if (!mDDInterface || mWidth <= 0 || mHeight <= 0) return false;
    UpdateAlphaFlags();
    // A colour key can only show or hide a pixel, so partly transparent images get no surface.
    if (mHasAlpha) return false;
    mSurfaceWanted = true;
    // Packed or palletized pixels are unpacked, so the surface shows them.
    if (!mBits && HasMemoryPixels()) GetBits();
    dd::SurfaceDesc desc;
    desc.flags = dd::kDescCaps | dd::kDescWidth | dd::kDescHeight;
    desc.caps = dd::kCapsOffscreenPlain | (mVideoMemory ? dd::kCapsVideoMemory : dd::kCapsSystemMemory);
    desc.width = mWidth;
    desc.height = mHeight;
    ScopedCriticalSection guard(mDDInterface->mLock);
    if (dd::failed(mDDInterface->CreateSurface(desc, mSurface)) || !mSurface) {
        mSurface.reset();
        return false;
    }
    bool written = false;
    // mSurface is already set here, so LockSurface does not call back into GenerateDDSurface.
    if (LockSurface()) {
        written = WriteBitsToSurface(mHasTrans);
        UnlockSurface();
    }
    // A surface that never received the pixels is not kept, so a non-null mSurface can be drawn
    // from.
    if (!written) {
        ReleaseSurface();
        return false;
    }
    mPixelsInSurface = false;
    return true;
}

// The surface must be locked by the caller, since the target is built from mLockDesc. Without a
// pixel array it succeeds and leaves the content alone, but any earlier key no longer counts.
bool DDImage::WriteBitsToSurface(bool keyed) {
    surface::Target t;
    if (!surface::MakeTarget(mLockDesc, t)) return false;
    const uint32_t* bits = mBits.get();
    mColorKeyed = false;
    if (!bits) return true;
    const int32_t w = std::min(mWidth, t.width), h = std::min(mHeight, t.height);
    const ToNative convert{t.ch[0], t.ch[1], t.ch[2]};
    const size_t n = PixelCount();
    // The key stands for every pixel below full alpha; when an opaque pixel happens to look the
    // same, the lowest value no visible pixel takes is used instead.
    uint32_t key = 0;
    if (keyed) {
        // In 32-bit surfaces the top byte carries no colour, so keys are compared on 24 bits.
        const int keyBits = t.bits == 16 ? 16 : 24;
        const uint32_t keyMask = t.bits == 16 ? 0xFFFFu : 0xFFFFFFu;
        for (size_t i = 0; i < n; ++i)
            if ((bits[i] >> 24) < 255) {
                // The first pixel below full alpha offers its own colour. If none exists, the key
                // stays 0 and still passes the check below, so opaque black is not hidden by it.
                key = convert(bits[i]) & keyMask;
                break;
            }
        bool taken = false;
        // In 5-6-5 bits a transparent 0x00FF00FF gives key 0xF81F, and an opaque 0xFFFF00FF gives
        // the same value. It would vanish when drawn, so UnusedKey then picks another.
        for (size_t i = 0; i < n && !taken; ++i) taken = (bits[i] >> 24) == 255 && (convert(bits[i]) & keyMask) == key;
        if (taken) key = UnusedKey(bits, n, keyBits, convert);
    }
    // The array advances by mWidth and the surface by its own row pitch; only the area both cover
    // is written.
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* in = bits + size_t(y) * size_t(mWidth);
        if (t.bits == 16) {
            uint16_t* out = t.Row<uint16_t>(y);
            for (int32_t x = 0; x < w; ++x) out[x] = uint16_t(keyed && (in[x] >> 24) < 255 ? key : convert(in[x]));
        } else {
            uint32_t* out = t.Row<uint32_t>(y);
            for (int32_t x = 0; x < w; ++x) out[x] = keyed && (in[x] >> 24) < 255 ? key : convert(in[x]);
        }
    }
    if (keyed) {
        mSurface->set_color_key(key);
        mColorKeyed = true;
    }
    return true;
}

bool DDImage::ReadSurfaceIntoBits() {
    if (!mSurface) return false;
    dd::SurfaceDesc desc = mLockDesc;
    const bool locked = mLockCount > 0;
    // Inside an open lock the existing description is used, as the surface cannot be locked a
    // second time. A lock taken here is also the one undone at the end.
    if (!locked && dd::failed(mSurface->lock(desc, dd::kLockWait | dd::kLockReadOnly))) return false;
    surface::Target t;
    const bool readable = surface::MakeTarget(desc, t);
    if (readable) {
        const size_t n = PixelCount();
        // The array has one extra word past the last pixel, holding the guard value.
        std::unique_ptr<uint32_t[]> bits(new uint32_t[n + 1]);
        bits[n] = kGuardWord;
        const FromNative convert(t);
        uint32_t key = 0;
        const bool keyed = mColorKeyed && mSurface->get_color_key(key);
        const int32_t w = std::max(0, std::min(mWidth, t.width)), h = std::max(0, std::min(mHeight, t.height));
        for (int32_t y = 0; y < h; ++y) {
            uint32_t* out = bits.get() + size_t(y) * size_t(mWidth);
            for (int32_t x = 0; x < w; ++x) {
                // The unused top byte is cut off so that the pixel can be compared with a 24-bit
                // key.
                const uint32_t p = t.bits == 16 ? uint32_t(t.Row<uint16_t>(y)[x]) : t.Row<uint32_t>(y)[x] & 0xFFFFFFu;
                // Key pixels come back as 0, fully transparent; the colour they had before the
                // surface was written is not recovered.
                out[x] = keyed && p == key ? 0u : convert(p);
            }
            // Only what the surface does not cover is cleared.
            std::fill(out + w, out + mWidth, 0u);
        }
        std::fill(bits.get() + size_t(h) * size_t(mWidth), bits.get() + n, 0u);
        // The array is replaced only after a complete read, so an unreadable surface leaves the
        // memory stores as they were.
        mBits = std::move(bits);
        mPixelsInSurface = false;
        // The flags are scanned again once the surface is gone.
        mBitsChanged = true;
    }
    if (!locked) mSurface->unlock();
    return readable;
}

bool DDImage::LockSurface() {
    if (Is3DScreen()) return false;
    if (mLockCount == 0) {
        mLockDesc = dd::SurfaceDesc{};
        // GenerateDDSurface locks and unlocks through this method itself and returns with the
        // count back at 0, so the lock below is again the first.
        if (!mSurface) GenerateDDSurface();
        if (!mSurface || dd::failed(mSurface->lock(mLockDesc, dd::kLockWait))) return false;
    }
    // Counted only after success: a failed LockSurface must not be paired with UnlockSurface.
    ++mLockCount;
    return true;
}

bool DDImage::UnlockSurface() {
    if (Is3DScreen() || mLockCount <= 0) return false;
    if (--mLockCount == 0 && mSurface) mSurface->unlock();
    return true;
}

void DDImage::SetSurface(SurfacePtr surface) {
    // This clears mSurfaceSupplied along with the old surface, so the flag is set after it. The
    // old pixels are dropped, not read back.
    ReleaseSurface();
    mBits.reset();
    mPackedBits.reset();
    mPackedSize = 0;
    mColorTable.reset();
    mColorIndices.reset();
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRowPlan.reset();
    mRLAdditiveData.reset();
    mSurface = std::move(surface);
    mSurfaceSupplied = true;
    mVideoOnly = false;
    if (mSurface) {
        dd::SurfaceDesc desc;
        mSurface->get_desc(desc);
        mWidth = desc.width;
        mHeight = desc.height;
        // With all memory stores emptied above, the surface is the only source of pixels, and
        // GetBits has to read it.
        mPixelsInSurface = true;
    }
}

}  // namespace Brio
