// The polygon entry: flags to slot, strips, clipping to the rectangle, and unsafe input.
#include "framework/raster/raster_polygon.h"
#include "framework/raster/triangle_fillers.h"
#include "raster_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Brio {
namespace {

using rastertest::Surface;

constexpr RasterColor kWhiteColor{255, 255, 255, 255};

class RasterPolygonTest : public ::testing::Test {
protected:
    void SetUp() override { InitTriangleFillers(); }

    // Draws with an opaque texture whose texel (c, r) is 0xFF000000 + r * 256 + c + 1.
    void Draw(Surface& s, const std::vector<PolygonVertex>& strip, int clipX, int clipY, int clipW, int clipH,
              int drawMode = 0, int format = RASTER_FORMAT_8888) {
        RasterSourceImage image{texels_.data(), 8, 8, false, false};
        RasterPolygonToBits(strip.data(), static_cast<int32_t>(strip.size()), &image, kWhiteColor, drawMode, clipX,
                            clipY, clipW, clipH, s.Bits(), s.Pitch(), format, false, false);
    }

    static int Changed(const Surface& s, uint32_t fill) {
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) n += s.At(x, y) != fill;
        return n;
    }

    // A quad over the whole 8 x 8 texture placed at (x, y), size w x h, as a strip of four.
    static std::vector<PolygonVertex> Quad(float x, float y, float w, float h) {
        return {{x, y, 0, 0, 0xFFFFFFFF},
                {x + w, y, 1, 0, 0xFFFFFFFF},
                {x, y + h, 0, 1, 0xFFFFFFFF},
                {x + w, y + h, 1, 1, 0xFFFFFFFF}};
    }

    std::vector<uint32_t> texels_ = [] {
        std::vector<uint32_t> t(64);
        for (int i = 0; i < 64; ++i) t[i] = 0xFF000000u + (i / 8) * 256 + i % 8 + 1;
        return t;
    }();
};

TEST(RasterFillerIndex, FlagsAndFormatsPickTheirSlot) {
    struct Case {
        int format;
        bool textured, alpha, vertex, colorized, filtered;
        int slot;
    };
    const Case cases[] = {
        {0x8888, false, false, false, false, false, 0},
        {0x8888, false, false, false, true, true, 3},
        {0x8888, false, true, true, false, true, 5},  // B only with T
        {0x8888, true, false, false, false, false, 16},
        {0x8888, true, false, true, true, false, 22},
        {0x8888, true, false, false, false, true, 25},  // filtering always blends
        {0x8888, true, false, true, true, true, 31},
        {0x8888, true, true, false, true, false, 26},
        {0x888, true, false, false, false, false, 48},
        {0x565, true, true, true, false, false, 92},
        {0x555, true, true, true, true, true, 127},
        {0x1234, true, false, false, false, false, 16},  // unknown codes draw as 8888
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasterFillerIndex(c.format, c.textured, c.alpha, c.vertex, c.colorized, c.filtered), c.slot)
            << c.format << " " << c.slot;
}

TEST_F(RasterPolygonTest, StripCountsDecideTheTriangles) {
    Surface two(8, 8, true, 0), three(8, 8, true, 0), four(8, 8, true, 0);
    auto quad = Quad(0, 0, 4, 4);
    Draw(two, {quad[0], quad[1]}, 0, 0, 8, 8);
    EXPECT_EQ(Changed(two, 0), 0);
    Draw(three, {quad[0], quad[1], quad[2]}, 0, 0, 8, 8);
    EXPECT_EQ(Changed(three, 0), 10);
    Draw(four, quad, 0, 0, 8, 8);
    EXPECT_EQ(Changed(four, 0), 16);
    // Texel (c, r) of the 8 x 8 texture scaled by 1/2 lands on pixel (c / 2, r / 2).
    EXPECT_EQ(four.At(3, 2), texels_[4 * 8 + 6]);
}

TEST_F(RasterPolygonTest, AnyChannelBelowOpaqueWhiteColorizes) {
    // Opaque white draws texels as they are (T); alpha 254 takes the TC filler, which costs a step.
    std::vector<uint32_t> white(64, 0xFFFFFFFF);
    RasterSourceImage image{white.data(), 8, 8, false, false};
    auto quad = Quad(0, 0, 4, 4);
    Surface plain(4, 4, true, 0), tinted(4, 4, true, 0);
    RasterPolygonToBits(quad.data(), 4, &image, RasterColor{255, 255, 255, 255}, 0, 0, 0, 4, 4, plain.Bits(),
                        plain.Pitch(), RASTER_FORMAT_8888, false, false);
    RasterPolygonToBits(quad.data(), 4, &image, RasterColor{254, 255, 255, 255}, 0, 0, 0, 4, 4, tinted.Bits(),
                        tinted.Pitch(), RASTER_FORMAT_8888, false, false);
    EXPECT_EQ(plain.At(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(tinted.At(2, 2), 0xFFFEFEFEu);
}

TEST_F(RasterPolygonTest, NonZeroDrawModeAndFlatColourDrawNothing) {
    Surface s(8, 8, true, 0);
    Draw(s, Quad(0, 0, 4, 4), 0, 0, 8, 8, 1);
    EXPECT_EQ(Changed(s, 0), 0);
    auto quad = Quad(0, 0, 4, 4);
    RasterPolygonToBits(quad.data(), 4, nullptr, RasterColor{255, 10, 20, 30}, 0, 0, 0, 8, 8, s.Bits(), s.Pitch(),
                        RASTER_FORMAT_8888, false, false);
    EXPECT_EQ(Changed(s, 0), 0);
    // With vertex colours the untextured quad is Gouraud-filled.
    RasterPolygonToBits(quad.data(), 4, nullptr, kWhiteColor, 0, 0, 0, 8, 8, s.Bits(), s.Pitch(), RASTER_FORMAT_8888,
                        false, true);
    EXPECT_EQ(s.At(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Changed(s, 0), 16);
}

// The transformed-image drawing shifts by half a pixel: an image drawn onto a destination of its own
// size fills every pixel, its last column and row included, and nothing beyond the clip.
TEST_F(RasterPolygonTest, ClipRectangleIsFilledToItsLastColumnAndRow) {
    Surface s(10, 10, true, 0);
    Draw(s, Quad(-0.5f, -0.5f, 8, 8), 0, 0, 8, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(s.At(x, y), (x < 8 && y < 8) ? texels_[y * 8 + x] : 0u) << x << "," << y;

    // A larger quad cut by an inner clip rectangle fills exactly that rectangle.
    Surface t(10, 10, true, 0);
    Draw(t, Quad(-3, -3, 16, 16), 2, 3, 5, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(t.At(x, y) != 0, x >= 2 && x < 7 && y >= 3 && y < 7) << x << "," << y;
}

TEST_F(RasterPolygonTest, TriangleOutsideTheClipLeavesTheNextOneDrawn) {
    Surface s(8, 8, true, 0);
    // Strip triangle 0 lies wholly left of the clip; triangle 1 reaches into it.
    std::vector<PolygonVertex> strip = {{-9, 0, 0, 0, 0}, {-5, 0, 0, 0, 0}, {-9, 4, 0, 0, 0}, {4, 4, 0, 0, 0}};
    Draw(s, strip, 0, 0, 8, 8);
    EXPECT_GT(Changed(s, 0), 0);
}

TEST_F(RasterPolygonTest, ClippedVerticesCarryInterpolatedColours) {
    // A horizontal alpha ramp drawn whole and cut by a clip gives the same pixels inside the clip.
    std::vector<PolygonVertex> strip = {
        {0, 0, 0, 0, 0x00FFFFFF}, {16, 0, 0, 0, 0xFFFFFFFF}, {0, 8, 0, 0, 0x00FFFFFF}, {16, 8, 0, 0, 0xFFFFFFFF}};
    Surface whole(16, 8, true, 0xFF000000), cut(16, 8, true, 0xFF000000);
    RasterPolygonToBits(strip.data(), 4, nullptr, kWhiteColor, 0, 0, 0, 16, 8, whole.Bits(), whole.Pitch(), 0x888,
                        false, true);
    RasterPolygonToBits(strip.data(), 4, nullptr, kWhiteColor, 0, 5, 1, 7, 6, cut.Bits(), cut.Pitch(), 0x888, false,
                        true);
    for (int y = 1; y < 7; ++y) {
        for (int x = 5; x < 12; ++x) {
            const int a = (whole.At(x, y) >> 16) & 0xFF, b = (cut.At(x, y) >> 16) & 0xFF;
            EXPECT_NEAR(a, b, 2) << x << "," << y;
        }
    }
    EXPECT_EQ(cut.At(4, 3), 0xFF000000u);
    EXPECT_EQ(cut.At(12, 3), 0xFF000000u);
}

TEST_F(RasterPolygonTest, NonFiniteCoordinatesDrawNothing) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float b : bad) {
        Surface s(8, 8, true, 0);
        auto quad = Quad(0, 0, 4, 4);
        quad[1].x = b;
        quad[2].y = b;
        Draw(s, quad, 0, 0, 8, 8);
        EXPECT_EQ(Changed(s, 0), 0);
        // Out-of-range texture coordinates are held to the 16.16 range and read as 0 or clamped texels.
        auto wild = Quad(0, 0, 4, 4);
        wild[3].u = b;
        wild[0].v = 1e30f;
        Draw(s, wild, 0, 0, 8, 8);
    }
}

// An edge that moves 32768 pixels or more per row overflows its 16.16 slope; such a triangle stays
// within the x range of its vertices.
TEST_F(RasterPolygonTest, OverflowingSlopeStaysInsideTheVertices) {
    InitTriangleFillers();
    std::vector<uint32_t> bits(256 * 16, 0);  // rows of 256 pixels; every case lies on row 10
    std::vector<uint32_t> texels(64, 0xFFFFFFFF);
    RasterTexture texture = rastertest::Texture(texels, 8, 8);
    const int32_t cases[][6] = {
        {1047690, 655362, 9761596, 655357, 7387144, 655360},
        {2701246, 655357, 3883742, 655361, 3950067, 655358},
        {1031324, 655359, 13039788, 655357, 12113071, 655361},
    };
    for (const auto& c : cases) {
        std::fill(bits.begin(), bits.end(), 0u);
        RasterVertex v[3] = {};
        for (int i = 0; i < 3; ++i) v[i].x = c[2 * i], v[i].y = c[2 * i + 1];
        gTriangleFillers[16](v, bits.data(), 256 * 4, &texture, nullptr);
        const int lo = std::min({c[0], c[2], c[4]}) >> 16;
        const int end = (std::max({c[0], c[2], c[4]}) + 0xFFFF) >> 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 256; ++x)
                if (bits[y * 256 + x]) {
                    EXPECT_TRUE(y == 10 && x >= lo && x < end) << x << "," << y;
                }
    }
}

TEST_F(RasterPolygonTest, UnknownFormatDrawsAs8888AndEmptyTextureReadsZero) {
    Surface a(8, 8, true, 0), b(8, 8, true, 0);
    Draw(a, Quad(0, 0, 4, 4), 0, 0, 8, 8, 0, 0x8888);
    Draw(b, Quad(0, 0, 4, 4), 0, 0, 8, 8, 0, 0x1234);
    EXPECT_EQ(a.wideBits, b.wideBits);

    Surface s(8, 8, true, 0x12345678);
    RasterSourceImage empty{nullptr, 0, 0, false, false};
    auto quad = Quad(0, 0, 4, 4);
    RasterPolygonToBits(quad.data(), 4, &empty, kWhiteColor, 0, 0, 0, 8, 8, s.Bits(), s.Pitch(), 0x8888, false, false);
    EXPECT_EQ(s.At(1, 1), 0xFF000000u);
}

}  // namespace
}  // namespace Brio
