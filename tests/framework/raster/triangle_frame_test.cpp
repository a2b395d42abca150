// The shared scan-conversion frame, exercised through the 8888 T filler and the fixed-point helpers.
#include "framework/raster/fixed_point.h"
#include "framework/raster/triangle_fillers.h"
#include "raster_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace Brio {
namespace {

using rastertest::Surface;
using rastertest::Texture;
using rastertest::Vertex;

// Draws triangles through the filler table into surfaces that usually start at 0, then judges
// coverage by which pixels are no longer 0. That works because the texture holds no zero texel and
// the 8888 filler writes alpha 0xFF. The expected counts rest on one rule: a pixel belongs to a
// triangle when its integer coordinates lie inside it or on a left or top edge, while samples on a
// right or bottom edge are left out.
class TriangleFrame : public ::testing::Test {
protected:
    void SetUp() override { InitTriangleFillers(); }

    // Fills with the 8888 T filler; texel (c, r) = 0x00010000 * r + c + 1 so pixels tell which was read.
    void Fill(Surface& s, RasterVertex a, RasterVertex b, RasterVertex c) {
        RasterVertex v[3] = {a, b, c};
        // A second copy of the arguments, because v itself is handed to the filler and could be
        // written through the pointer.
        const RasterVertex before[3] = {a, b, c};
        gTriangleFillers[16](v, s.Bits(), s.Pitch(), &texture_, nullptr);
        EXPECT_EQ(0, std::memcmp(v, before, sizeof v)) << "a filler must not change its vertices";
    }

    // Counts nonzero pixels, so the result means coverage only on a surface created with 0.
    static int Covered(const Surface& s) {
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) n += s.At(x, y) != 0;
        return n;
    }

    // Must stay declared before texture_, which is built from it: members are initialised in
    // declaration order. The values run from 1 at (0, 0) to 0x000F0020 at (31, 15).
    std::vector<uint32_t> texels_ = [] {
        std::vector<uint32_t> t(32 * 16);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 32; ++c) t[r * 32 + c] = 0x00010000u * r + c + 1;
        return t;
    }();
    RasterTexture texture_ = Texture(texels_, 32, 16);
};

TEST(FixedPoint, OperationsMatchTheirDefinitions) {
    // Arguments are 16.16 fixed point, so 0x40000 is 4.0. Its reciprocal 0.25 comes back with 32
    // fraction bits: 0.25 * 2^32 = 2^30.
    EXPECT_EQ(raster::Reciprocal(0x40000), int64_t{1} << 30);
    EXPECT_EQ(raster::Gradient(-0x40000, 0x40000), -0x10000);
    EXPECT_EQ(raster::Ceiling(0x30000), 3);
    // One unit above 3.0 already rounds up to 4, while -0.5 in the next check rounds towards zero
    // because that is its ceiling.
    EXPECT_EQ(raster::Ceiling(0x30001), 4);
    EXPECT_EQ(raster::Ceiling(-0x8000), 0);
    EXPECT_EQ(raster::Snap(0x18000), 0x20000);
    // 2.0 * -0.5 = -1.0, so the sign must survive the shift back to 16 fraction bits.
    EXPECT_EQ(raster::Scale(0x20000, -0x8000), -0x10000);
}

TEST_F(TriangleFrame, TenPixelTriangleFillsRowsOfFourToOne) {
    Surface s(8, 8, true, 0);
    Fill(s, Vertex(0, 0), Vertex(4, 0), Vertex(0, 4));
    // Row y spans x from 0 up to but not including 4 - y. Row 4 holds only the bottom vertex and
    // stays empty, giving 4 + 3 + 2 + 1 = 10.
    const int widths[] = {4, 3, 2, 1, 0};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(x, y) != 0, x < widths[y]) << x << "," << y;
    EXPECT_EQ(Covered(s), 10);
}

TEST_F(TriangleFrame, QuadStripFillsEachPixelOnce) {
    Surface first(4, 4, true, 0), second(4, 4, true, 0);
    Fill(first, Vertex(0, 0), Vertex(2, 0), Vertex(0, 2));
    // The shared diagonal runs through (1, 1). It is a right edge for the first triangle and a
    // left edge for the second, so only the second draws that pixel: 3 + 1 = 4 pixels for the 2 x
    // 2 square.
    Fill(second, Vertex(2, 0), Vertex(2, 2), Vertex(0, 2));
    EXPECT_NE(first.At(0, 0), 0u);
    EXPECT_NE(first.At(1, 0), 0u);
    EXPECT_NE(first.At(0, 1), 0u);
    EXPECT_EQ(Covered(first), 3);
    EXPECT_NE(second.At(1, 1), 0u);
    EXPECT_EQ(Covered(second), 1);
}

TEST_F(TriangleFrame, TexelsLandOnTheirPixels) {
    Surface s(6, 6, true, 0);
    Fill(s, Vertex(0, 0, 0, 0), Vertex(4, 0, 4, 0), Vertex(0, 4, 0, 4));
    Fill(s, Vertex(4, 0, 4, 0), Vertex(4, 4, 4, 4), Vertex(0, 4, 0, 4));
    // Texture coordinates equal positions here, so pixel (3, 2) must read texel 0x00020004 and
    // show 0xFF020004. An error in either triangle's gradients or its starting offset shows as a
    // neighbouring texel.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), 0xFF000000u | (texels_[y * 32 + x])) << x << "," << y;
    EXPECT_EQ(Covered(s), 16);
}

TEST_F(TriangleFrame, EmptyTrianglesDrawNothing) {
    const std::array<RasterVertex, 3> cases[] = {
        {Vertex(0, 3.2), Vertex(4, 3.5), Vertex(1, 3.9)},  // no integer row in [3.2, 3.9)
        {Vertex(0, 0), Vertex(2, 1), Vertex(4, 2)},        // collinear
        {Vertex(0, 2), Vertex(3, 2), Vertex(6, 2)},        // one y
    };
    for (const auto& c : cases) {
        Surface s(8, 8, true, 0);
        Fill(s, c[0], c[1], c[2]);
        EXPECT_EQ(Covered(s), 0);
    }
}

TEST_F(TriangleFrame, FlatTopAndFlatBottomHalves) {
    Surface flatTop(8, 8, true, 0), flatBottom(8, 8, true, 0);
    Fill(flatTop, Vertex(0, 0), Vertex(4, 0), Vertex(2, 4));
    Fill(flatBottom, Vertex(2, 0), Vertex(0, 4), Vertex(4, 4));
    // The edges are x = y / 2 and x = 4 - y / 2. Row 1 spans 0.5 to 3.5 and takes pixels 1, 2 and
    // 3; row 3 spans 1.5 to 2.5 and takes only pixel 2.
    EXPECT_EQ(Covered(flatTop), 4 + 3 + 2 + 1);
    EXPECT_EQ(Covered(flatBottom), 0 + 1 + 2 + 3);  // the apex sample (2, 0) lies on the right edge
    EXPECT_NE(flatTop.At(0, 0), 0u);
    EXPECT_EQ(flatBottom.At(2, 0), 0u);
}

TEST_F(TriangleFrame, AnyVertexOrderCoversTheSamePixels) {
    const RasterVertex p[3] = {Vertex(0.3, 0.7), Vertex(6.6, 2.2), Vertex(2.1, 7.4)};
    Surface reference(8, 8, true, 0);
    Fill(reference, p[0], p[1], p[2]);
    // Has to start in ascending order, since next_permutation stops after the last one; from here
    // it visits all six orders, and so both windings.
    std::array<int, 3> order{0, 1, 2};
    do {
        Surface s(8, 8, true, 0);
        Fill(s, p[order[0]], p[order[1]], p[order[2]]);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(x, y) != 0, reference.At(x, y) != 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TriangleFrame, RowsStepByWholePixelsOfThePitch) {
    // 4 * 40 + 3 bytes at 32 bits and 2 * 40 + 1 bytes at 16 bits both step 40 pixels a row.
    std::vector<uint32_t> wide(40 * 4 + 8, 0);
    RasterVertex v[3] = {Vertex(0, 0), Vertex(2, 0), Vertex(0, 2)};
    // The pitch is in bytes: 163 / 4 gives 40 whole pixels. Row 1 of this triangle has one pixel,
    // so index 40 is written and 41 is not; a step of 41 would swap the two results.
    gTriangleFillers[16](v, wide.data(), 4 * 40 + 3, &texture_, nullptr);
    EXPECT_NE(wide[40], 0u);
    EXPECT_EQ(wide[41], 0u);
    // A nonzero background, because a dark texel can turn into 0 at 16 bits and would then look
    // undrawn.
    std::vector<uint16_t> narrow(40 * 4 + 8, 0x1234);
    gTriangleFillers[80](v, narrow.data(), 2 * 40 + 1, &texture_, nullptr);
    EXPECT_NE(narrow[40], 0x1234);
    EXPECT_EQ(narrow[41], 0x1234);
}

TEST_F(TriangleFrame, TexelIndexBeyondCountReadsZero) {
    // u one unit below 0 has integer part 65535: the index is past count and the pixel opaque black.
    Surface s(2, 2, true, 0x12345678);
    RasterVertex v[3] = {Vertex(0, 0), Vertex(2, 0), Vertex(0, 2)};
    // With the same u and v at all three vertices the gradients are zero, so each pixel samples
    // this one texel.
    for (RasterVertex& r : v) r.u = -1, r.v = 0;
    gTriangleFillers[16](v, s.Bits(), s.Pitch(), &texture_, nullptr);
    EXPECT_EQ(s.At(0, 0), 0xFF000000u);

    // Index count - 1 reads the last texel, index count reads 0.
    for (RasterVertex& r : v) r.u = 31 << 16, r.v = 15 << 16;
    // 15 * 32 + 31 = 511, the last of 512 texels. With u at 32 below, the index becomes 512 and
    // falls just outside.
    gTriangleFillers[16](v, s.Bits(), s.Pitch(), &texture_, nullptr);
    EXPECT_EQ(s.At(0, 0), 0xFF000000u | texels_.back());
    for (RasterVertex& r : v) r.u = 32 << 16, r.v = 15 << 16;
    gTriangleFillers[16](v, s.Bits(), s.Pitch(), &texture_, nullptr);
    EXPECT_EQ(s.At(0, 0), 0xFF000000u);
}

}  // namespace
}  // namespace Brio
