// Memory image blits: the opaque-run, over, grey, colour and additive paths, mirroring and clipping.
#include "memory_image_pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace Brio {
namespace {

using test::At;
using test::MakeFilled;
using test::MakeImage;
using test::Pixels;

// One row of the table: a single source pixel, the destination pixel under it, and the word that
// must be there afterwards.
struct BlitCase {
    const char* what;
    uint32_t source;
    uint32_t dest;
    bool destOpaque;  // alpha flags forced clear: the opaque path
    Color colour;
    int32_t mode;
    uint32_t expected;
};

// One source pixel over one destination pixel, every path and mode.
TEST(MemoryImageBlit, PathsMatchWorkedExamples) {
    // Additive channels are clamped, as in 250 + 10 = 260 giving 255, and the destination alpha of
    // 0x40 stays. A coloured addition scales first: 128 * 255 / 256 = 127 and 128 * 128 / 256 =
    // 64, hence 7F and 40. Several results fall just short of FF because the blending rounds down;
    // they are exact expectations, not tolerances.
    const BlitCase cases[] = {
        {"opaque copies the word", 0xFF123456, 0xFF000000, true, Color::White, 0, 0xFF123456},
        {"opaque path blends translucent", 0x80FFFFFF, 0xFF000000, true, Color::White, 0, 0xFF7F7F7F},
        {"opaque path skips transparent", 0x00FFFFFF, 0xFF010203, true, Color::White, 0, 0xFF010203},
        {"over a transparent destination", 0x80FFFFFF, 0x00000000, false, Color::White, 0, 0x80FEFEFE},
        {"over skips alpha 0", 0x00FFFFFF, 0x00000000, false, Color::White, 0, 0x00000000},
        {"grey colour halves the weight", 0xFFFFFFFF, 0xFF000000, false, Color(255, 255, 255, 128), 0, 0xFF7F7F7F},
        {"grey colour scales red and blue apart", 0xFFFFFFFF, 0xFF000000, false, Color(128, 128, 128, 255), 0,
         0xFF7E7F7E},
        {"colour path", 0xFFFFFFFF, 0xFF000000, false, Color(255, 0, 0, 255), 0, 0xFFFD0000},
        {"additive white saturates", 0xFF0A141E, 0x40FAFAFA, false, Color::White, 1, 0x40FFFFFF},
        {"additive coloured", 0xFF808080, 0xFF000000, false, Color(255, 128, 0, 255), 1, 0xFF7F4000},
        {"draw mode 2 draws nothing", 0xFFFFFFFF, 0xFF000000, false, Color::White, 2, 0xFF000000},
    };
    for (const BlitCase& c : cases) {
        auto source = MakeFilled(1, 1, c.source);
        auto dest = MakeFilled(1, 1, c.dest);
        // The destination's flags choose the path, so they are forced after the image has been
        // built, when the scan has already set them from the pixels.
        if (c.destOpaque) dest->ForceAlphaFlags(false, false);
        else dest->ForceAlphaFlags(true, true);
        dest->Blt(source.get(), 0, 0, Rect(0, 0, 1, 1), c.colour, c.mode);
        EXPECT_EQ(At(*dest, 0, 0), c.expected) << c.what;
    }
}

TEST(MemoryImageBlit, AdditiveUsesTheSourceAlphaFlag) {
    // A source with only transparent and opaque pixels adds every pixel, transparent ones too.
    auto flat = MakeImage(2, 1, {0x00404040, 0xFF404040});
    auto dest = MakeFilled(2, 1, 0xFF101010);
    dest->Blt(flat.get(), 0, 0, Rect(0, 0, 2, 1), Color::White, 1);
    EXPECT_EQ(At(*dest, 0, 0), 0xFF505050u);
    EXPECT_EQ(At(*dest, 1, 0), 0xFF505050u);
    // With translucent pixels each one is weighted by its alpha.
    auto soft = MakeImage(2, 1, {0x80404040, 0x00404040});
    auto dest2 = MakeFilled(2, 1, 0xFF101010);
    dest2->Blt(soft.get(), 0, 0, Rect(0, 0, 2, 1), Color::White, 1);
    EXPECT_EQ(At(*dest2, 0, 0), 0xFF303030u);
    EXPECT_EQ(At(*dest2, 1, 0), 0xFF101010u);
}

// Mirroring happens before clipping: the row a, b, c becomes c, b, a, and the part outside the
// destination is cut from that.
TEST(MemoryImageBlit, MirrorReversesAndDropsTheRightmostSourceColumn) {
    const uint32_t a = 0xFF0000AA, b = 0xFF0000BB, c = 0xFF0000CC;
    auto source = MakeImage(3, 1, {a, b, c});
    auto dest = MakeFilled(4, 1, 0xFF000000);
    dest->ForceAlphaFlags(false, false);
    dest->BltMirror(source.get(), 1, 0, Rect(0, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{0xFF000000, c, b, a}));
    auto edge = MakeFilled(4, 1, 0xFF000000);
    // One column to the left of the image, the mirrored row loses c, the rightmost source column,
    // and b, a remain. The plain blit at the same place loses a instead.
    edge->BltMirror(source.get(), -1, 0, Rect(0, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*edge), (std::vector<uint32_t>{b, a, 0xFF000000, 0xFF000000}));
    auto plain = MakeFilled(4, 1, 0xFF000000);
    plain->Blt(source.get(), -1, 0, Rect(0, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*plain), (std::vector<uint32_t>{b, c, 0xFF000000, 0xFF000000}));
}

TEST(MemoryImageBlit, ClipsEveryModeToTheDestination) {
    auto source = MakeFilled(4, 4, 0xFF101010);
    // Over black, adding 0x10 gives the same word as copying it, so one set of expectations serves
    // both modes.
    for (int mode : {0, 1}) {
        auto dest = MakeFilled(3, 3, 0xFF000000);
        // Covers x 1 to 4 and y -2 to 1, of which columns 1 and 2 in rows 0 and 1 are on the
        // image.
        dest->Blt(source.get(), 1, -2, Rect(0, 0, 4, 4), Color::White, mode);
        // Covers x -3 to 0 and y 2 to 5, which leaves the single pixel (0, 2).
        dest->BltMirror(source.get(), -3, 2, Rect(0, 0, 4, 4), Color::White, mode);
        EXPECT_EQ(At(*dest, 0, 0), 0xFF000000u) << mode;
        EXPECT_EQ(At(*dest, 1, 0), 0xFF101010u) << mode;
        EXPECT_EQ(At(*dest, 2, 1), 0xFF101010u) << mode;
        EXPECT_EQ(At(*dest, 0, 2), 0xFF101010u) << mode;
        EXPECT_EQ(At(*dest, 1, 2), 0xFF000000u) << mode;
        EXPECT_EQ(At(*dest, 2, 2), 0xFF000000u) << mode;
    }
    // Nothing lands: not marked changed.
    auto dest = MakeFilled(3, 3, 0xFF000000);
    const int before = dest->mBitsChangedCount;
    dest->Blt(source.get(), 5, 5, Rect(0, 0, 4, 4), Color::White, 0);
    // Draw mode 2 does not count as a change here either, unlike DrawLine, which raises the
    // counter even for a mode it does not draw.
    dest->Blt(source.get(), 0, 0, Rect(0, 0, 4, 4), Color::White, 2);
    EXPECT_EQ(dest->mBitsChangedCount, before);
}

TEST(MemoryImageBlit, SubImageAndPaletteSources) {
    std::vector<uint32_t> pixels(16);
    for (int i = 0; i < 16; ++i) pixels[i] = 0xFF000000u | uint32_t(i);
    auto parent = MakeImage(4, 4, pixels);
    Image view;
    // The source rectangle of the blit is relative to the view. Its pixel (0, 0) is parent index 2
    // * 4 + 1 = 9, and the next row starts 4 further on, at 13.
    view.InitSubImage(parent.get(), Rect(1, 2, 2, 2));
    auto dest = MakeFilled(2, 2, 0);
    dest->ForceAlphaFlags(false, false);
    dest->Blt(&view, 0, 0, Rect(0, 0, 2, 2), Color::White, 0);
    EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{pixels[9], pixels[10], pixels[13], pixels[14]}));
    // The mark goes on the image that owns the pixels, not on the view.
    EXPECT_TRUE(parent->mUsedAsSource);

    auto palette = MakeImage(2, 1, {0xFF00FF00, 0x80FF0000});
    // From here the source gives its pixels through a palette; the translucent entry must still be
    // blended, 0x80 of red over black giving 7F.
    ASSERT_TRUE(palette->Palletize());
    auto target = MakeFilled(2, 1, 0xFF000000);
    target->ForceAlphaFlags(false, false);
    target->Blt(palette.get(), 0, 0, Rect(0, 0, 2, 1), Color::White, 0);
    EXPECT_EQ(At(*target, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(At(*target, 1, 0), 0xFF7F0000u);
}

// Positions near the 32-bit limits, as only damaged data gives them, draw what lies on the image or
// nothing, and never overflow.
TEST(MemoryImageBlit, PositionsNearTheLimitsDrawOnlyWhatLiesOnTheImage) {
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    auto source = MakeFilled(4, 4, 0xFFFFFFFF);
    const std::vector<uint32_t> none(16, 0xFF000000);
    std::vector<uint32_t> corner = none;
    // What is left of an outline starting at (1, 1) whose right and bottom edges are far away: the
    // top edge in row 1 (5, 6, 7) and the left edge in column 1 (5, 9, 13).
    for (int i : {5, 6, 7, 9, 13}) corner[size_t(i)] = 0xFFFFFFFF;
    const uint8_t coverage[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // For the first span, x plus width would pass the largest 32-bit value; the second ends at the
    // smallest value plus 8, still far to the left.
    const Span far[] = {{0, kMax - 1, 4}, {1, kMin, 8}};
    // This span lies on the image itself; its case moves the coverage map to the far left, so that
    // the distance from map to pixel no longer fits 32 bits.
    const Span near[] = {{0, 0, 4}};
    struct Case {
        const char* what;
        // Takes the destination as a parameter, so each case draws on a fresh image and cannot
        // hide a stray pixel of an earlier one.
        std::function<void(MemoryImage&)> draw;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"blit whose source is cut before the far right",
         [&](MemoryImage& d) { d.Blt(source.get(), kMax - 2, 0, Rect(-5, 0, 10, 4), Color::White, 0); }, none},
        {"mirrored blit cut before the far right",
         [&](MemoryImage& d) { d.BltMirror(source.get(), kMax - 2, 0, Rect(0, 0, 10, 4), Color::White, 0); }, none},
        {"outline off the far corner", [](MemoryImage& d) { d.DrawRect(Rect(1, 1, kMax, kMax), Color::White, 0); },
         corner},
        {"spans at the limits",
         [&](MemoryImage& d) { d.FillSpansWithCoverage(far, 2, Color::White, 0, coverage, 0, 0, 4, 4); }, none},
        {"coverage at the far left",
         [&](MemoryImage& d) { d.FillSpansWithCoverage(near, 1, Color::White, 0, coverage, kMin, 0, 4, 4); }, none},
        {"stretch ending before the image",
         [&](MemoryImage& d) {
             // The destination ends at the smallest value plus the largest, which is -1, just left
             // of column 0.
             d.BltStretched(source.get(), Rect(kMin, 0, kMax, 4), Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), Color::White, 0,
                            true);
         },
         none},
        {"smooth stretch of a source far outside",
         [&](MemoryImage& d) {
             // The destination covers the whole image, but the source positions all lie far
             // outside the source, so nothing may be read or drawn.
             d.BltStretched(source.get(), Rect(0, 0, 4, 4), Rect(kMin, kMin, 4, 4), Rect(0, 0, 4, 4), Color::White, 0,
                            false);
         },
         none},
    };
    for (const Case& c : cases) {
        auto dest = MakeFilled(4, 4, 0xFF000000);
        dest->ForceAlphaFlags(false, false);
        c.draw(*dest);
        // The whole image is compared, so a pixel written at a wrapped-round position would show
        // up too.
        EXPECT_EQ(Pixels(*dest), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace Brio
