// Scan conversion of polygons, read back from a memory image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

using namespace Brio;

namespace {

// Paints each filled rectangle plainly, so only the spans of the scan conversion are tested.
class SpanCanvas : public MemoryImage {
public:
    SpanCanvas(int32_t w, int32_t h) : MemoryImage(nullptr) {
        Create(w, h);
        // FillRect writes to mBits directly, so the pixel array has to exist before the first
        // fill.
        GetBits();
    }
    // There is no blending and no bounds check here: the rectangle must already be clipped to the
    // canvas, which is the calling context's job.
    void FillRect(const Rect& r, const Color& c, int32_t) override {
        for (int32_t y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int32_t x = r.mX; x < r.mX + r.mWidth; ++x) mBits[y * mWidth + x] = c.PackedARGB();
        MarkBitsChanged();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < mHeight; ++y) {
            std::string row;
            // A pixel counts as filled when its alpha is not zero, so opaque black shows as '#'
            // and a test colour needs a non-zero alpha.
            for (int32_t x = 0; x < mWidth; ++x) row += GetPixel(x, y).mAlpha ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace

TEST(GraphicsPolygon, ConcaveNotchFillsExactlyTheFixture) {
    SpanCanvas canvas(14, 12);
    Graphics g(&canvas);
    g.SetColor(Color(200, 100, 50));
    // The notch spans x 4 to 8 from y = 4 down. After the translation by (1, 1) it leaves columns
    // 5 to 8 empty from row 5 on.
    const Point u[] = {{0, 0}, {12, 0}, {12, 10}, {8, 10}, {8, 4}, {4, 4}, {4, 10}, {0, 10}};
    g.Translate(1, 1);
    g.FillPolygon(u, 8, false);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{
                                 "..............",
                                 ".############.",
                                 ".############.",
                                 ".############.",
                                 ".############.",
                                 ".####....####.",
                                 ".####....####.",
                                 ".####....####.",
                                 ".####....####.",
                                 ".####....####.",
                                 ".####....####.",
                                 "..............",
                             }));
    EXPECT_EQ(canvas.GetPixel(1, 1), Color(200, 100, 50));
}

TEST(GraphicsPolygon, SlantedChevronFollowsPixelCentres) {
    SpanCanvas canvas(8, 8);
    Graphics g(&canvas);
    g.SetColor(Color(0, 0, 0));
    const Point chevron[] = {{0, 0}, {4, 2}, {8, 0}, {4, 8}};
    g.FillPolygon(chevron, 4, false);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{
                                 "#......#",
                                 ".##..##.",
                                 ".######.",
                                 "..####..",
                                 "..####..",
                                 "...##...",
                                 "...##...",
                                 "........",
                             }));
}

TEST(GraphicsPolygon, ClipLimitsRowsAndColumns) {
    SpanCanvas canvas(10, 10);
    Graphics g(&canvas);
    g.SetColor(Color(1, 1, 1));
    // The clip covers columns 2 to 5 and rows 3 and 4. The square reaches past the canvas on every
    // side, so the clip alone decides what is filled.
    g.SetClipRect(2, 3, 4, 2);
    const Point square[] = {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}};
    g.FillPolygon(square, 4, false);
    std::vector<std::string> want(10, "..........");
    want[3] = want[4] = "..####....";
    EXPECT_EQ(canvas.Rows(), want);
}
