// Memory image stores: views, locks, packing, alpha flags and the derived tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "framework/graphics/memory_image.h"
#include "framework/graphics/native_display.h"
#include "framework/host/image_host.h"

using namespace Brio;

namespace {

// Bands of equal colour: distinct per pixel position class, and compressible.
std::vector<uint32_t> Gradient(int w, int h) {
    // The size is widened before multiplying so that large dimensions do not overflow int. Each
    // colour fills a cell four pixels wide and two high: pixel (5, 7) gets 5 / 4 = 1 in green and
    // 7 / 2 = 3 in blue, 0xFF000103. Alpha is 255 throughout, so tests that need transparency must
    // put it in themselves.
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = 0xFF000000u | uint32_t((x / 4) << 8) | uint32_t(y / 2);
    return px;
}

}  // namespace

// Offsets add up along the chain: pixel (1, 2) of the inner view is (4, 6) in the outer view and
// (14, 26) in the parent, element 2614 of the array, whose value is 0xFF00030D.
TEST(MemoryImage, ViewOfViewReadsParentAtSummedOffsets) {
    MemoryImage parent(nullptr);
    auto px = Gradient(100, 100);
    parent.SetBits(px.data(), 100, 100, true);

    Image view;
    view.InitSubImage(&parent, Rect(10, 20, 30, 40));
    Image inner;
    inner.InitSubImage(&view, Rect(3, 4, 5, 6));
    EXPECT_EQ(view.GetWidth(), 30);
    EXPECT_EQ(view.GetHeight(), 40);

    EXPECT_EQ(view.GetPixel(0, 0), Color(px[20 * 100 + 10]));
    EXPECT_EQ(inner.GetPixel(1, 2), Color(px[(20 + 4 + 2) * 100 + 10 + 3 + 1]));
    // GetPixel and do_get_pixel are both called and must give the same answer through two levels
    // of views.
    EXPECT_EQ(inner.do_get_pixel(1, 2), Color(px[(20 + 4 + 2) * 100 + 10 + 3 + 1]));
}

TEST(MemoryImage, PixelReadsOutsideTheImageAreTransparentBlack) {
    MemoryImage image(nullptr);
    auto px = Gradient(4, 4);
    image.SetBits(px.data(), 4, 4, true);
    Image view;
    view.InitSubImage(&image, Rect(1, 1, 2, 2));
    const Color none(0, 0, 0, 0);
    // The points lie just past each edge, plus one far away. A bounds check on the flat index
    // would not be enough: (4, 0) in a four-wide image gives index 4, which is the valid pixel (0,
    // 1).
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 100000}}) {
        EXPECT_EQ(image.GetPixel(x, y), none);
        EXPECT_EQ(image.do_get_pixel(x, y), none);
    }
    // A view's own edge counts, even where the parent has pixels.
    EXPECT_EQ(view.GetPixel(2, 0), none);
    // Both view reads fall on real parent pixels, (3, 1) for (2, 0) and (0, 1) for (-1, 0). Those
    // are opaque, so a view that checked the parent's bounds instead of its own would fail here.
    EXPECT_EQ(view.do_get_pixel(-1, 0), none);
}

TEST(MemoryImage, LockReachesPixelsThroughTheParentChain) {
    MemoryImage parent(nullptr);
    parent.Create(50, 50);
    Image view;
    view.InitSubImage(&parent, Rect(10, 20, 30, 30));
    Image inner;
    inner.InitSubImage(&view, Rect(1, 2, 10, 10));
    int32_t before = parent.mBitsChangedCount;
    {
        // The inner braces end the lock before the checks below, because the change is counted
        // when the lock is released. The rectangle is given in the inner view's coordinates and
        // stored in the parent's: 10 + 1 + 2 = 13 across and 20 + 2 + 3 = 25 down.
        Image::Lock lock(&inner, Rect(2, 3, 4, 5), Image::LOCK_WRITEONLY);
        EXPECT_EQ(lock.mImage, &inner);
        EXPECT_EQ(lock.mRect, Rect(13, 25, 4, 5));
        // The pitch is in bytes and belongs to the parent's 50-pixel rows, not to the four-pixel
        // lock, so stepping between rows must use it or Row().
        EXPECT_EQ(lock.mPitch, 50 * 4);
        ASSERT_NE(lock.mPixels, nullptr);
        lock.mPixels[0] = 0x80FF2010;
        // Row 4, column 3 is the last pixel of the 4 by 5 lock and lands at (13 + 3, 25 + 4) =
        // (16, 29) in the parent.
        lock.Row(4)[3] = 0xFF0000FF;
    }
    EXPECT_EQ(parent.mBitsChangedCount, before + 1);
    EXPECT_EQ(parent.GetPixel(13, 25), Color(255, 32, 16, 128));
    EXPECT_EQ(parent.GetPixel(16, 29), Color(0, 0, 255, 255));
    EXPECT_TRUE(parent.mHasAlpha);

    // The count is taken again because the write lock has raised it; a read-only lock must leave
    // it alone, or derived data would be rebuilt for nothing.
    before = parent.mBitsChangedCount;
    { Image::Lock lock(&parent, Rect(0, 0, 1, 1), Image::LOCK_READONLY); }
    EXPECT_EQ(parent.mBitsChangedCount, before);

    // A plain image exposes nothing, and its lock unlocks nothing.
    Image plain;
    Image::Lock none(&plain, Rect(0, 0, 1, 1), Image::LOCK_READWRITE);
    EXPECT_EQ(none.mPixels, nullptr);
}

TEST(MemoryImage, PackingThenUnpackingRestoresIdenticalPixels) {
    MemoryImage image(nullptr);
    auto px = Gradient(64, 48);
    image.SetBits(px.data(), 64, 48, true);
    image.PurgeBits();
    ASSERT_EQ(image.mBits, nullptr);
    ASSERT_NE(image.mPackedBits, nullptr);
    // The limit is the plain array's 12288 bytes: packing is worth keeping only if it is smaller.
    EXPECT_LT(image.mPackedSize, 64u * 48u * 4u);

    uint32_t* bits = image.GetBits();
    EXPECT_EQ(std::memcmp(bits, px.data(), px.size() * 4), 0);
    // One word beyond the last pixel holds the guard value, so unpacking has to restore it along
    // with the pixels.
    EXPECT_EQ(bits[px.size()], MemoryImage::kGuardWord);
    EXPECT_NE(image.mPackedBits, nullptr) << "the packed copy stays until the next change";

    // A second purge reuses the packed copy; a change drops it.
    uint8_t* packed = image.mPackedBits.get();
    image.PurgeBits();
    EXPECT_EQ(image.mPackedBits.get(), packed);
    // A write through the raw pointer is invisible to the image until MarkBitsChanged is called.
    // Without that call the old packed copy would survive, and a later purge and unpack could
    // bring back the pixel as it was before the write.
    image.GetBits()[0] = 0;
    image.MarkBitsChanged();
    EXPECT_EQ(image.mPackedBits, nullptr);
    EXPECT_EQ(image.mPackedSize, 0u);
}

// Random words do not pack into less space, so the purge must keep the pixel array, at the same
// address, and leave no half-made packed copy. It also clears mPurgeAllowed.
TEST(MemoryImage, NoiseIsNotPurged) {
    MemoryImage image(nullptr);
    std::mt19937 rng(7);
    std::vector<uint32_t> px(128 * 128);
    for (auto& p : px) p = rng();
    image.SetBits(px.data(), 128, 128, true);
    uint32_t* bits = image.mBits.get();
    image.PurgeBits();
    EXPECT_EQ(image.mBits.get(), bits);
    EXPECT_EQ(image.mPackedBits, nullptr);
    EXPECT_EQ(image.mPackedSize, 0u);
    EXPECT_FALSE(image.mPurgeAllowed);
    EXPECT_EQ(std::memcmp(image.mBits.get(), px.data(), px.size() * 4), 0);
}

TEST(MemoryImage, RunLengthOfThreeHundredOpaquePixels) {
    MemoryImage image(nullptr);
    std::vector<uint32_t> px(300, 0xFF123456);
    image.SetBits(px.data(), 300, 1, true);
    const uint8_t* runs = image.GetRLAlphaData();
    // An entry holds the pixels left in its run, capped at 255 to fit a byte. At pixel 45 exactly
    // 300 - 45 = 255 remain, so the first 46 entries are at the cap and pixel 46 is the first
    // below it, with 254.
    for (int i = 0; i < 46; ++i) EXPECT_EQ(runs[i], 255) << i;
    for (int i = 46; i < 300; ++i) EXPECT_EQ(runs[i], 300 - i) << i;
}

// Runs of every length from 1 to 40 in rows of 300, each row starting its classes apart, so
// runs end at every place of the eight-pixel groups the scan takes; against a plain count.
TEST(MemoryImage, RunLengthTablesMatchAPlainCount) {
    const uint32_t alphas[] = {0x00000000u, 0xFF102030u, 0x80102030u};
    const int width = 300, height = 3;
    std::vector<uint32_t> px;
    for (int row = 0; row < height; ++row) {
        // The starting length and alpha class both depend on the row, so run ends fall in
        // different columns from row to row. The inner loop cuts the last run at the row's end,
        // which keeps every row exactly 300 pixels.
        int length = 1 + row, kind = row;
        while (int(px.size()) < (row + 1) * width) {
            for (int k = 0; k < length && int(px.size()) < (row + 1) * width; ++k) px.push_back(alphas[kind % 3]);
            length = length % 40 + 1;
            ++kind;
        }
    }
    MemoryImage image(nullptr);
    image.SetBits(px.data(), width, height, true);
    const uint8_t* runs = image.GetRLAlphaData();
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // The count includes the pixel itself and compares the alpha byte alone. The width
            // test must come first in the loop condition: it stops runs at the row's end and keeps
            // the last row from reading past the vector.
            const uint32_t* p = &px[size_t(row * width + x)];
            int same = 1;
            while (x + same < width && (p[same] >> 24) == (p[0] >> 24)) ++same;
            ASSERT_EQ(runs[row * width + x], std::min(same, 255)) << row << " " << x;
        }
}

TEST(MemoryImage, RunLengthTablesClassifyShortRows) {
    struct Case {
        std::vector<uint32_t> row;
        std::vector<uint8_t> alpha;
    } cases[] = {
        {{0xFF000000, 0xFF000000, 0x00000000}, {2, 1, 1}},
        {{0x00000000, 0x80000000, 0x80000000}, {1, 2, 1}},
        {{0xFF000000, 0xFFFFFFFF, 0xFF00FF00}, {3, 2, 1}},
    };
    // Only alpha separates the classes here: the third case has three different colours, all at
    // alpha 255, and still counts as one run of 3, 2, 1.
    for (const Case& c : cases) {
        MemoryImage image(nullptr);
        image.SetBits(c.row.data(), int32_t(c.row.size()), 1, true);
        const uint8_t* runs = image.GetRLAlphaData();
        EXPECT_EQ(std::vector<uint8_t>(runs, runs + c.row.size()), c.alpha);
    }
    // Additive classes split black from coloured, whatever the alpha.
    const uint32_t row[] = {0xFF000000, 0x80000000, 0xFF010000, 0xFFFFFFFF, 0x00000000};
    MemoryImage image(nullptr);
    image.SetBits(row, 5, 1, true);
    const uint8_t* add = image.GetRLAdditiveData(nullptr);
    // Two blacks of different alpha form one run, 2, 1; the dark red and the white form the next,
    // 2, 1; the final black stands alone with 1.
    EXPECT_EQ(std::vector<uint8_t>(add, add + 5), (std::vector<uint8_t>{2, 1, 2, 1, 1}));

    // One pixel wide: every byte is 1.
    const uint32_t column[] = {0xFF000000, 0xFF000000, 0, 0, 0x80FFFFFF};
    // The column starts with two equal pixels, but they lie in different rows, and a run never
    // continues into the next row.
    MemoryImage narrow(nullptr);
    narrow.SetBits(column, 1, 5, true);
    const uint8_t* a = narrow.GetRLAlphaData();
    const uint8_t* b = narrow.GetRLAdditiveData(nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a[i], 1);
        EXPECT_EQ(b[i], 1);
    }
}

TEST(MemoryImage, NativeAlphaEntriesOnA565Display) {
    NativeDisplay display;
    display.SetFormat565();
    const uint32_t px[] = {0xFFFFFFFF, 0x80FF0000};
    MemoryImage image(nullptr);
    image.SetBits(px, 2, 1, true);
    const uint32_t* native = image.GetNativeAlphaData(&display);
    // Alpha sits in the top byte and the 565 colour, already multiplied by alpha, in the low
    // sixteen bits. For the second pixel, red 255 at alpha 128 becomes 128, which is 16 in five
    // bits; shifted up by 11 that is 0x8000, giving 0x80008000.
    EXPECT_EQ(native[0], 0xFF00FFFFu);
    EXPECT_EQ(native[1], 0x80008000u);
    // Every change of the pixels drops the derived tables.
    image.GetRLAlphaData();
    // Both tables have been built by now, so the null pointers below show that they were dropped,
    // not that they never existed.
    image.MarkBitsChanged();
    EXPECT_EQ(image.mNativeAlphaData, nullptr);
    EXPECT_EQ(image.mRLAlphaData, nullptr);
}

TEST(MemoryImage, AlphaFlagsFollowThePixels) {
    struct Case {
        uint32_t odd;
        bool trans, alpha;
    } cases[] = {{0xFF00FF00, false, false}, {0x0000FF00, true, false}, {0x8000FF00, false, true}};
    // One odd pixel among sixteen opaque ones decides the flags. Alpha 0 sets mHasTrans alone,
    // even with colour in the pixel, and a partial alpha sets mHasAlpha alone.
    for (const Case& c : cases) {
        std::vector<uint32_t> px(16, 0xFF102030);
        px[9] = c.odd;
        MemoryImage image(nullptr);
        image.SetBits(px.data(), 4, 4, true);
        EXPECT_EQ(image.mHasTrans, c.trans) << std::hex << c.odd;
        EXPECT_EQ(image.mHasAlpha, c.alpha) << std::hex << c.odd;
    }

    MemoryImage forced(nullptr);
    // The forced values must outlast the later SetBits, whose two pixels, one clear and one half
    // transparent, would otherwise raise both flags.
    forced.ForceAlphaFlags(false, false);
    const uint32_t clear[] = {0, 0x80000000};
    forced.SetBits(clear, 2, 1, true);
    EXPECT_FALSE(forced.mHasTrans);
    EXPECT_FALSE(forced.mHasAlpha);

    // With neither pixels nor a colour table nothing is known to be opaque.
    MemoryImage empty(nullptr);
    // The flag is set by hand first, so finding it false afterwards proves that the update wrote
    // it.
    empty.mHasAlpha = true;
    empty.MarkBitsChanged();
    empty.UpdateAlphaFlags();
    EXPECT_TRUE(empty.mHasTrans);
    EXPECT_FALSE(empty.mHasAlpha);
}

TEST(MemoryImage, CreateGivesClearedPixelsAndSetBitsIgnoresItsOwnArray) {
    MemoryImage image(nullptr);
    image.Create(3, 2);
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_TRUE(image.mHasAlpha);
    EXPECT_FALSE(image.mPurgeAllowed);
    // Create records the size without allocating; the first GetBits makes the cleared array and
    // puts the guard word at index 3 * 2 = 6.
    EXPECT_EQ(image.mBits, nullptr);
    uint32_t* bits = image.GetBits();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bits[i], 0u);
    EXPECT_EQ(bits[6], MemoryImage::kGuardWord);

    int32_t count = image.mBitsChangedCount;
    // Passing the image its own array is not a change, so the counter stays put and derived data
    // remains valid.
    image.SetBits(bits, 3, 2, true);
    EXPECT_EQ(image.mBitsChangedCount, count);

    // A size whose array cannot be represented fails instead of wrapping to a short buffer.
    image.Create(1 << 20, 1 << 20);
    // The size is 2^40 pixels. In 32-bit arithmetic that product wraps to 0, which would leave an
    // array far too short for the dimensions. The failure comes from GetBits, since Create does
    // not allocate.
    EXPECT_THROW(image.GetBits(), std::bad_alloc);
}

TEST(MemoryImage, PaletteFormRoundTrip) {
    auto px = Gradient(16, 16);
    MemoryImage image(nullptr);
    image.SetBits(px.data(), 16, 16, true);
    // The gradient has 4 column bands times 8 row bands, 32 colours, well within a 256-entry
    // table. On success the indices and the table replace the pixel array.
    ASSERT_TRUE(image.Palletize());
    EXPECT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mWantPalette);
    for (size_t i = 0; i < px.size(); ++i) ASSERT_EQ(image.mColorTable[image.mColorIndices[i]], px[i]) << i;
    // Pixel reads still see the pixels; a palletized image's native table has 256 entries,
    // its run tables one byte per pixel.
    EXPECT_EQ(image.GetPixel(5, 7), Color(px[7 * 16 + 5]));
    EXPECT_NE(image.GetNativeAlphaData(nullptr), nullptr);
    // Every pixel is opaque, so the first run covers the whole row of 16.
    EXPECT_EQ(image.GetRLAlphaData()[0], 16);

    // Back to 32 bits through SetBits, which drops the palette.
    image.SetBits(px.data(), 16, 16, true);
    EXPECT_EQ(image.mColorTable, nullptr);
    EXPECT_EQ(std::memcmp(image.mBits.get(), px.data(), px.size() * 4), 0);

    // 257 distinct colours are one more than the table can hold. Palletize must then report
    // failure and leave the pixel array and mWantPalette as they were.
    std::vector<uint32_t> many(257);
    for (size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000u | uint32_t(i);
    MemoryImage rich(nullptr);
    rich.SetBits(many.data(), 257, 1, true);
    EXPECT_FALSE(rich.Palletize());
    EXPECT_NE(rich.mBits, nullptr);
    EXPECT_FALSE(rich.mWantPalette);
}

TEST(MemoryImage, PalletizedPixelsReachLocksAndChangesDropThePalette) {
    auto px = Gradient(16, 16);
    MemoryImage image(nullptr);
    image.SetBits(px.data(), 16, 16, true);
    ASSERT_TRUE(image.Palletize());
    {
        // Palletize dropped the pixel array, so the lock has to rebuild it from indices and table
        // before it can hand out a pointer.
        Image::Lock lock(&image, Rect(0, 0, 16, 16), Image::LOCK_READONLY);
        ASSERT_NE(lock.mPixels, nullptr);
        EXPECT_EQ(std::memcmp(lock.mPixels, px.data(), px.size() * 4), 0);
    }
    EXPECT_EQ(image.GetBits()[px.size()], MemoryImage::kGuardWord);
    // Reading keeps the palette; a change leaves the pixel array as the only form.
    EXPECT_NE(image.mColorTable, nullptr);
    {
        Image::Lock lock(&image, Rect(3, 2, 1, 1), Image::LOCK_READWRITE);
        *lock.mPixels = 0x80123456;
    }
    EXPECT_EQ(image.mColorTable, nullptr);
    EXPECT_EQ(image.mColorIndices, nullptr);
    EXPECT_EQ(image.GetPixel(3, 2), Color(0x80123456u));
    // The lock at (3, 2) wrote element 2 * 16 + 3 = 35. With no display the entry keeps eight bits
    // a channel, multiplied by alpha 128 / 255: 0x12 becomes 0x09, 0x34 becomes 0x1A and 0x56
    // becomes 0x2B.
    EXPECT_EQ(image.GetNativeAlphaData(nullptr)[2 * 16 + 3], 0x80091A2Bu);
    EXPECT_TRUE(image.mHasAlpha);
}

namespace {

// A host that records registrations and can read pixels back from a "texture".
class FakeHost : public ImageHost {
public:
    // Pointers in order of registration; the images are not owned and must take themselves out
    // before they are destroyed.
    std::vector<MemoryImage*> images;
    bool textureReadable = false;
    int textureDeletes = 0;

    void AddMemoryImage(MemoryImage* image) override { images.push_back(image); }
    void RemoveMemoryImage(MemoryImage* image) override {
        images.erase(std::remove(images.begin(), images.end(), image), images.end());
    }
    void DeleteTextureData(MemoryImage& image) override {
        ++textureDeletes;
        image.mTextureData = nullptr;
    }
    bool ReadTextureBits(const MemoryImage& image, uint32_t* pixels) override {
        // A failed read returns before touching the buffer, so clearing it is left to the caller.
        if (!textureReadable) return false;
        // Opaque blue does not occur in the gradient, so finding it proves the pixels came from
        // the texture. Exactly PixelCount() words are written, which leaves the guard word to the
        // image.
        for (size_t i = 0; i < image.PixelCount(); ++i) pixels[i] = 0xFF0000FF;
        return true;
    }
};

// The address of a static int serves as a non-null token. It must never be dereferenced or freed
// as a TextureData.
TextureData* FakeTexture() {
    static int token;
    return reinterpret_cast<TextureData*>(&token);
}

}  // namespace

TEST(MemoryImage, PixelsHeldOnlyAsTextureAreReadBackOrCleared) {
    FakeHost host;
    for (bool readable : {false, true}) {
        host.textureReadable = readable;
        MemoryImage image(&host);
        auto px = Gradient(8, 8);
        image.SetBits(px.data(), 8, 8, true);
        image.mTextureData = FakeTexture();
        // A texture-backed image may drop every memory store.
        image.mBits.reset();
        // A copy reads the texture into its own array and leaves the source as it was.
        MemoryImage copy(image);
        // Copying must not fill in the source's array as a side effect; the source reads its
        // texture later, when its own GetBits is called.
        EXPECT_EQ(image.mBits, nullptr);
        ASSERT_NE(copy.mBits, nullptr);
        EXPECT_EQ(copy.mBits[63], readable ? 0xFF0000FFu : 0u);
        EXPECT_EQ(copy.mBits[64], MemoryImage::kGuardWord);
        uint32_t* bits = image.GetBits();
        for (int i = 0; i < 64; ++i) ASSERT_EQ(bits[i], readable ? 0xFF0000FFu : 0u) << i;
        image.DeleteExtraData();
        EXPECT_EQ(image.mTextureData, nullptr);
    }
    // One deletion for each of the two rounds: neither the copies nor the destructors may ask for
    // another, since the pointer is already null by then.
    EXPECT_EQ(host.textureDeletes, 2);
}

TEST(MemoryImage, RegistersWithItsHostForItsLifetime) {
    FakeHost host;
    ImageHost::SetProcessHost(&host);
    {
        MemoryImage bound;
        MemoryImage copy(bound);
        // The default constructor takes the process host, and the copy registers as an object of
        // its own.
        EXPECT_EQ(host.images, (std::vector<MemoryImage*>{&bound, &copy}));
    }
    // The process host is cleared before the local host goes out of scope; otherwise images made
    // later would register with a dead object.
    ImageHost::SetProcessHost(nullptr);
    EXPECT_TRUE(host.images.empty());
}

TEST(MemoryImage, CopyOfPackedImageLeavesSourcePacked) {
    MemoryImage source(nullptr);
    auto px = Gradient(32, 32);
    source.SetBits(px.data(), 32, 32, true);
    source.mRows = 2;
    source.mCelAnimation = std::make_unique<CelAnimation>();
    source.mCelAnimation->mFrameMap = {0, 1, 0};
    source.PurgeBits();
    ASSERT_EQ(source.mBits, nullptr);
    // Set after the purge, so the source holds both a packed copy and a texture. The copy must
    // take its pixels from the packed data and must not share the texture pointer.
    source.mTextureData = FakeTexture();

    MemoryImage copy(source);
    EXPECT_EQ(source.mBits, nullptr);
    EXPECT_NE(source.mPackedBits, nullptr);
    ASSERT_NE(copy.mBits, nullptr);
    EXPECT_EQ(copy.mPackedBits, nullptr);
    EXPECT_EQ(copy.mTextureData, nullptr);
    EXPECT_EQ(copy.mRows, 2);
    ASSERT_NE(copy.mCelAnimation, nullptr);
    // The animation is cloned: a different object with an equal frame map, so each image can own
    // and free its own.
    EXPECT_NE(copy.mCelAnimation.get(), source.mCelAnimation.get());
    EXPECT_EQ(copy.mCelAnimation->mFrameMap, source.mCelAnimation->mFrameMap);
    EXPECT_EQ(std::memcmp(copy.mBits.get(), px.data(), px.size() * 4), 0);
    EXPECT_EQ(copy.mBits[px.size()], MemoryImage::kGuardWord);

    copy.GetBits()[0] = 0;
    copy.MarkBitsChanged();
    // The source unpacks here for the first time, and its first pixel must be untouched by the
    // write to the copy.
    EXPECT_EQ(source.GetBits()[0], px[0]);
    // The token is not a real texture, so it is removed before the source is destroyed.
    source.mTextureData = nullptr;
}
