// Memory image fills, lines and coverage spans against their worked examples.
#include "memory_image_pixels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brio {
namespace {

using test::At;
using test::MakeFilled;
using test::Pixels;

// The result depends on the destination's alpha as well: the same half-transparent white gives 7F
// over opaque black but keeps alpha 0x80 over a transparent pixel.
TEST(MemoryImageFill, FillRectBlendsByTheColourAlpha) {
    struct Case {
        const char* what;
        uint32_t dest;
        Color colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {"opaque colour is written exactly", 0x00000000, Color(1, 2, 3, 255), 0xFF010203},
        {"alpha 0 over opaque leaves it", 0xFF102030, Color(255, 255, 255, 0), 0xFF102030},
        {"alpha 0 over transparent clears", 0x00102030, Color(255, 255, 255, 0), 0x00000000},
        {"white 128 over opaque black", 0xFF000000, Color(255, 255, 255, 128), 0xFF7F7F7F},
        {"white 128 over transparent", 0x00000000, Color(255, 255, 255, 128), 0x80FEFEFE},
    };
    for (const Case& c : cases) {
        auto image = MakeFilled(3, 3, c.dest);
        // Covers just (1, 1) and (2, 1); the neighbours to the left and below are checked to catch
        // a fill that is one pixel too large.
        image->FillRect(Rect(1, 1, 2, 1), c.colour, 0);
        EXPECT_EQ(At(*image, 1, 1), c.expected) << c.what;
        EXPECT_EQ(At(*image, 2, 1), c.expected) << c.what;
        EXPECT_EQ(At(*image, 0, 1), c.dest) << c.what;
        EXPECT_EQ(At(*image, 1, 2), c.dest) << c.what;
    }
}

TEST(MemoryImageFill, RectanglesOutsideTheImageAreHeldToIt) {
    auto image = MakeFilled(4, 4, 0xFF000000);
    const int before = image->mBitsChangedCount;
    // Clipped to rows 2 and 3 over the full width.
    image->FillRect(Rect(-2, 2, 100, 100), Color(9, 9, 9), 0);
    // Rows -5 to 0 and columns from 3 on leave the single pixel (3, 0), which is cleared to 0,
    // alpha included.
    image->ClearRect(Rect(3, -5, 10, 6));
    EXPECT_EQ(At(*image, 0, 3), 0xFF090909u);
    EXPECT_EQ(At(*image, 3, 0), 0u);
    EXPECT_EQ(At(*image, 2, 0), 0xFF000000u);
    EXPECT_GT(image->mBitsChangedCount, before);
}

TEST(MemoryImageFill, StraightLinesAreRectangles) {
    auto image = MakeFilled(16, 4, 0xFF000000);
    // The ends may come in either order and are cut to whole pixels: 10.7 becomes 10 and 3.2
    // becomes 3. Both ends are drawn, so 8 pixels change.
    image->DrawLine(10.7, 1, 3.2, 1, Color(255, 0, 0), 1);  // horizontal: blended whatever the mode
    for (int x = 0; x < 16; ++x) EXPECT_EQ(At(*image, x, 1), x >= 3 && x <= 10 ? 0xFFFF0000u : 0xFF000000u) << x;
    // The vertical case works the same way: 3.9 and 0.1 give rows 3 and 0, the full height.
    image->DrawLine(2, 3.9, 2, 0.1, Color(0, 255, 0), 0);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(At(*image, 2, y), 0xFF00FF00u) << y;
}

TEST(MemoryImageFill, PlainAndAdditiveLines) {
    auto plain = MakeFilled(6, 6, 0xFF000000);
    plain->DrawLine(0, 0, 5, 3, Color::White, 0);
    int touched = 0;
    for (uint32_t p : Pixels(*plain)) {
        if (p != 0xFF000000u) {
            // A slanted line is blended even with an opaque colour and ends at FE, where the
            // straight lines above write FF exactly.
            EXPECT_EQ(p, 0xFFFEFEFEu);
            ++touched;
        }
    }
    EXPECT_EQ(touched, 6);  // one pixel per column
    EXPECT_EQ(At(*plain, 0, 0), 0xFFFEFEFEu);
    EXPECT_EQ(At(*plain, 5, 3), 0xFFFEFEFEu);

    auto additive = MakeFilled(5, 5, 0xFF800000);
    additive->DrawLine(0, 0, 3, 3, Color(200, 10, 0, 255), 1);
    // Red is 128 + 200 = 328, held at 255; green is 0 + 10. The end point (3, 3) is included and
    // (4, 4) is not.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(*additive, i, i), 0xFFFF0A00u) << i;
    EXPECT_EQ(At(*additive, 4, 4), 0xFF800000u);
    EXPECT_EQ(At(*additive, 1, 0), 0xFF800000u);
}

TEST(MemoryImageFill, AntiAliasedDiagonalAndUnknownModes) {
    auto image = MakeFilled(6, 6, 0xFF000000);
    // The line runs exactly through the pixels, so no weight is spread to the neighbours.
    image->DrawLineAA(0, 0, 4, 4, Color::White, 0);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(At(*image, i, i), 0xFFFEFEFEu) << i;
    EXPECT_EQ(At(*image, 1, 0), 0xFF000000u);
    EXPECT_EQ(At(*image, 5, 5), 0xFF000000u);

    auto other = MakeFilled(6, 6, 0xFF000000);
    const int before = other->mBitsChangedCount;
    other->DrawLineAA(0, 0, 5, 3, Color::White, 1);
    other->DrawLine(0, 0, 5, 3, Color::White, 2);
    for (uint32_t p : Pixels(*other)) EXPECT_EQ(p, 0xFF000000u);
    // Both calls draw nothing, yet each one counts as a change; the counter says that a draw was
    // asked for, not that pixels differ.
    EXPECT_EQ(other->mBitsChangedCount, before + 2);
}

TEST(MemoryImageFill, LinesWithCoordinatesThatCannotBeDrawnAreIgnored) {
    auto image = MakeFilled(4, 4, 0xFF000000);
    // Neither value can be converted to a pixel position, so such a line has to be dropped before
    // any conversion to an integer.
    const double nan = std::nan(""), huge = 1e300;
    image->DrawLine(nan, 1, 3, 1, Color::White, 0);
    image->DrawLine(0, 1, huge, 1, Color::White, 0);
    // This line would cross the image, but it is ignored whole rather than clipped.
    image->DrawLine(-huge, -huge, huge, huge, Color::White, 1);
    image->DrawLineAA(0, nan, 3, 2, Color::White, 0);
    for (uint32_t p : Pixels(*image)) EXPECT_EQ(p, 0xFF000000u);
}

TEST(MemoryImageFill, CoverageSpansWeighEachPixel) {
    auto image = MakeFilled(8, 2, 0xFF000000);
    const uint8_t coverage[] = {255, 0, 255, 127};
    const Span span{1, 2, 4};
    // The map is 4 x 1 with its corner at (2, 1), so the span's pixels x 2 to 5 take the four
    // coverage values in order.
    image->FillSpansWithCoverage(&span, 1, Color::White, 0, coverage, 2, 1, 4, 1);
    // Weights (255 * 256) >> 8 = 255 and (255 * 128) >> 8 = 127 over opaque black.
    EXPECT_EQ(At(*image, 2, 1), 0xFFFEFEFEu);
    EXPECT_EQ(At(*image, 3, 1), 0xFF000000u);
    EXPECT_EQ(At(*image, 4, 1), 0xFFFEFEFEu);
    EXPECT_EQ(At(*image, 5, 1), 0xFF7E7E7Eu);

    // Pixels whose coverage lies outside the map, or outside the image, are left alone.
    auto other = MakeFilled(8, 2, 0xFF000000);
    // Runs from x = -2 to 9, past the image on both sides and past the map, which covers x 2 to 5.
    const Span wide{0, -2, 12};
    other->FillSpansWithCoverage(&wide, 1, Color::White, 0, coverage, 2, 0, 4, 1);
    for (int x = 0; x < 8; ++x) {
        // Within the map x = 3 has coverage 0, so it keeps the background just like the pixels
        // outside.
        const uint32_t expected = x == 2 || x == 4 ? 0xFFFEFEFEu : x == 5 ? 0xFF7E7E7Eu : 0xFF000000u;
        EXPECT_EQ(At(*other, x, 0), expected) << x;
    }
}

}  // namespace
}  // namespace Brio
