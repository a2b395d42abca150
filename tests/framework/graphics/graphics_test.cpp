// The drawing context: state, clipping, primitives and the blits its image drawing chooses.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/transform2d.h"
#include "recording_image.h"

using namespace Brio;
using Brio::test::Call;
using Brio::test::RecordingImage;
using Brio::test::SizedImage;

TEST(Graphics, NewContextBindsToItsTarget) {
    RecordingImage target(100, 50);
    Graphics g(&target);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 100, 50));
    // The target points back at the context that last bound to it, and constructing a context
    // already binds it.
    EXPECT_EQ(target.mGraphics, &g);
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.mColorOp, 4);
    EXPECT_EQ(g.mSrcBlend, 5);
    EXPECT_EQ(g.mDestBlend, 6);

    // Create returns a new context on the same target, which takes over the back pointer; the
    // caller owns it.
    std::unique_ptr<Graphics> copy(g.Create());
    EXPECT_EQ(target.mGraphics, copy.get());
    EXPECT_EQ(copy->mClipRect, g.mClipRect);
    // A dead copy leaves no pointer behind; the next draw binds the live context again.
    copy.reset();
    EXPECT_EQ(target.mGraphics, nullptr);
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(target.mGraphics, &g);

    // Without an image nothing is drawn and the clip is empty.
    Graphics none;
    EXPECT_EQ(none.mClipRect, Rect(0, 0, 0, 0));
    none.SetColor(Color(1, 2, 3));
    none.FillRect(0, 0, 10, 10);
    none.DrawLine(0, 0, 5, 5);
}

// The sum of position and offset is truncated, not floored: 1 + 0.6 gives 1, and 0 - 0.6 gives 0
// rather than -1. Translate adds up: 5 + 1 = 6 across, and 10 - 3 + 1 = 8 down.
TEST(Graphics, TranslationTruncatesTowardZero) {
    RecordingImage target(100, 100);
    Graphics g(&target);
    g.mOffsetX = 0.6f;
    g.FillRect(1, 0, 2, 2);
    g.mOffsetX = -0.6f;
    g.FillRect(0, 0, 2, 2);
    g.mOffsetX = 0;
    g.Translate(5, -3);
    g.Translate(1, 1);
    g.FillRect(0, 10, 2, 2);
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.calls[0].dest, Rect(1, 0, 2, 2));
    EXPECT_EQ(target.calls[1].dest, Rect(0, 0, 2, 2));
    EXPECT_EQ(target.calls[2].dest, Rect(6, 8, 2, 2));
}

TEST(Graphics, ClipRectsAreTranslatedAndIntersected) {
    RecordingImage target(100, 100);
    Graphics g(&target);
    g.Translate(10, 10);
    // SetClipRect replaces the clip. Translated, x runs from -10 to 40 and y from 10 to 210; the
    // target then cuts this to 0..40 and 10..100.
    g.SetClipRect(-20, 0, 50, 200);
    EXPECT_EQ(g.mClipRect, Rect(0, 10, 40, 90));
    // ClipRect narrows the clip in force: x 15 to 115 meets 0 to 40 and leaves 15 to 40, a width
    // of 25.
    g.ClipRect(5, 5, 100, 10);
    EXPECT_EQ(g.mClipRect, Rect(15, 15, 25, 10));
    g.ClipRect(Rect(200, 200, 5, 5));
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 0, 0));
    // Clearing restores the whole target, even though the translation by (10, 10) is still set.
    g.ClearClipRect();
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 100, 100));
}

TEST(Graphics, StateStackRestoresEverythingIncludingTheTarget) {
    RecordingImage first(100, 100), second(20, 20);
    Graphics g(&first);
    g.SetColor(Color(1, 2, 3));
    g.SetClipRect(10, 10, 10, 10);
    g.PushState();
    g.mTargetImage = &second;
    g.SetColor(Color(9, 9, 9, 9));
    g.Translate(3, 4);
    g.ClipRect(0, 0, 1, 1);
    g.SetDrawMode(1);
    g.SetMeshFlagC(false);
    // A draw is what binds the context to its new target; without it there would be no back
    // pointer for PopState to clear.
    g.FillRect(0, 0, 1, 1);
    ASSERT_EQ(second.mGraphics, &g);
    g.PopState();
    EXPECT_EQ(g.mTargetImage, &first);
    EXPECT_EQ(second.mGraphics, nullptr);  // left behind, it must not keep pointing here
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3));
    EXPECT_EQ(g.mClipRect, Rect(10, 10, 10, 10));
    EXPECT_EQ(g.mOffsetX, 0);
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_TRUE(g.GetMeshFlagC());
    g.PopState();  // empty: nothing happens
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3));
}

// Alpha 0 suppresses the call, while alpha 1 is enough to let it through.
TEST(Graphics, FillRectSkipsOnlyTransparentColour) {
    RecordingImage target(100, 100);
    Graphics g(&target);
    g.SetColor(Color(10, 20, 30, 0));
    g.FillRect(0, 0, 5, 5);
    EXPECT_TRUE(target.calls.empty());
    g.SetColor(Color(10, 20, 30, 1));
    g.FillRect(200, 200, 5, 5);  // outside the clip: still one call, with an empty rectangle
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].dest.mWidth, 0);
}

// The outline reaches one pixel past its width and height. At (-2, 10) with size 5 the right side
// is column 3 and the bottom row 15, so the top edge keeps columns 0 to 3. The sides start one row
// down, at 11, and are 4 high, so corners are not painted twice.
TEST(Graphics, DrawRectInsideMakesOneCallAndAcrossTheClipFour) {
    RecordingImage target(100, 100);
    Graphics g(&target);
    g.DrawRect(10, 10, 5, 5);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].op, "DrawRect");
    EXPECT_EQ(target.calls[0].dest, Rect(10, 10, 5, 5));

    target.calls.clear();
    g.DrawRect(-2, 10, 5, 5);
    ASSERT_EQ(target.calls.size(), 4u);
    EXPECT_EQ(target.calls[0].dest, Rect(0, 10, 4, 1));
    EXPECT_EQ(target.calls[1].dest, Rect(0, 15, 4, 1));
    EXPECT_EQ(target.calls[2].dest, Rect());  // the left side lies wholly outside
    EXPECT_EQ(target.calls[3].dest, Rect(3, 11, 1, 4));
}

TEST(Graphics, LinesAreClippedInDoubles) {
    RecordingImage target(100, 100);
    Graphics g(&target);
    g.DrawLine(-10, 5, 10, 5);
    g.DrawLine(-10, 0, -5, 50);  // wholly left: no call
    // The end is cut to 99, the last column and row of the target, not to 100.
    g.DrawLine(50, 50, 150, 150);
    ASSERT_EQ(target.calls.size(), 2u);
    const double* a = target.calls[0].line;
    EXPECT_EQ((std::vector<double>{a[0], a[1], a[2], a[3]}), (std::vector<double>{0, 5, 10, 5}));
    const double* b = target.calls[1].line;
    EXPECT_EQ((std::vector<double>{b[0], b[1], b[2], b[3]}), (std::vector<double>{50, 50, 99, 99}));
}

// The last argument declares the polygon convex. With true the image may take it whole, and one
// that accepts ends the work there; with false it goes straight to spans.
TEST(Graphics, ConvexPolygonsAreOfferedToTheImageFirst) {
    RecordingImage target(100, 100);
    target.acceptsPolygons = true;
    Graphics g(&target);
    const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    g.FillPolygon(tri, 3, true);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].op, "PolyFill");
    target.calls.clear();
    g.FillPolygon(tri, 3, false);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].op, "FillSpans");
}

class GraphicsImageDraw : public ::testing::Test {
protected:
    // The target must be declared before the context, which takes its address: members are built
    // in this order and destroyed in reverse.
    RecordingImage target{100, 100};
    Graphics g{&target};
    Image sprite = SizedImage(10, 10);

    // Expects exactly one recorded call and returns it. With none, at() throws, which fails the
    // test instead of reading past the end. The reference lasts until the call list changes.
    const Call& Only() {
        EXPECT_EQ(target.calls.size(), 1u);
        return target.calls.at(0);
    }
};

// Three columns lie left of the target, so the blit starts at x = 0 from source column 3 with the
// remaining 7.
TEST_F(GraphicsImageDraw, ImageAtNegativeXBlitsTheVisiblePart) {
    g.DrawImage(&sprite, -3, 0);
    const Call& c = Only();
    EXPECT_EQ(c.op, "Blt");
    EXPECT_EQ(c.src, &sprite);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.source, Rect(3, 0, 7, 10));
}

TEST_F(GraphicsImageDraw, ViewsDrawFromTheirParent) {
    Image sheet = SizedImage(64, 64);
    Image cel;
    cel.InitSubImage(&sheet, Rect(20, 30, 10, 10));
    // The view's origin is added to the requested part: (20, 30) + (2, 3) = (22, 33) in the sheet.
    g.DrawImage(&cel, 5, 6, Rect(2, 3, 4, 4));
    const Call& c = Only();
    EXPECT_EQ(c.src, &sheet);
    EXPECT_EQ(c.source, Rect(22, 33, 4, 4));
    EXPECT_EQ(c.x, 5);
    EXPECT_EQ(c.y, 6);
}

TEST_F(GraphicsImageDraw, ScaledDrawStretchesAboutTheScaleCentre) {
    // Scaling affects position as well as size: about the initial centre, the origin, (5, 5)
    // becomes (10, 10) and 10 becomes 20.
    g.mScaleX = g.mScaleY = 2;
    g.DrawImage(&sprite, 5, 5);
    const Call& c = Only();
    EXPECT_EQ(c.op, "BltStretched");
    EXPECT_EQ(c.dest, Rect(10, 10, 20, 20));
    EXPECT_EQ(c.source, Rect(0, 0, 10, 10));
}

TEST_F(GraphicsImageDraw, SourceOutsideTheImageDrawsNothing) {
    // Each rectangle sticks out by one pixel, for instance 5 + 6 = 11 in a width of 10. Such a
    // source is refused as a whole, not trimmed.
    for (Rect s : {Rect(5, 0, 6, 10), Rect(0, 5, 10, 6), Rect(-1, 0, 5, 5)}) {
        g.DrawImage(&sprite, 0, 0, s);
        g.DrawImageMirror(&sprite, 0, 0, s, true);
    }
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(GraphicsImageDraw, MirrorKeepsTheVisibleRightHandSide) {
    // Columns 0 to 3 of the mirrored picture are cut off. They show source columns 9 to 6, so
    // source columns 0 to 5 remain.
    g.DrawImageMirror(&sprite, -4, 0, true);
    const Call& c = Only();
    EXPECT_EQ(c.op, "BltMirror");
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.source, Rect(0, 0, 6, 10));
}

TEST_F(GraphicsImageDraw, ColourisingDecidesTheBlitColour) {
    // Until colourising is turned on, the set colour has no effect on image draws and white is
    // passed; afterwards the colour goes through with its alpha.
    g.SetColor(Color(10, 20, 30, 40));
    g.DrawImage(&sprite, 0, 0);
    g.SetColorizeImages(true);
    g.DrawImage(&sprite, 0, 0);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].color, Color::White);
    EXPECT_EQ(target.calls[1].color, Color(10, 20, 30, 40));
}

// Float draws do not cut the source: the clip is handed to the image along with the exact
// position, 1.5 + 0.25 = 1.75. The offset does not touch the 3 passed to the rotated draw.
TEST_F(GraphicsImageDraw, FloatDrawsPassUnroundedPositionsAndTheClip) {
    g.mOffsetX = 0.25f;
    g.DrawImageF(&sprite, 1.5f, 2.25f);
    g.DrawImageRotatedF(&sprite, 1, 1, 0.5, 3, 4);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].op, "BltF");
    EXPECT_FLOAT_EQ(target.calls[0].fx, 1.75f);
    EXPECT_FLOAT_EQ(target.calls[0].fy, 2.25f);
    EXPECT_EQ(target.calls[0].clip, Rect(0, 0, 100, 100));
    EXPECT_EQ(target.calls[1].op, "BltRotated");
    EXPECT_EQ(target.calls[1].line[1], 3);
    EXPECT_EQ(target.calls[1].source, Rect(0, 0, 10, 10));
}

TEST_F(GraphicsImageDraw, NineGridPlacesCornersEdgesAndCentre) {
    Image frame = SizedImage(30, 30);
    // Counts the calls that used a given source cell; the 30 x 30 frame splits into nine cells of
    // 10 x 10.
    auto count = [&](const Rect& source) {
        int n = 0;
        for (const Call& c : target.calls) n += c.source == source;
        return n;
    };
    g.DrawImageGrid(&frame, Rect(0, 0, 100, 50));
    // The corners leave an inner area of 80 x 30. That takes 8 tiles along the top and 8 along the
    // bottom, 3 down each side, and 8 * 3 = 24 in the centre.
    EXPECT_EQ(target.calls.size(), 4u + 16u + 6u + 24u);
    EXPECT_EQ(count(Rect(0, 0, 10, 10)), 1);    // top-left
    EXPECT_EQ(count(Rect(20, 20, 10, 10)), 1);  // bottom-right
    EXPECT_EQ(count(Rect(10, 0, 10, 10)), 8);   // top edge
    EXPECT_EQ(count(Rect(0, 10, 10, 10)), 3);   // left edge
    EXPECT_EQ(count(Rect(10, 10, 10, 10)), 24);
    // The four corners are drawn first, so index 3 is the last of them, at (100 - 10, 50 - 10).
    const Call& bottomRight = target.calls[3];
    EXPECT_EQ(bottomRight.x, 90);
    EXPECT_EQ(bottomRight.y, 40);
    // The last top tile lies at x = 80 and the centre ends with the tile at (80, 30).
    bool lastTop = false, lastCentre = false;
    for (const Call& c : target.calls) {
        lastTop |= c.source == Rect(10, 0, 10, 10) && c.x == 80 && c.y == 0;
        lastCentre |= c.source == Rect(10, 10, 10, 10) && c.x == 80 && c.y == 30;
    }
    EXPECT_TRUE(lastTop);
    EXPECT_TRUE(lastCentre);

    // Narrower, the eighth tile of each row is cut by the narrowed clip.
    target.calls.clear();
    g.DrawImageGrid(&frame, Rect(0, 0, 95, 50));
    for (const Call& c : target.calls) {
        // The inner area is now 75 wide and ends at 85, which leaves 5 columns for the tile at 80.
        // A source y of 0 picks the top row.
        if (c.x == 80 && c.source.mY == 0) {
            EXPECT_EQ(c.source, Rect(10, 0, 5, 10));
        }
        if (c.x == 85 && c.y == 0) {
            EXPECT_EQ(c.source, Rect(20, 0, 10, 10));  // top-right corner, uncut
        }
    }
    // The clip is narrowed while tiling and must be back to its old value when the call returns.
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 100, 100));
}

TEST_F(GraphicsImageDraw, TransformsChooseTheirBlit) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so each case can
        // carry the steps that build its transform.
        void (*build)(Transform2D&);
        const char* op;
    } cases[] = {
        {"plain", [](Transform2D&) {}, "Blt"},
        {"rotated", [](Transform2D& t) { t.RotateDegrees(30); }, "BltRotated"},
        {"mirror", [](Transform2D& t) { t.Scale(-1, 1); }, "BltMirror"},
        {"stretched mirror", [](Transform2D& t) { t.Scale(-1, 2); }, "BltStretchedMirror"},
        {"complex",
         [](Transform2D& t) {
             t.RotateRadians(1);
             t.Scale(2, 2);
         },
         "BltMatrix"},
    };
    // The cheapest fitting blit is chosen: the identity needs no stretching, a pure rotation or a
    // flip has its own call, and rotation combined with scaling needs the full matrix.
    for (const Case& c : cases) {
        target.calls.clear();
        Transform2D t;
        c.build(t);
        g.DrawImageTransform(&sprite, t, 50, 50);
        ASSERT_EQ(target.calls.size(), 1u) << c.name;
        EXPECT_EQ(target.calls[0].op, c.op) << c.name;
    }
    // Centred on the position: a plain 10 x 10 draw at (50, 50) lands at (45, 45).
    target.calls.clear();
    Transform2D plain;
    g.DrawImageTransform(&sprite, plain, 50, 50);
    EXPECT_EQ(target.calls[0].x, 45);

    target.calls.clear();
    Transform2D wide;
    // The flip keeps the width at 10 and the height doubles to 20; centred on (50, 50), the box
    // starts at (45, 40).
    wide.Scale(-1, 2);
    g.DrawImageTransform(&sprite, wide, 50, 50);
    // The mirrored destination is handed over from its left edge, so every blit can draw it.
    EXPECT_EQ(target.calls[0].dest, Rect(45, 40, 10, 20));
}

namespace {

// Rows of an 8x8 opaque black canvas after a draw: '#' where a pixel changed.
std::vector<std::string> Marks(MemoryImage& canvas) {
    // A pixel painted opaque black again would look unchanged, so draws checked through this
    // helper need another colour.
    std::vector<std::string> rows;
    for (int32_t y = 0; y < canvas.GetHeight(); ++y) {
        std::string row;
        for (int32_t x = 0; x < canvas.GetWidth(); ++x)
            row += canvas.GetBits()[y * canvas.GetWidth() + x] != 0xFF000000u ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Damaged data can hand the drawing calls coordinates near the 32-bit limits: they draw the part
// that lies on the target, or nothing, and never overflow.
TEST(Graphics, CoordinatesNearTheLimitsDrawOnlyWhatLiesOnTheTarget) {
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    const std::vector<std::string> none(8, "........"), all(8, "########");
    // The outline from (2, 2) shows its top row and left column; its other two sides lie near the
    // 32-bit limit, far off the canvas.
    const std::vector<std::string> corner = {"........", "........", "..######", "..#.....",
                                             "..#.....", "..#.....", "..#.....", "..#....."};
    MemoryImage sprite(nullptr);
    const std::vector<uint32_t> white(16, 0xFFFFFFFF);
    sprite.SetBits(white.data(), 4, 4, true);
    // The triangle has two corners above the canvas at the far left and right and one far below,
    // so it covers all 8 x 8 pixels.
    const Point limits[] = {{kMin, -10}, {kMax, -10}, {0, kMax}};
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        std::vector<std::string> expected;
    };
    // The second outline starts at the minimum with the maximum as its size, so it ends at -1,
    // just before the first pixel. The most negative size must not turn into a visible outline
    // either.
    const Case cases[] = {
        {"outline off the far corner", [](Graphics& g) { g.DrawRect(2, 2, kMax, kMax); }, corner},
        {"outline ending before the target", [](Graphics& g) { g.DrawRect(kMin, kMin, kMax, kMax); }, none},
        {"outline of the most negative size", [](Graphics& g) { g.DrawRect(3, 3, kMin, kMin); }, none},
        {"polygon with corners at the limits", [&](Graphics& g) { g.FillPolygon(limits, 3, false); }, all},
        {"convex polygon with corners at the limits", [&](Graphics& g) { g.FillPolygon(limits, 3, true); }, all},
        {"image at the far left", [&](Graphics& g) { g.DrawImage(&sprite, kMin, 0); }, none},
        {"image part at the far left", [&](Graphics& g) { g.DrawImage(&sprite, kMin, 0, Rect(0, 0, 4, 4)); }, none},
        {"mirrored at the far left", [&](Graphics& g) { g.DrawImageMirror(&sprite, kMin, 0, Rect(0, 0, 4, 4), true); },
         none},
        {"image translated past the limit",
         [&](Graphics& g) {
             // The translation and the position are each at the maximum, so their sum does not fit
             // in 32 bits.
             g.Translate(kMax, kMax);
             g.DrawImage(&sprite, kMax, 0, Rect(0, 0, 4, 4));
             g.DrawImage(&sprite, kMax, 0);
         },
         none},
        {"stretched to the far left", [&](Graphics& g) { g.DrawImage(&sprite, kMin, 0, 8, 8); }, none},
        {"stretched over the whole range",
         [&](Graphics& g) {
             g.SetFastStretch(true);
             // Starting at half the minimum, the destination runs from -1073741824 to 1073741823,
             // so the canvas sits near its middle and is covered completely.
             g.DrawImage(&sprite, Rect(kMin / 2, 0, kMax, 8), Rect(0, 0, 4, 4));
         },
         all},
        {"grid over the whole range", [&](Graphics& g) { g.DrawImageGrid(&sprite, Rect(-4, -4, kMax, kMax)); }, all},
    };
    for (const Case& c : cases) {
        // A fresh canvas and context for each case keeps a translation or the fast-stretch setting
        // from reaching the next one.
        MemoryImage canvas(nullptr);
        const std::vector<uint32_t> black(64, 0xFF000000);
        canvas.SetBits(black.data(), 8, 8, true);
        Graphics g(&canvas);
        g.SetColor(Color::White);
        c.draw(g);
        EXPECT_EQ(Marks(canvas), c.expected) << c.what;
    }
}

// A batch of placements onto a memory image draws what DrawImage of each in turn draws, whatever the
// state: translation, clip, colour, draw mode, scale; from pixel arrays, glyph masks, palettes and
// views; over opaque canvases and canvases with alpha; onto the source itself; placements off the
// canvas, outside their source and more than a batch holds.
TEST(Graphics, DrawImagesDrawWhatDrawImageDrawsInTurn) {
    uint32_t seed = 77;
    // A small generator with a fixed seed gives the same stream on each run. Unsigned arithmetic
    // wraps by definition, and the shift drops the low bits, which vary least in this kind of
    // generator.
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    const auto randomImage = [&](int32_t w, int32_t h, uint32_t rgbMask) {
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (uint32_t& p : pixels) {
            // About a quarter of the pixels are fully transparent, a quarter opaque and the rest
            // have a random alpha, so each path of the blending gets work.
            const uint32_t pick = next() % 4;
            const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : next() % 256;
            // The mask forces colour bits on: 0 keeps random colours, while 0xFFFFFF gives white
            // pixels that differ in alpha alone.
            p = alpha << 24 | ((next() | rgbMask) & 0xFFFFFFu);
        }
        auto image = std::make_unique<MemoryImage>(nullptr);
        image->SetBits(pixels.data(), w, h, true);
        return image;
    };
    auto pictures = randomImage(48, 20, 0);
    auto glyphs = randomImage(48, 20, 0xFFFFFFu);
    // White but for at most 256 alphas, so the colour table holds every word.
    auto palette = randomImage(48, 20, 0xFFFFFFu);
    // If this failed, the palette case would merely repeat the pixel-array one.
    ASSERT_TRUE(palette->Palletize());
    // A view of a view: the context resolves one level, the image the rest.
    Image outer, view;
    outer.InitSubImage(pictures.get(), Rect(4, 2, 40, 17));
    // The two offsets add up, so the view starts at (8, 4) in the pictures.
    view.InitSubImage(&outer, Rect(4, 2, 30, 14));
    std::vector<ImagePlacement> placements;
    // Positions run from -20 to 69 and from -15 to 44 around the 64 x 40 canvas. Sources may start
    // at -2 or -1, end beyond the image, or be empty, since width and height can be 0.
    for (int k = 0; k < 40; ++k) {
        const int32_t w = int32_t(next() % 20), h = int32_t(next() % 12);
        placements.push_back({int32_t(next() % 90) - 20, int32_t(next() % 60) - 15,
                              Rect(int32_t(next() % 34) - 2, int32_t(next() % 12) - 1, w, h)});
    }
    struct State {
        const char* what;
        // Null for the case that draws onto itself, where the source is the canvas made for each
        // run.
        Image* source;
        double offset, scale;
        Rect clip;
        Color colour;
        int32_t mode;
        bool opaqueCanvas, ontoItself;
    };
    const State states[] = {
        {"pictures, white", pictures.get(), 0, 1, Rect(0, 0, 64, 40), Color::White, 0, true, false},
        {"pictures over alpha", pictures.get(), 0, 1, Rect(0, 0, 64, 40), Color::White, 0, false, false},
        {"glyphs, coloured, translated and clipped", glyphs.get(), 3.5, 1, Rect(5, 3, 40, 25), Color(240, 200, 90), 0,
         true, false},
        {"glyphs, grey, translated back", glyphs.get(), -2.75, 1, Rect(0, 0, 64, 40), Color(90, 90, 90, 200), 0, true,
         false},
        {"glyphs, coloured over alpha", glyphs.get(), 0, 1, Rect(0, 0, 64, 40), Color(10, 200, 90, 128), 0, false,
         false},
        {"palette, coloured", palette.get(), 0, 1, Rect(0, 0, 64, 40), Color(200, 100, 30, 180), 0, true, false},
        {"view, additive", &view, 1, 1, Rect(0, 0, 64, 40), Color(200, 100, 30), 1, true, false},
        {"pictures, unknown mode", pictures.get(), 0, 1, Rect(0, 0, 64, 40), Color::White, 2, true, false},
        {"pictures, scaled", pictures.get(), 0, 2, Rect(0, 0, 64, 40), Color(200, 100, 30), 0, true, false},
        {"onto itself", nullptr, 0, 1, Rect(0, 0, 64, 40), Color(200, 100, 30), 0, true, true},
    };
    for (const State& state : states) {
        std::vector<uint32_t> byOne, byBatch;
        auto start = randomImage(64, 40, 0);
        // The starting pixels are kept apart from any canvas, so both runs begin with identical
        // content.
        std::vector<uint32_t> startPixels(start->GetBits(), start->GetBits() + start->PixelCount());
        if (state.opaqueCanvas)
            for (uint32_t& p : startPixels) p |= 0xFF000000u;
        for (bool batch : {false, true}) {
            auto canvas = std::make_unique<MemoryImage>(nullptr);
            canvas->SetBits(startPixels.data(), 64, 40, true);
            // When the canvas is its own source, each placement changes what later ones read, so
            // the batch has to see the same intermediate pixels as single draws.
            Image* source = state.ontoItself ? canvas.get() : state.source;
            Graphics g(canvas.get());
            g.mOffsetX = g.mOffsetY = float(state.offset);
            g.mScaleX = g.mScaleY = float(state.scale);
            // The offset is set before the clip because SetClipRect translates its rectangle by
            // the offset in force.
            g.SetClipRect(state.clip);
            g.SetColorizeImages(true);
            g.SetColor(state.colour);
            g.SetDrawMode(state.mode);
            if (batch) {
                g.DrawImages(source, placements.data(), placements.size());
            } else {
                for (const ImagePlacement& p : placements) g.DrawImage(source, p.x, p.y, p.src);
            }
            // The pixels are copied out here because the canvas is destroyed at the end of this
            // pass.
            const uint32_t* bits = canvas->GetBits();
            (batch ? byBatch : byOne).assign(bits, bits + canvas->PixelCount());
        }
        // The whole canvas is compared, so a stray pixel outside the clip would show up as well.
        EXPECT_EQ(byBatch, byOne) << state.what;
    }
}
