// Memory image stores: views, locks, packing, alpha flags and the derived tables.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "framework/graphics/memory_image.h"
#include "framework/graphics/native_display.h"

using namespace Brio;

namespace {

// Bands of equal colour: distinct per pixel position class, and compressible.
std::vector<uint32_t> Gradient(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = 0xFF000000u | uint32_t((x / 4) << 8) | uint32_t(y / 2);
    return px;
}

} // namespace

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
    EXPECT_EQ(inner.do_get_pixel(1, 2), Color(px[(20 + 4 + 2) * 100 + 10 + 3 + 1]));
}

TEST(MemoryImage, PixelReadsOutsideTheImageAreTransparentBlack) {
    MemoryImage image(nullptr);
    auto px = Gradient(4, 4);
    image.SetBits(px.data(), 4, 4, true);
    Image view;
    view.InitSubImage(&image, Rect(1, 1, 2, 2));
    const Color none(0, 0, 0, 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 100000}}) {
        EXPECT_EQ(image.GetPixel(x, y), none);
        EXPECT_EQ(image.do_get_pixel(x, y), none);
    }
    // A view's own edge counts, even where the parent has pixels.
    EXPECT_EQ(view.GetPixel(2, 0), none);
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
        Image::Lock lock(&inner, Rect(2, 3, 4, 5), Image::LOCK_WRITEONLY);
        EXPECT_EQ(lock.mImage, &inner);
        EXPECT_EQ(lock.mRect, Rect(13, 25, 4, 5));
        EXPECT_EQ(lock.mPitch, 50 * 4);
        ASSERT_NE(lock.mPixels, nullptr);
        lock.mPixels[0] = 0x80FF2010;
        lock.Row(4)[3] = 0xFF0000FF;
    }
    EXPECT_EQ(parent.mBitsChangedCount, before + 1);
    EXPECT_EQ(parent.GetPixel(13, 25), Color(255, 32, 16, 128));
    EXPECT_EQ(parent.GetPixel(16, 29), Color(0, 0, 255, 255));
    EXPECT_TRUE(parent.mHasAlpha);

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
    EXPECT_LT(image.mPackedSize, 64u * 48u * 4u);

    uint32_t* bits = image.GetBits();
    EXPECT_EQ(std::memcmp(bits, px.data(), px.size() * 4), 0);
    EXPECT_EQ(bits[px.size()], MemoryImage::kGuardWord);
    EXPECT_NE(image.mPackedBits, nullptr) << "the packed copy stays until the next change";

    // A second purge reuses the packed copy; a change drops it.
    uint8_t* packed = image.mPackedBits;
    image.PurgeBits();
    EXPECT_EQ(image.mPackedBits, packed);
    image.GetBits()[0] = 0;
    image.MarkBitsChanged();
    EXPECT_EQ(image.mPackedBits, nullptr);
    EXPECT_EQ(image.mPackedSize, 0u);
}

TEST(MemoryImage, NoiseIsNotPurged) {
    MemoryImage image(nullptr);
    std::mt19937 rng(7);
    std::vector<uint32_t> px(128 * 128);
    for (auto& p : px)
        p = rng();
    image.SetBits(px.data(), 128, 128, true);
    uint32_t* bits = image.mBits;
    image.PurgeBits();
    EXPECT_EQ(image.mBits, bits);
    EXPECT_EQ(image.mPackedBits, nullptr);
    EXPECT_EQ(image.mPackedSize, 0u);
    EXPECT_FALSE(image.mPurgeAllowed);
    EXPECT_EQ(std::memcmp(image.mBits, px.data(), px.size() * 4), 0);
}

TEST(MemoryImage, RunLengthOfThreeHundredOpaquePixels) {
    MemoryImage image(nullptr);
    std::vector<uint32_t> px(300, 0xFF123456);
    image.SetBits(px.data(), 300, 1, true);
    const uint8_t* runs = image.GetRLAlphaData();
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(runs[i], 255) << i;
    for (int i = 46; i < 300; ++i)
        EXPECT_EQ(runs[i], 300 - i) << i;
}
