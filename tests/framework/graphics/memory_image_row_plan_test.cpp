// The row plan of a memory image: its agreement with the runs table and the pixels, the blits that
// walk it against the blits that walk the runs table, and its lifetime beside the runs table.
#include "../ddraw/display_fixture.h"
#include "memory_image_pixels.h"

#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/memory_image_row_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Brio {
namespace {

struct PlanImage {
    std::string what;
    int32_t width, height;
    std::vector<uint32_t> pixels;
};

// Rows of alpha classes written as text: '.' transparent, '#' opaque, '+' translucent; short rows end
// transparent.
PlanImage PlanImageFromText(const std::string& what, const std::vector<std::string>& rows) {
    size_t width = 0;
    for (const std::string& row : rows) width = std::max(width, row.size());
    PlanImage image{what, int32_t(width), int32_t(rows.size()), {}};
    uint32_t colour = 0x123456;
    for (const std::string& row : rows)
        for (size_t i = 0; i < width; ++i) {
            const char c = i < row.size() ? row[i] : '.';
            colour = colour * 1103515245u + 12345u;
            const uint32_t alpha = c == '.' ? 0 : c == '#' ? 255 : 1 + colour % 254;
            image.pixels.push_back(alpha << 24 | (colour >> 8 & 0xFFFFFFu));
        }
    return image;
}

std::string PlanRepeat(const std::string& s, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += s;
    return out;
}

std::vector<PlanImage> PlanEdgeImages() {
    std::vector<PlanImage> images = {
        PlanImageFromText("single transparent pixel", {"."}), PlanImageFromText("single opaque pixel", {"#"}),
        PlanImageFromText("single translucent pixel", {"+"}),
        PlanImageFromText("all transparent", {PlanRepeat(".", 40), PlanRepeat(".", 40)}),
        PlanImageFromText("all opaque", {PlanRepeat("#", 40), PlanRepeat("#", 40)}),
        PlanImageFromText("all translucent", {PlanRepeat("+", 33)}),
        PlanImageFromText("empty rows between drawn ones",
                          {PlanRepeat(".", 30), ".." + PlanRepeat("#", 20) + "++" + PlanRepeat(".", 6),
                           PlanRepeat(".", 30), "+" + PlanRepeat(".", 28) + "#"}),
        PlanImageFromText("one column", {"#", ".", "+", "#", "."}),
        // Opaque runs just below, at and above the long-run length, after spans of every length
        // modulo the vector, and short gaps that join a span against long ones that split it.
        PlanImageFromText("run lengths",
                          {"+" + PlanRepeat("#", 15) + "+++" + PlanRepeat("#", 16) + "+++++++" + PlanRepeat("#", 17),
                           "++++++++" + PlanRepeat("#", 16) + "+.+" + PlanRepeat(".", 16) + "+" + PlanRepeat(".", 15),
                           "+++" + PlanRepeat(".", 3) + "++" + PlanRepeat(".", 40) + "+",
                           "++++" + PlanRepeat("#", 20) + "+" + PlanRepeat(".", 4) + "+" + PlanRepeat(".", 2)}),
        // Runs longer than the table's cap of 255.
        PlanImageFromText("runs past the cap", {"++" + PlanRepeat("#", 600) + PlanRepeat(".", 300) + "+"}),
        // The sprite of the benchmark: transparent corners, translucent ring, opaque middle.
    };
    PlanImage sprite{"sprite", 64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d2 = (2 * x - 63) * (2 * x - 63) + (2 * y - 63) * (2 * y - 63);
            const uint32_t a = d2 < 48 * 48 ? 255 : d2 < 62 * 62 ? 128 : 0;
            sprite.pixels.push_back(a << 24 | uint32_t(x * 4 << 16 | y * 4 << 8 | 0x80));
        }
    images.push_back(sprite);
    std::mt19937 rng(4711);
    // Glyphs of a system font's atlas: white but for their coverage, of widths that reach every
    // grouping of a narrow row.
    for (int32_t width : {2, 5, 8, 11, 15, 19}) {
        PlanImage glyph{"white glyph " + std::to_string(width), width, 5, {}};
        for (int32_t i = 0; i < width * glyph.height; ++i) {
            const uint32_t pick = rng() % 4;
            const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
            glyph.pixels.push_back(a << 24 | 0x00FFFFFFu);
        }
        images.push_back(glyph);
    }
    for (int k = 0; k < 8; ++k) {
        PlanImage noise{"random runs " + std::to_string(k), 1 + int32_t(rng() % 90), 1 + int32_t(rng() % 6), {}};
        uint32_t cls = 0;
        const uint32_t change = 1 + rng() % 24;
        for (int32_t i = 0; i < noise.width * noise.height; ++i) {
            if (rng() % change == 0) cls = rng() % 3;
            const uint32_t a = cls == 0 ? 0 : cls == 1 ? 255 : 1 + rng() % 254;
            noise.pixels.push_back(a << 24 | (rng() & 0xFFFFFFu));
        }
        images.push_back(noise);
    }
    return images;
}

// Each piece lies in its row, in order; opaque pieces hold only opaque pixels, every pixel no piece
// holds is transparent, and a long opaque run of the runs table is drawn as opaque but for the few
// pixels a span takes from its ends.
TEST(MemoryImageRowPlan, AgreesWithTheRunsTableAndThePixels) {
    for (const PlanImage& c : PlanEdgeImages()) {
        auto image = test::MakeImage(c.width, c.height, c.pixels);
        const uint8_t* runs = image->GetRLAlphaData();
        const RowPlan& plan = image->GetRowPlan();
        EXPECT_EQ(plan.Runs(), runs) << c.what;
        const size_t w = size_t(c.width);
        for (size_t row = 0; row < size_t(c.height); ++row) {
            std::vector<int> drawnAs(w, -1);
            uint32_t last = 0;
            for (const RowPlan::Piece* p = plan.RowBegin(row); p != plan.RowEnd(row); ++p) {
                ASSERT_LT(p->start, p->end) << c.what << " row " << row;
                ASSERT_LE(p->end, w) << c.what << " row " << row;
                ASSERT_GE(p->start, last) << c.what << " row " << row;
                last = p->end;
                for (uint32_t i = p->start; i < p->end; ++i) drawnAs[i] = int(p->kind);
            }
            const uint32_t* px = c.pixels.data() + row * w;
            for (size_t i = 0; i < w; ++i) {
                const uint32_t alpha = px[i] >> 24;
                if (drawnAs[i] == RowPlan::kOpaque) {
                    EXPECT_EQ(alpha, 255u) << c.what << " row " << row << " @" << i;
                } else if (drawnAs[i] < 0) {
                    EXPECT_EQ(alpha, 0u) << c.what << " row " << row << " @" << i;
                }
            }
            // Walk the runs table: opaque runs of at least 16 pixels keep all but 7 at most of their pixels.
            for (size_t i = 0; i < w;) {
                size_t end = i;
                do end += std::max<size_t>(runs[row * w + end], 1);
                while (end < w && px[end] >> 24 == 255 && px[i] >> 24 == 255);
                if (px[i] >> 24 == 255 && end - i >= RowPlan::kLongRun) {
                    size_t opaque = 0;
                    for (size_t k = i; k < end; ++k) opaque += drawnAs[k] == RowPlan::kOpaque;
                    EXPECT_GE(opaque + 7, end - i) << c.what << " row " << row << " @" << i;
                }
                i = end;
            }
        }
    }
}

// The planned walk and the whole-row walk of narrow blits draw the same words as the runs walk, for
// the opaque-copy, over, grey and tinted plans, over opaque destinations and destinations with alpha
// of their own, whole, clipped on every side and mirrored.
TEST(MemoryImageRowPlan, PlannedAndWholeRowBlitsDrawWhatTheRunWalkDraws) {
    std::mt19937 rng(1412);
    for (const PlanImage& c : PlanEdgeImages()) {
        auto image = test::MakeImage(c.width, c.height, c.pixels);
        const uint8_t* runs = image->GetRLAlphaData();
        const RowPlan& plan = image->GetRowPlan();
        const int32_t w = c.width, h = c.height;
        // Windows of the source: whole, cut left, cut right, cut top and bottom, one column.
        const Rect windows[] = {Rect(0, 0, w, h),           Rect(w / 3, 0, w - w / 3, h),
                                Rect(0, 0, (w + 1) / 2, h), Rect(0, h / 2, w, (h + 1) / 2),
                                Rect(w / 2, 0, 1, h),       Rect(w / 4, 0, w / 2 + 1, h)};
        for (const Rect& window : windows) {
            if (window.mWidth <= 0 || window.mHeight <= 0) continue;
            for (bool mirror : {false, true})
                for (bool opaqueDest : {true, false})
                    for (int path = 0; path < 4; ++path) {
                        // The opaque-copy plan is only taken over opaque destinations.
                        if (path == 0 && !opaqueDest) continue;
                        std::vector<uint32_t> dest(size_t(window.mWidth + 3) * size_t(window.mHeight + 1));
                        for (uint32_t& p : dest) p = opaqueDest ? 0xFF000000u | rng() : rng();
                        std::vector<uint32_t> byRuns = dest, byPlan = dest, byWhole = dest, byNarrowPlan = dest;
                        auto draw = [&](auto runPlan) {
                            std::vector<uint32_t> scratch;
                            auto geometry = [&](std::vector<uint32_t>& out) {
                                draw::BlitGeometry<uint32_t> g{};
                                g.rows = window.mHeight;
                                g.columns = window.mWidth;
                                g.srcPitch = size_t(w);
                                g.srcStart = size_t(window.mY) * size_t(w) + size_t(window.mX);
                                g.dstPitch = size_t(window.mWidth + 3);
                                g.dstStart = out.data() + g.dstPitch + 2;
                                return g;
                            };
                            const uint32_t* bits = image->GetBits();
                            if (mirror) {
                                draw::BlendRows<true>(geometry(byRuns), bits, runs, runPlan, scratch, nullptr, nullptr);
                                draw::BlendPlannedRows<true>(geometry(byPlan), bits, plan, runPlan, scratch, nullptr,
                                                             nullptr);
                                draw::BlendWholeRows<true>(geometry(byWhole), bits, runPlan, scratch, nullptr, nullptr);
                            } else {
                                draw::BlendRows<false>(geometry(byRuns), bits, runs, runPlan, scratch, nullptr,
                                                       nullptr);
                                draw::BlendPlannedRows<false>(geometry(byPlan), bits, plan, runPlan, scratch, nullptr,
                                                              nullptr);
                                // The same walk without the sixteen-pixel loops, where the processor has them.
#if defined(BRIO_WIDE_SPANS)
                                const draw::WideSpansFor narrow(false);
#endif
                                draw::BlendPlannedRows<false>(geometry(byNarrowPlan), bits, plan, runPlan, scratch,
                                                              nullptr, nullptr);
                                draw::BlendWholeRows<false>(geometry(byWhole), bits, runPlan, scratch, nullptr,
                                                            nullptr);
                            }
                        };
                        if (path == 0) {
                            draw(draw::RunPlan<draw::OpaqueDestOp, draw::OpaqueDestOp>{{}, {}, {true}, true});
                        } else if (path == 1) {
                            draw(draw::RunPlan<draw::OverOp<>, draw::OverOpaqueOp>{{}, {}, {true}, false});
                        } else if (path == 2) {
                            draw(draw::RunPlan<draw::GreyOp<>, draw::GreyOp<>>{{150, 210}, {150, 210}, {true}, false});
                        } else {
                            draw(draw::RunPlan<draw::ColourOp<>, draw::ColourOp<>>{
                                {200, 100, 30, 180}, {200, 100, 30, 180}, {true}, false});
                        }
                        const std::string where = c.what + " window " + std::to_string(window.mX) + "," +
                                                  std::to_string(window.mY) + " " + std::to_string(window.mWidth) +
                                                  "x" + std::to_string(window.mHeight) + " mirror " +
                                                  std::to_string(mirror) + " opaque destination " +
                                                  std::to_string(opaqueDest) + " path " + std::to_string(path);
                        ASSERT_EQ(byPlan, byRuns) << where;
                        if (!mirror) {
                            ASSERT_EQ(byNarrowPlan, byRuns) << where;
                        }
                        ASSERT_EQ(byWhole, byRuns) << where;
                    }
        }
    }
}

// Every change of the pixels drops the plan with the runs table, and the next blit draws the new
// pixels; an image copied starts without one. Each change below keeps the image's size, so the new
// runs table may well take the old one's memory.
TEST(MemoryImageRowPlan, IsDroppedWhenThePixelsChange) {
    // Wider than a narrow blit, which blends whole rows without the plan.
    constexpr int32_t kW = 40;
    const std::vector<uint32_t> before(kW * 4, 0xFF102030), after(kW * 4, 0x00000000);
    struct Change {
        const char* what;
        void (*apply)(MemoryImage&, const std::vector<uint32_t>&);
    } changes[] = {
        {"set bits", [](MemoryImage& m, const std::vector<uint32_t>& px) { m.SetBits(px.data(), kW, 4, true); }},
        {"lock and write",
         [](MemoryImage& m, const std::vector<uint32_t>& px) {
             Image::Lock lock(&m, Rect(0, 0, kW, 4), Image::LOCK_WRITEONLY);
             std::memcpy(lock.mPixels, px.data(), px.size() * 4);
         }},
        {"drawn on",
         [](MemoryImage& m, const std::vector<uint32_t>& px) {
             auto other = test::MakeImage(kW, 4, px);
             m.ClearRect(Rect(0, 0, kW, 4));
             m.Blt(other.get(), 0, 0, Rect(0, 0, kW, 4), Color::White, 0);
         }},
        {"cleared", [](MemoryImage& m, const std::vector<uint32_t>&) { m.Clear(); }},
        {"tables deleted",
         [](MemoryImage& m, const std::vector<uint32_t>& px) {
             std::memcpy(m.GetBits(), px.data(), px.size() * 4);
             m.DeleteSoftwareTables();
             m.mBitsChanged = true;
             m.UpdateAlphaFlags();
         }},
    };
    for (const Change& change : changes) {
        auto source = test::MakeImage(kW, 4, before);
        auto dest = test::MakeFilled(kW, 4, 0xFF000000);
        dest->Blt(source.get(), 0, 0, Rect(0, 0, kW, 4), Color::White, 0);
        ASSERT_NE(source->mRowPlan, nullptr) << change.what;
        EXPECT_EQ(test::At(*dest, 3, 2), 0xFF102030u) << change.what;

        change.apply(*source, after);
        EXPECT_EQ(source->mRowPlan, nullptr) << change.what;
        dest = test::MakeFilled(kW, 4, 0xFF000000);
        dest->Blt(source.get(), 0, 0, Rect(0, 0, kW, 4), Color::White, 0);
        EXPECT_EQ(test::At(*dest, 3, 2), 0xFF000000u) << change.what;
    }

    auto source = test::MakeImage(kW, 4, before);
    source->GetRowPlan();
    MemoryImage copy(*source);
    EXPECT_EQ(copy.mRowPlan, nullptr);
    EXPECT_EQ(copy.GetRowPlan().Runs(), copy.mRLAlphaData.get());
    // Palletizing keeps the pixels: the plan stays, and blits read the palette through it.
    ASSERT_TRUE(source->Palletize());
    EXPECT_NE(source->mRowPlan, nullptr);
    auto dest = test::MakeFilled(kW, 4, 0xFF000000);
    dest->Blt(source.get(), 0, 0, Rect(0, 0, kW, 4), Color::White, 0);
    EXPECT_EQ(test::At(*dest, 7, 3), 0xFF102030u);
}

using MemoryImageRowPlanDisplay = test::DisplayFixture;

// A display image whose pixels move to its surface drops the plan with the other memory copies.
TEST_F(MemoryImageRowPlanDisplay, IsDroppedWhenThePixelsMoveToTheSurface) {
    StartOn(platform::ddraw::kFormat888);
    auto image = Image(4, 2, std::vector<uint32_t>(8, 0xFF336699));
    image->GetRowPlan();
    ASSERT_TRUE(image->GenerateDDSurface());
    image->DiscardMemoryBits();
    EXPECT_EQ(image->mRowPlan, nullptr);
    image->GetRowPlan();
    image->SetSurface(image->mSurface);
    EXPECT_EQ(image->mRowPlan, nullptr);
}

}  // namespace
}  // namespace Brio
