// Colours, rectangles, the palette builder and the mirrored-stretch mapping.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/palette_builder.h"
#include "framework/graphics/rect.h"

using namespace Brio;

TEST(Color, PackedFormRoundTripsAndDefaultsAreOpaque) {
    // Alpha is the top byte, then red, green and blue: 0x80 is alpha 128 and 0xFF is red 255.
    Color c(0x80FF0000u);
    EXPECT_EQ(c, Color(255, 0, 0, 128));
    EXPECT_EQ(c.PackedARGB(), 0x80FF0000u);
    EXPECT_EQ(Color(1, 2, 3).mAlpha, 255);
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    EXPECT_EQ(Color::Opaque(Color(9, 8, 7, 0)), Color(9, 8, 7));
    EXPECT_NE(Color(1, 2, 3, 4), Color(1, 2, 3, 5));
    // Out-of-range channels spill into their neighbours rather than being masked.
    EXPECT_EQ(Color(0, 0, 256, 0).PackedARGB(), 0x00000100u);
}

// Edges that meet give a rectangle of zero width at the shared edge, as at x = 10 in the first
// case. A gap of one gives all zeros. Both orders of the operands must agree.
TEST(Rect, IntersectionKeepsTouchingEdgesAndDropsApartOnes) {
    struct Case {
        Rect a, b, want;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {-5, -5, 10, 10}, {0, 0, 5, 5}},
        {{2, 3, 4, 5}, {0, 0, 100, 100}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersection(c.b), c.want);
        EXPECT_EQ(c.b.Intersection(c.a), c.want);
    }
    EXPECT_EQ(FRect(0, 0, 10.5, 10).Intersection(FRect(10.5, 0, 5, 5)), FRect(10.5, 0, 0, 5));
    EXPECT_EQ(FRect(0, 0, 1, 1).Intersection(FRect(2, 0, 1, 1)), FRect());
}

TEST(PaletteBuilder, EntriesInOrderOfFirstAppearance) {
    // The third pixel repeats the first and reuses index 0, so the transparent one takes entry 2.
    const uint32_t px[] = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0x00000000};
    uint8_t idx[4];
    uint32_t pal[256];
    ASSERT_TRUE(BuildPalette(px, 2, 2, idx, pal));
    EXPECT_EQ(pal[0], 0xFF000000u);
    EXPECT_EQ(pal[1], 0xFFFFFFFFu);
    EXPECT_EQ(pal[2], 0x00000000u);
    EXPECT_EQ(std::vector<uint8_t>(idx, idx + 4), (std::vector<uint8_t>{0, 1, 0, 2}));
}

TEST(PaletteBuilder, AtMost256DistinctValues) {
    // Values that differ only in alpha are distinct; descending order exercises the inserts.
    std::vector<uint32_t> px(32 * 9);
    // The first 256 values run through alpha 255 down to 0; the ninth row starts again at 255.
    for (size_t i = 0; i < px.size(); ++i) px[i] = (uint32_t(255 - i % 256) << 24) | 0x123456;
    std::vector<uint8_t> idx(px.size());
    uint32_t pal[256];
    ASSERT_TRUE(BuildPalette(px.data(), 32, 8, idx.data(), pal));
    // This checks the round trip through index and palette, not the order of the entries.
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(pal[idx[i]], px[i]);
    // The first pixel of the ninth row becomes the 257th distinct value, one more than the palette
    // holds.
    px[256] = 0x00ABCDEF;
    EXPECT_FALSE(BuildPalette(px.data(), 32, 9, idx.data(), pal));
}

TEST(MapMirroredStretch, ClippedRightPartMapsToSourceLeft) {
    FRect src;
    Rect dest;
    // The 100-wide source is stretched to 200, of which the clip keeps 150. The 50 columns lost on
    // the right show source columns 0 to 25 when mirrored, so the source starts at 25 and is 75
    // wide.
    ASSERT_TRUE(MapMirroredStretch(Rect(0, 0, 100, 50), Rect(0, 0, 150, 100), Rect(0, 0, 200, 100), src, dest));
    EXPECT_EQ(dest, Rect(0, 0, 150, 100));
    EXPECT_EQ(src, FRect(25, 0, 75, 50));
    EXPECT_FALSE(MapMirroredStretch(Rect(0, 0, 100, 50), Rect(300, 0, 10, 10), Rect(0, 0, 200, 100), src, dest));
}
