// The surface routines' worked examples on 5-6-5 and 32-bit surfaces: fills, lines, coverage and blits.
#include "display_fixture.h"

#include "../graphics/memory_image_pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

// Dest() and Changed() work as a pair: a surface is filled with one known word, something is
// drawn, and the pixels that no longer hold that word are the drawing's footprint. Both must be
// given the same word.
class SurfaceDrawTest : public DisplayFixture {
protected:
    // An opaque destination of the display whose surface holds `word` everywhere.
    std::unique_ptr<DDImage> Dest(int32_t w, int32_t h, uint32_t word) {
        auto dest = Image(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF000000));
        // A googletest ASSERT returns without a value, so it cannot be used in a function that
        // returns a pointer.
        EXPECT_TRUE(dest->GenerateDDSurface());
        // Writes raw words with no colour conversion, so a background such as 0x1234 is on the
        // surface exactly as given.
        FillSurface(*dest, word);
        return dest;
    }
    // The pixels a drawing changed on a w x h surface that held `word`.
    static std::set<std::pair<int32_t, int32_t>> Changed(DDImage& image, uint32_t word) {
        // A set ignores plotting order, so two drawings can be compared directly. A pixel redrawn
        // with the background's own word is not seen, so the colour drawn must differ from it.
        std::set<std::pair<int32_t, int32_t>> out;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (SurfaceAt(image, x, y) != word) out.insert({x, y});
        return out;
    }
};

// Words are compared whole. On 32 bits this includes the top byte, which a plain blit fills from
// the source (0xFF336699) and which a fill leaves at zero (0x00FEFEFE).
struct Example {
    const char* name;
    uint32_t before565, before32;  // the destination pixel's word
    std::function<void(DDImage& dest)> draw;
    uint32_t after565, after32;  // its word afterwards
};

TEST_F(SurfaceDrawTest, WorkedExamplesOnBothDepths) {
    auto solid = [](uint32_t argb) { return MakeFilled(1, 1, argb); };
    const Example examples[] = {
        {"opaque white fill", 0, 0, [](DDImage& d) { d.FillRect(Rect(0, 0, 1, 1), Color(255, 255, 255), 0); }, 0xFFFF,
         0x00FEFEFE},
        {"additive red fill saturates", 0xF800, 0xFF0000,
         [](DDImage& d) { d.FillRect(Rect(0, 0, 1, 1), Color(255, 0, 0), 1); }, 0xF800, 0xFF0000},
        {"coverage 255 of red on black", 0, 0,
         [](DDImage& d) {
             // A span is row, first column and width. The arguments after the coverage pointer
             // place the map: left, top, width, height.
             const Span span{0, 0, 1};
             const uint8_t cover = 255;
             d.FillSpansWithCoverage(&span, 1, Color(255, 0, 0), 0, &cover, 0, 0, 1, 1);
         },
         0xE800, 0xFD0000},
        {"coverage 0 leaves the pixel", 0x1234, 0x123456,
         [](DDImage& d) {
             const Span span{0, 0, 1};
             const uint8_t cover = 0;
             d.FillSpansWithCoverage(&span, 1, Color(255, 0, 0), 0, &cover, 0, 0, 1, 1);
         },
         0x1234, 0x123456},
        {"opaque source copies its native value", 0, 0,
         [&](DDImage& d) {
             // In 5-6-5 the channels 0x33, 0x66 and 0x99 lose their low bits and become 6, 25 and
             // 19, which pack to 0x3333.
             auto s = solid(0xFF336699);
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
         },
         0x3333, 0xFF336699},
        {"alpha 128 onto black gives the premultiplied value", 0, 0,
         [&](DDImage& d) {
             // White at alpha 128 premultiplies to 0x80 in each channel, which is 16, 32 and 16 in
             // 5-6-5, or 0x8410. The source rectangle takes only the first pixel; the black one
             // beside it must not show.
             auto s = MakeImage(2, 1, {0x80FFFFFF, 0xFF000000});
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
         },
         0x8410, 0x80808080},
        {"additive red over red saturates", 0xF800, 0xFF0000,
         [&](DDImage& d) {
             auto s = solid(0xFFFF0000);
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 1);
         },
         0xF800, 0xFF0000},
        {"additive with colour alpha 128 adds half", 0, 0,
         [&](DDImage& d) {
             // 0x40 halved by the colour's alpha is 0x20, which is 4, 8 and 4 in 5-6-5, or 0x2104.
             auto s = solid(0xFF404040);
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color(255, 255, 255, 128), 1);
         },
         0x2104, 0x202020},
        {"multiply of white onto white darkens a step", 0xFFFF, 0xFFFFFF,
         [&](DDImage& d) {
             // Each channel ends one step below full: 254 on 32 bits, and 30, 62 and 30 in 5-6-5,
             // which is 0xF7DE.
             auto s = solid(0xFFFFFFFF);
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 2);
         },
         0xF7DE, 0xFEFEFE},
        {"multiply of a transparent source leaves the pixel", 0x1234, 0x123456,
         [&](DDImage& d) {
             auto s = MakeImage(2, 1, {0x00000000, 0xFFFFFFFF});
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 2);
         },
         0x1234, 0x123456},
        {"grey colour on an opaque source", 0, 0,
         [&](DDImage& d) {
             // The grey halves white to 0x7F, which is 15, 31 and 15 in 5-6-5, or 0x7BEF.
             auto s = solid(0xFFFFFFFF);
             d.Blt(s.get(), 0, 0, Rect(0, 0, 1, 1), Color(128, 128, 128), 0);
         },
         0x7BEF, 0x7F7F7F},
    };
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        const bool wide = format.bit_count == 32;
        for (const Example& e : examples) {
            // Each example gets a new destination, so no result builds on the one before.
            auto dest = Dest(1, 1, wide ? e.before32 : e.before565);
            e.draw(*dest);
            EXPECT_EQ(SurfaceAt(*dest, 0, 0), wide ? e.after32 : e.after565) << e.name << " on " << format.bit_count;
            // SurfaceAt() reads only the surface; this flag confirms that the image too regards
            // the surface as holding its current pixels.
            EXPECT_TRUE(dest->mPixelsInSurface) << e.name;
        }
    }
}

TEST_F(SurfaceDrawTest, LinesPlotOneColumnEachWayAndStopAtTheirBox) {
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        auto forward = Dest(16, 8, 0);
        forward->DrawLine(0.0, 0.0, 10.0, 3.0, Color(255, 255, 255), 0);
        const auto plotted = Changed(*forward, 0);
        // Columns 0 to 10 inclusive make 11 pixels. As there are also 11 distinct columns, each
        // column holds exactly one.
        ASSERT_EQ(plotted.size(), 11u);
        std::set<int32_t> columns;
        for (const auto& p : plotted) columns.insert(p.first);
        EXPECT_EQ(columns.size(), 11u);
        EXPECT_TRUE(plotted.count({0, 0}) && plotted.count({10, 3}));

        auto backward = Dest(16, 8, 0);
        backward->DrawLine(10.0, 3.0, 0.0, 0.0, Color(255, 255, 255), 0);
        // The same pixels must come out whichever end the line starts from; rounding that depended
        // on direction would move some of them.
        EXPECT_EQ(Changed(*backward, 0), plotted);

        // The step that would climb to row 1 leaves the box of rows 0 to 0.6: the line ends there.
        auto shallow = Dest(16, 8, 0);
        shallow->DrawLine(0.0, 0.0, 10.0, 0.6, Color(255, 255, 255), 0);
        const auto cut = Changed(*shallow, 0);
        EXPECT_EQ(cut.size(), 10u);
        EXPECT_FALSE(cut.count({10, 0}) || cut.count({10, 1}));

        // A smooth line inside one pixel touches it and its neighbours only.
        auto tiny = Dest(4, 4, 0);
        tiny->DrawLineAA(0.2, 0.3, 0.7, 0.9, Color(255, 255, 255), 0);
        for (const auto& p : Changed(*tiny, 0)) EXPECT_TRUE(p.first <= 1 && p.second <= 1);
        EXPECT_TRUE(Changed(*tiny, 0).count({0, 0}));

        // Additive lines add the colour.
        auto added = Dest(16, 8, 0);
        added->DrawLine(0.0, 0.0, 10.0, 3.0, Color(255, 0, 0), 1);
        // Additive drawing reaches the full channel value on black, so the word equals the red
        // mask exactly, unlike the opaque white fill, which ends at 0xFE on 32 bits.
        EXPECT_EQ(SurfaceAt(*added, 0, 0), format.red_mask);
    }
}

TEST_F(SurfaceDrawTest, MirroredBlitsWriteRightToLeftAndClipToTheImage) {
    for (const dd::PixelFormat& format : {dd::kFormat565, dd::kFormat888}) {
        StartOn(format);
        auto row = MakeImage(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});  // A B C
        auto dest = Dest(16, 1, 0);
        dest->BltMirror(row.get(), 10, 0, Rect(0, 0, 3, 1), Color::White, 0);
        // A plain blit also copies the source's alpha byte on 32 bits, so it is masked off before
        // the comparison. The additive blit below leaves that byte at zero and needs no mask.
        EXPECT_EQ(SurfaceAt(*dest, 10, 0) & 0xFFFFFF, format.blue_mask);
        EXPECT_EQ(SurfaceAt(*dest, 11, 0) & 0xFFFFFF, format.green_mask);
        EXPECT_EQ(SurfaceAt(*dest, 12, 0) & 0xFFFFFF, format.red_mask);

        // Past the right edge: what lands on the image is the source's right end, mirrored.
        auto edge = Dest(4, 1, 0);
        edge->BltMirror(row.get(), 2, 0, Rect(0, 0, 3, 1), Color::White, 1);
        EXPECT_EQ(SurfaceAt(*edge, 2, 0), format.blue_mask);
        EXPECT_EQ(SurfaceAt(*edge, 3, 0), format.green_mask);
        // Mirrored, C, B and A would land on columns -2, -1 and 0, so only red is visible. Column
        // 0 was still black, because the blit before it wrote only columns 2 and 3.
        edge->BltMirror(row.get(), -2, 0, Rect(0, 0, 3, 1), Color::White, 0);
        EXPECT_EQ(SurfaceAt(*edge, 0, 0) & 0xFFFFFF, format.red_mask);
    }
}

TEST_F(SurfaceDrawTest, SurfaceSourcesAreCopiedByDirectDrawWithTheirKey) {
    StartOn(dd::kFormat565);
    auto source = Image(2, 1, {0x00000000, 0xFF00FF00});
    ASSERT_TRUE(source->GenerateDDSurface());
    // Blue makes the key visible: the transparent source pixel is stored as 0x0000, so copying it
    // would turn column 0 black, while skipping it leaves 0x001F.
    auto dest = Dest(2, 1, 0x001F);
    ASSERT_TRUE(dest->LockSurface());
    ASSERT_TRUE(dest->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 2, 1), Color::White));
    // The lock was given up for the blit and taken again.
    EXPECT_TRUE(dest->mSurface->locked());
    // The nesting depth is back to what the caller had, so the single unlock below balances the
    // single lock above.
    EXPECT_EQ(dest->mLockCount, 1);
    dest->UnlockSurface();
    EXPECT_EQ(SurfaceAt(*dest, 0, 0), 0x001Fu);
    EXPECT_EQ(SurfaceAt(*dest, 1, 0), 0x07E0u);

    // A view blits its parent's pixels at the view's offset, and the parent is marked used.
    auto parent = MakeImage(4, 1, {0xFF000000, 0xFF000000, 0xFFFF0000, 0xFF000000});
    MemoryImage view(nullptr);
    // The view's column 0 is the parent's column 2, the only red pixel; a blit that ignored the
    // offset would show black. The view receives a bare pointer, so the parent is declared first
    // and outlives it.
    view.InitSubImage(parent.get(), Rect(2, 0, 2, 1));
    auto viewed = Dest(2, 1, 0);
    viewed->Blt(&view, 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(SurfaceAt(*viewed, 0, 0), 0xF800u);
    EXPECT_TRUE(parent->mUsedAsSource);
}

// A map pixel is found by subtracting the map's left and top, so columns 3 and 4 of row 0 read
// entries 0 and 1. Everything else counts as uncovered, including all of row 1, which lies below
// the one-row map.
TEST_F(SurfaceDrawTest, CoverageIsReadOnlyInsideItsMap) {
    StartOn(dd::kFormat888);
    auto dest = Dest(8, 2, 0);
    // The span reaches past both sides of a 2 x 1 map: only the two mapped pixels change.
    const Span spans[] = {{0, 0, 8}, {1, 0, 8}};
    // Exactly as many bytes as the map has pixels, so any lookup outside it would read past the
    // array.
    const uint8_t cover[2] = {255, 255};
    dest->FillSpansWithCoverage(spans, 2, Color(0, 0, 255), 0, cover, 3, 0, 2, 1);
    EXPECT_EQ(Changed(*dest, 0), (std::set<std::pair<int32_t, int32_t>>{{3, 0}, {4, 0}}));
}

}  // namespace
}  // namespace Brio::test
