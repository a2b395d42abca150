// Display-surface images: making the surface, colour keys, locks, purging, and never losing pixels.
#include "display_fixture.h"

#include "../graphics/memory_image_pixels.h"

#include <gtest/gtest.h>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

using DDImageTest = DisplayFixture;

TEST_F(DDImageTest, SurfacesTakeTheDisplayFormatAndKeyTransparentPixels) {
    StartOn(dd::kFormat565);
    auto opaque = Image(2, 1, {0xFFFF0000, 0xFF00FF00});
    ASSERT_TRUE(opaque->GenerateDDSurface());
    EXPECT_EQ(SurfaceAt(*opaque, 0, 0), 0xF800u);
    EXPECT_EQ(SurfaceAt(*opaque, 1, 0), 0x07E0u);
    uint32_t key = 0;
    EXPECT_FALSE(opaque->mSurface->get_color_key(key));
    EXPECT_FALSE(opaque->mColorKeyed);

    // The first transparent pixel converts to pure blue, which an opaque pixel shows too: the key
    // becomes the lowest value no visible pixel takes.
    auto keyed = Image(3, 1, {0x000000FF, 0xFF0000FF, 0xFFFFFFFF});
    ASSERT_TRUE(keyed->GenerateDDSurface());
    ASSERT_TRUE(keyed->mSurface->get_color_key(key));
    EXPECT_EQ(key, 0x0000u);
    EXPECT_EQ(SurfaceAt(*keyed, 0, 0), 0x0000u);
    EXPECT_EQ(SurfaceAt(*keyed, 1, 0), 0x001Fu);
    EXPECT_TRUE(keyed->mColorKeyed);
    // Black is taken as well: the next free value.
    auto crowded = Image(3, 1, {0x000000FF, 0xFF0000FF, 0xFF000000});
    ASSERT_TRUE(crowded->GenerateDDSurface());
    ASSERT_TRUE(crowded->mSurface->get_color_key(key));
    EXPECT_EQ(key, 0x0001u);

    auto translucent = Image(1, 1, {0x80FFFFFF});
    EXPECT_FALSE(translucent->GenerateDDSurface());
    EXPECT_FALSE(translucent->mSurface);
}

TEST_F(DDImageTest, ThirtyTwoBitSurfacesKeyWithTheLow24Bits) {
    StartOn(dd::kFormat888);
    auto keyed = Image(3, 1, {0x00123456, 0xFF123456, 0xFFABCDEF});
    ASSERT_TRUE(keyed->GenerateDDSurface());
    uint32_t key = 0;
    ASSERT_TRUE(keyed->mSurface->get_color_key(key));
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(SurfaceAt(*keyed, 1, 0), 0x123456u);
    EXPECT_EQ(SurfaceAt(*keyed, 2, 0), 0xABCDEFu);
}

TEST_F(DDImageTest, LocksNestAndVideoMemoryMovesTheSurface) {
    StartOn(dd::kFormat565);
    auto image = Image(4, 4, std::vector<uint32_t>(16, 0xFF336699));
    ASSERT_TRUE(image->LockSurface());
    ASSERT_TRUE(image->LockSurface());
    image->UnlockSurface();
    EXPECT_TRUE(image->mSurface->locked());
    image->UnlockSurface();
    EXPECT_FALSE(image->mSurface->locked());
    EXPECT_FALSE(image->UnlockSurface());

    const dd::Surface* before = image->mSurface.get();
    image->SetVideoMemory(false);
    EXPECT_EQ(image->mSurface.get(), before);
    image->SetVideoMemory(true);
    EXPECT_FALSE(image->mSurface);
    ASSERT_TRUE(image->GenerateDDSurface());
    EXPECT_TRUE(image->mSurface->caps() & dd::kCapsVideoMemory);
    EXPECT_EQ(At(*image, 3, 3), 0xFF336699u);

    // The display's own images are left alone by purging.
    DDImage* screen = display_->GetScreenImage();
    auto surface = screen->mSurface;
    screen->PurgeBits();
    EXPECT_EQ(screen->mSurface, surface);
    EXPECT_TRUE(screen->mSurfaceSupplied);
}

// The memory stores stay the authority: whatever happens to the surface, the pixels come back.
TEST_F(DDImageTest, PixelsSurviveReleaseRecreationAndPurging) {
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        const std::vector<uint32_t> pixels = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
        // 8-8-8 keeps every bit; 5-6-5 keeps what the display can show.
        auto expected = [&](uint32_t p) {
            if (format.bit_count == 32) return p;
            const uint32_t r = (p >> 19) & 0x1F, g = (p >> 10) & 0x3F, b = (p >> 3) & 0x1F;
            return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
        };

        // Purged with a wanted surface: the surface is ready and the pixels are still exact.
        auto purged = Image(2, 2, pixels);
        purged->mSurfaceWanted = true;
        purged->PurgeBits();
        ASSERT_TRUE(purged->mSurface);
        EXPECT_FALSE(purged->mBits);
        EXPECT_EQ(Pixels(*purged), pixels);

        // Drawn on the surface, then its surface released: the drawing is read back.
        auto drawn = Image(2, 2, pixels);
        drawn->FillRect(Rect(0, 0, 1, 1), Color(255, 255, 255), 0);
        ASSERT_TRUE(drawn->mPixelsInSurface);
        EXPECT_FALSE(drawn->mBits);
        drawn->DeleteDDSurface();
        EXPECT_FALSE(drawn->mSurface);
        const uint32_t white = format.bit_count == 16 ? 0xFFFFFFFFu : 0xFFFEFEFEu;
        EXPECT_EQ(Pixels(*drawn),
                  (std::vector<uint32_t>{white, expected(pixels[1]), expected(pixels[2]), expected(pixels[3])}));

        // Re-created in video memory, and the display started again: still the same.
        auto moved = Image(2, 2, pixels);
        moved->FillRect(Rect(1, 1, 1, 1), Color(0, 0, 0), 0);
        moved->SetVideoMemory(true);
        ASSERT_EQ(Start(), DDInterface::RESULT_OK);
        EXPECT_FALSE(moved->mSurface);
        EXPECT_EQ(Pixels(*moved)[3], 0xFF000000u);
        EXPECT_EQ(Pixels(*moved)[1], expected(pixels[1]));
        EXPECT_EQ(Pixels(*purged), pixels);
    }
}

TEST_F(DDImageTest, ImagesOutliveTheirDisplay) {
    StartOn(dd::kFormat888);
    auto image = Image(1, 1, {0xFF010203});
    image->FillRect(Rect(0, 0, 1, 1), Color(4, 5, 6), 0);
    display_.reset();
    host_.display = nullptr;
    EXPECT_EQ(image->mDDInterface, nullptr);
    EXPECT_EQ(At(*image, 0, 0), 0xFF030405u);
    // Without a display it draws in memory.
    image->FillRect(Rect(0, 0, 1, 1), Color(7, 8, 9), 0);
    EXPECT_EQ(At(*image, 0, 0), 0xFF070809u);
}

}  // namespace
}  // namespace Brio::test
