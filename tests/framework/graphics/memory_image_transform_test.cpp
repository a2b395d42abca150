// Stretched, rotated, sub-pixel and matrix blits of the memory image, read back as small golden images.
#include "framework/graphics/graphics.h"
#include "framework/raster/triangle_fillers.h"
#include "memory_image_pixels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brio {
namespace {

using test::At;
using test::MakeFilled;
using test::MakeImage;
using test::Pixels;

std::vector<uint32_t> numbered(int w, int h) {
    std::vector<uint32_t> p(size_t(w) * h);
    for (int i = 0; i < w * h; ++i) p[size_t(i)] = 0xFF000000u | uint32_t(i * 0x010203);
    return p;
}

TEST(MemoryImageStretch, FastSameSizeGoesThroughTheOverPath) {
    auto source = MakeImage(3, 2, numbered(3, 2));
    auto dest = MakeFilled(3, 2, 0xFF000000);
    dest->BltStretched(source.get(), Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), Color::White, 0, true);
    const auto expected = numbered(3, 2);
    for (int i = 0; i < 6; ++i) {
        const uint32_t s = expected[size_t(i)];
        const uint32_t r = ((s >> 16 & 0xFF) * 255) >> 8, g = ((s >> 8 & 0xFF) * 255) >> 8, b = ((s & 0xFF) * 255) >> 8;
        EXPECT_EQ(Pixels(*dest)[size_t(i)], 0xFF000000u | r << 16 | g << 8 | b) << i;
    }
    auto white = MakeFilled(1, 1, 0xFFFFFFFF);
    auto onto = MakeFilled(2, 2, 0xFF000000);
    onto->BltStretched(white.get(), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Rect(0, 0, 2, 2), Color::White, 0, true);
    EXPECT_EQ(Pixels(*onto), std::vector<uint32_t>(4, 0xFFFEFEFE));
}

// A coloured fast stretch used to draw nothing; it now takes the blit's grey or colour path.
TEST(MemoryImageStretch, FastWithAColourDrawsColoured) {
    auto white = MakeFilled(2, 2, 0xFFFFFFFF);
    auto dest = MakeFilled(4, 4, 0xFF000000);
    dest->BltStretched(white.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color(255, 255, 255, 128), 0,
                       true);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, 0xFF7F7F7F));
    auto red = MakeFilled(4, 4, 0xFF000000);
    red->BltStretched(white.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color(255, 0, 0), 0, true);
    EXPECT_EQ(Pixels(*red), std::vector<uint32_t>(16, 0xFFFD0000));
}

TEST(MemoryImageStretch, SmoothEnlargeInterpolatesAndShrinkAverages) {
    // Black and white doubled across four columns: weights 257, 171, 85 and 0 on black.
    auto pair = MakeImage(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto dest = MakeFilled(4, 1, 0xFF000000);
    dest->BltStretched(pair.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, false);
    // Resampled 0, 85, 171, 255 at alpha 255, then (c * 255) >> 8 over opaque black.
    EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{0xFF000000, 0xFF545454, 0xFFAAAAAA, 0xFFFEFEFE}));

    // Four white pixels into one: each weighs trunc(0.25 * 257) = 64 and the sum returns 255.
    auto row = MakeFilled(4, 1, 0xFFFFFFFF);
    auto one = MakeFilled(1, 1, 0x00000000);
    one->BltStretched(row.get(), Rect(0, 0, 1, 1), Rect(0, 0, 4, 1), Rect(0, 0, 1, 1), Color::White, 3, false);
    EXPECT_EQ(At(*one, 0, 0), 0xFFFFFFFFu);

    // The additive mode has no stretched form: it blends as the normal one.
    auto normal = MakeFilled(4, 1, 0xFF000000), additive = MakeFilled(4, 1, 0xFF000000);
    normal->BltStretched(pair.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, false);
    additive->BltStretched(pair.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 1, false);
    EXPECT_EQ(Pixels(*normal), Pixels(*additive));
}

// The smooth resampler scales by the colour too, so a tinted or faded sprite does not turn white and opaque.
TEST(MemoryImageStretch, SmoothTakesTheColour) {
    auto white = MakeFilled(2, 2, 0xFFFFFFFF);
    const struct {
        Color color;
        uint32_t expected;
    } cases[] = {
        {Color::White, 0xFFFEFEFE},
        {Color(255, 0, 0), 0xFFFE0000},
        {Color(255, 255, 255, 128), 0xFF7F7F7F},
    };
    for (const auto& c : cases) {
        auto dest = MakeFilled(4, 4, 0xFF000000);
        dest->BltStretched(white.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), c.color, 0, false);
        EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, c.expected)) << std::hex << c.expected;
    }
}

TEST(MemoryImageStretch, ClippingKeepsThePictureInPlace) {
    auto source = MakeImage(4, 4, numbered(4, 4));
    for (bool fast : {true, false}) {
        auto whole = MakeFilled(8, 8, 0xFF000000), half = MakeFilled(8, 8, 0xFF000000);
        whole->BltStretched(source.get(), Rect(0, 0, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, fast);
        half->BltStretched(source.get(), Rect(0, 0, 8, 8), Rect(0, 0, 4, 4), Rect(4, 0, 100, 100), Color::White, 0,
                           fast);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (x < 4) {
                    EXPECT_EQ(At(*half, x, y), 0xFF000000u) << fast << " " << x << "," << y;
                } else if (fast) {
                    EXPECT_EQ(At(*half, x, y), At(*whole, x, y)) << x << "," << y;
                } else {
                    // The smooth resampler spreads its samples over the drawn width: close, not equal.
                    const int a = At(*half, x, y) & 0xFF, b = At(*whole, x, y) & 0xFF;
                    EXPECT_NEAR(a, b, 4) << x << "," << y;
                }
            }
        }
    }
}

TEST(MemoryImageRotate, SubPixelBlitAtWholePixels) {
    // At angle 0 and a whole-pixel position every source column and row is drawn, edges included
    // (neighbours past the edge repeat it); each opaque white sample weighs 254 of 256.
    auto white = MakeFilled(5, 4, 0xFFFFFFFF);
    auto dest = MakeFilled(20, 10, 0xFF000000);
    dest->BltF(white.get(), 10.0f, 5.0f, Rect(0, 0, 5, 4), Rect(0, 0, 20, 10), Color::White, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool drawn = x >= 10 && x <= 14 && y >= 5 && y <= 8;
            EXPECT_EQ(At(*dest, x, y), drawn ? 0xFFFDFDFDu : 0xFF000000u) << x << "," << y;
        }

    // The edge pixels keep their own colours: the right column and bottom row are not mixed with
    // whatever lies beyond the source rectangle.
    auto framed = MakeImage(3, 3,
                            {0xFFFF0000, 0xFFFF0000, 0xFFFF0000,  //
                             0xFFFF0000, 0xFFFF0000, 0xFF0000FF,  //
                             0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    auto edges = MakeFilled(6, 6, 0xFF000000);
    edges->BltF(framed.get(), 1.0f, 1.0f, Rect(0, 0, 2, 2), Rect(0, 0, 6, 6), Color::White, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool drawn = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(At(*edges, x, y), drawn ? 0xFFFD0000u : 0xFF000000u) << x << "," << y;
        }

    // Half a pixel across: the sprite keeps its width, its right edge drawn from the last column.
    auto half = MakeFilled(20, 10, 0xFF000000);
    half->BltF(white.get(), 10.5f, 5.0f, Rect(0, 0, 5, 4), Rect(0, 0, 20, 10), Color::White, 0);
    for (int x = 10; x <= 16; ++x) EXPECT_EQ(At(*half, x, 6), x >= 11 && x <= 15 ? 0xFFFDFDFDu : 0xFF000000u) << x;

    // Partly transparent over a transparent destination: alpha A - 1, colour divided back out.
    auto soft = MakeFilled(4, 4, 0x80FFFFFF);
    auto clear = MakeFilled(8, 8, 0x00000000);
    clear->BltF(soft.get(), 2.0f, 2.0f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0);
    EXPECT_EQ(At(*clear, 3, 2), 0x7EFDFDFDu);

    // Additive adds the premultiplied sample and keeps the destination's alpha.
    auto grey = MakeFilled(8, 8, 0x40101010);
    grey->BltF(white.get(), 1.0f, 1.0f, Rect(0, 0, 5, 4), Rect(0, 0, 8, 8), Color::White, 1);
    EXPECT_EQ(At(*grey, 2, 1), 0x40FFFFFFu);
}

TEST(MemoryImageRotate, TransparentNeighboursLeaveThePixelEvenWhenAdding) {
    auto clear = MakeFilled(4, 4, 0x00FFFFFF);
    auto dest = MakeFilled(8, 8, 0xFF123456);
    dest->BltF(clear.get(), 2.0f, 2.0f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 1);
    dest->BltRotated(clear.get(), 2.0f, 2.0f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.7, 2, 2);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64, 0xFF123456));
}

TEST(MemoryImageRotate, UnusablePositionsDrawNothing) {
    auto white = MakeFilled(4, 4, 0xFFFFFFFF);
    auto dest = MakeFilled(8, 8, 0xFF000000);
    dest->BltRotated(white.get(), 1e30f, 2, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.3, 2, 2);
    dest->BltRotated(white.get(), -1e30f, -1e30f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0, 0, 0);
    dest->BltRotated(white.get(), 2, 2, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, std::nan(""), 2, 2);
    dest->BltRotated(white.get(), 2, 2, Rect(-3, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.3, 2, 2);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64, 0xFF000000));
}

TEST(MemoryImageRotate, QuarterTurnIsCounterClockwise) {
    // Top half red, bottom half blue, turned a quarter about its centre: red goes to the left.
    std::vector<uint32_t> px(64);
    for (int i = 0; i < 64; ++i) px[size_t(i)] = i < 32 ? 0xFFFF0000 : 0xFF0000FF;
    auto source = MakeImage(8, 8, px);
    auto dest = MakeFilled(8, 8, 0xFF000000);
    dest->BltRotated(source.get(), 0.0f, 0.0f, Rect(0, 0, 8, 8), Rect(0, 0, 8, 8), Color::White, 0, M_PI / 2, 4, 4);
    for (int y = 2; y < 6; ++y) {
        EXPECT_GT((At(*dest, 1, y) >> 16) & 0xFF, 200u) << y;
        EXPECT_EQ(At(*dest, 1, y) & 0xFF, 0u) << y;
        EXPECT_GT(At(*dest, 6, y) & 0xFF, 200u) << y;
        EXPECT_EQ((At(*dest, 6, y) >> 16) & 0xFF, 0u) << y;
    }
}

TEST(MemoryImageRotate, NothingIsWrittenOutsideTheClip) {
    auto white = MakeFilled(16, 16, 0xFFFFFFFF);
    auto dest = MakeFilled(12, 12, 0xFF000000);
    dest->BltRotated(white.get(), -4.0f, -4.0f, Rect(0, 0, 16, 16), Rect(3, 2, 5, 6), Color::White, 0, 0.5, 8, 8);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 3 || x >= 8 || y < 2 || y >= 8) {
                EXPECT_EQ(At(*dest, x, y), 0xFF000000u) << x << "," << y;
            }
    EXPECT_NE(At(*dest, 5, 5), 0xFF000000u);
}

class MemoryImageMatrix : public ::testing::Test {
protected:
    void SetUp() override { InitTriangleFillers(); }
};

TEST_F(MemoryImageMatrix, IdentityCentresTheSourceOnThePosition) {
    // Centred at (2, 2) with the half-pixel shift, a 4 x 4 image covers pixels 0..3 texel for texel,
    // its last column and row included.
    auto source = MakeImage(4, 4, numbered(4, 4));
    auto dest = MakeFilled(6, 6, 0x00000000);
    dest->BltMatrix(source.get(), 2, 2, Matrix3x3{}, Rect(0, 0, 6, 6), Color::White, 0, Rect(0, 0, 4, 4), false);
    const auto expected = numbered(4, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(*dest, x, y), x < 4 && y < 4 ? expected[size_t(y * 4 + x)] : 0u) << x << "," << y;
}

TEST_F(MemoryImageMatrix, ClipLargerThanTheImageIsHeldToIt) {
    // A quad far larger than the image with a clip larger still: every pixel drawn, none written past it.
    auto source = MakeFilled(64, 64, 0xFFFFFFFF);
    auto dest = MakeFilled(4, 3, 0xFF000000);
    Matrix3x3 scale;
    scale.m00 = scale.m11 = 4.0f;
    dest->BltMatrix(source.get(), 2, 2, scale, Rect(-50, -50, 500, 500), Color::White, 0, Rect(0, 0, 64, 64), false);
    const TriVertex tri[3] = {{-100, -100, 0, 0}, {300, -100, 1, 0}, {-100, 300, 0, 1}};
    dest->BltTrianglesTex(source.get(), tri, 1, Rect(-50, -50, 500, 500), Color::White, 0, 0, 0, false);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(12, 0xFFFFFFFF));
}

TEST_F(MemoryImageMatrix, DestinationFormatFollowsTheAlphaFlags) {
    auto soft = MakeFilled(2, 2, 0x80FFFFFF);
    auto with_alpha = MakeFilled(2, 2, 0x00000000);
    with_alpha->BltMatrix(soft.get(), 1, 1, Matrix3x3{}, Rect(0, 0, 2, 2), Color::White, 0, Rect(0, 0, 2, 2), false);
    EXPECT_EQ(At(*with_alpha, 0, 0), 0x7FFEFEFEu);  // 8888: over transparent, alpha a - 1
    auto opaque = MakeFilled(2, 2, 0x00000000);
    opaque->ForceAlphaFlags(false, false);
    opaque->BltMatrix(soft.get(), 1, 1, Matrix3x3{}, Rect(0, 0, 2, 2), Color::White, 0, Rect(0, 0, 2, 2), false);
    EXPECT_EQ(At(*opaque, 0, 0), 0xFF7F7F7Fu);  // 888: the destination counts as opaque
}

// The rasteriser has no additive form; the image is not reported changed when nothing was drawn.
TEST_F(MemoryImageMatrix, AdditiveDrawsNothingAndLeavesTheImageUnchanged) {
    auto source = MakeFilled(2, 2, 0xFFFFFFFF);
    auto dest = MakeFilled(4, 4, 0xFF000000);
    const int before = dest->mBitsChangedCount;
    dest->BltMatrix(source.get(), 2, 2, Matrix3x3{}, Rect(0, 0, 4, 4), Color::White, 1, Rect(0, 0, 2, 2), false);
    const TriVertex tri[3] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}};
    dest->BltTrianglesTex(source.get(), tri, 1, Rect(0, 0, 4, 4), Color::White, 1, 0, 0, false);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, 0xFF000000));
    EXPECT_EQ(dest->mBitsChangedCount, before);
    dest->BltTrianglesTex(source.get(), tri, 1, Rect(0, 0, 4, 4), Color::White, 0, 0, 0, false);
    EXPECT_EQ(dest->mBitsChangedCount, before + 1);
}

TEST_F(MemoryImageMatrix, TrianglesMapSubImagesAndVertexColours) {
    // Parent 8 x 4: left half red, right half blue; the view shows the right half.
    std::vector<uint32_t> px(32);
    for (int i = 0; i < 32; ++i) px[size_t(i)] = (i % 8) < 4 ? 0xFFFF0000 : 0xFF0000FF;
    auto parent = MakeImage(8, 4, px);
    Image view;
    view.InitSubImage(parent.get(), Rect(4, 0, 4, 4));
    auto dest = MakeFilled(4, 4, 0xFF000000);
    const TriVertex quad[6] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}, {4, 0, 1, 0}, {4, 4, 1, 1}, {0, 4, 0, 1}};
    dest->BltTrianglesTex(&view, quad, 2, Rect(0, 0, 4, 4), Color::White, 0, 0, 0, false);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, 0xFF0000FF));
    EXPECT_TRUE(parent->mUsedAsSource);

    // Vertex colours modulate when any is non-zero: half-grey vertices halve the texels.
    TriVertex grey[6];
    for (int i = 0; i < 6; ++i) grey[i] = quad[i], grey[i].color = 0xFF808080;
    auto shaded = MakeFilled(4, 4, 0xFF000000);
    shaded->BltTrianglesTex(&view, grey, 2, Rect(0, 0, 4, 4), Color::White, 0, 0, 0, false);
    EXPECT_EQ(Pixels(*shaded), std::vector<uint32_t>(16, 0xFF00007F));
}

// The drawing context's second texture (the lantern's ray over the darkness) multiplies the alpha
// the triangles are drawn with, as the accelerated display's second stage does.
TEST_F(MemoryImageMatrix, TheSecondTextureMultipliesTheAlpha) {
    auto dark = MakeFilled(4, 4, 0xFF000000);
    // Alpha 0, half and whole across four texels.
    auto shade = MakeImage(4, 1, {0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    struct Case {
        float u2Left, u2Right;
        bool repeat;
        std::vector<uint32_t> row;  // columns 0, 20, 40, 60 of the drawn row
    };
    const Case cases[] = {
        {0, 1, false, {0xFFFFFFFF, 0xFF7F7F7F, 0xFF000000, 0xFF000000}},
        // Beyond the texture its edge texels repeat, or the texture does.
        {-1, 1, false, {0xFFFFFFFF, 0xFFFFFFFF, 0xFF7F7F7F, 0xFF000000}},
        {-1, 1, true, {0xFFFFFFFF, 0xFF000000, 0xFF7F7F7F, 0xFF000000}},
    };
    for (const Case& c : cases) {
        auto dest = MakeFilled(64, 8, 0xFFFFFFFF);
        TriVertex quad[6] = {{0, 0, 0, 0}, {64, 0, 1, 0}, {0, 8, 0, 1}, {64, 0, 1, 0}, {64, 8, 1, 1}, {0, 8, 0, 1}};
        for (TriVertex& v : quad) v.u2 = v.x == 0 ? c.u2Left : c.u2Right, v.v2 = v.y / 8;
        Graphics g(dest.get());
        g.SetSmoothBlend(false);
        g.SetAuxTexture(shade.get());
        g.SetMeshFlagD(c.repeat);
        g.DrawTrianglesTex(dark.get(), quad, 2);
        for (int y : {0, 7}) {
            const std::vector<uint32_t> row = {At(*dest, 0, y), At(*dest, 20, y), At(*dest, 40, y), At(*dest, 60, y)};
            EXPECT_EQ(row, c.row) << c.u2Left << " .. " << c.u2Right << (c.repeat ? " repeated" : "") << ", row " << y;
        }
        // Without a second texture the triangles draw whole.
        g.SetAuxTexture(nullptr);
        g.DrawTrianglesTex(dark.get(), quad, 2);
        EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64 * 8, 0xFF000000));
    }
}

// The pixels kept under a run drawn with the second texture stay in a buffer for the next frame
// until they are given back, as the main menu does; a draw after that grows it again.
TEST_F(MemoryImageMatrix, TheKeptPixelsAreGivenBack) {
    auto dark = MakeFilled(4, 4, 0xFF000000);
    auto shade = MakeImage(4, 1, {0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    TriVertex quad[6] = {{0, 0, 0, 0}, {64, 0, 1, 0}, {0, 8, 0, 1}, {64, 0, 1, 0}, {64, 8, 1, 1}, {0, 8, 0, 1}};
    for (TriVertex& v : quad) v.u2 = v.x == 0 ? 0.0f : 1.0f, v.v2 = v.y / 8;
    const auto draw = [&] {
        auto dest = MakeFilled(64, 8, 0xFFFFFFFF);
        Graphics g(dest.get());
        g.SetSmoothBlend(false);
        g.SetAuxTexture(shade.get());
        g.DrawTrianglesTex(dark.get(), quad, 2);
        return Pixels(*dest);
    };
    ReleaseKeptPixels();
    const std::vector<uint32_t> first = draw();
    EXPECT_GE(ReleaseKeptPixels(), size_t{64 * 8});
    EXPECT_EQ(ReleaseKeptPixels(), 0u);
    EXPECT_EQ(draw(), first);
    EXPECT_GE(ReleaseKeptPixels(), size_t{64 * 8});
}

}  // namespace
}  // namespace Brio
