// The blits' eight-pixel span loop against the per-pixel form of its blend.
#include "framework/graphics/memory_image_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Brio {
namespace {

#if defined(BRIO_SPAN_GROUPS)

// d[k] = op(d[k], s[k]) one pixel at a time, mirrored or not: what the span loop must give.
template <class Op>
std::vector<uint32_t> SpanPerPixel(std::vector<uint32_t> d, const uint32_t* s, size_t n, bool mirror, Op op) {
    for (size_t k = 0; k < n; ++k) d[k] = op(d[k], s[mirror ? n - 1 - k : k]);
    return d;
}

// Every pair of destination and source channel values, each pair in all three channels at once and
// under alphas that change along the run.
TEST(MemoryImageSpan, OpaqueBlendMatchesThePerPixelFormForEveryChannelPair) {
    std::vector<uint32_t> d(256), s(256);
    for (uint32_t sc = 0; sc < 256; ++sc) {
        for (uint32_t dc = 0; dc < 256; ++dc) {
            d[dc] = ((dc * 37 + sc) & 0xFF) << 24 | dc * 0x010101u;
            s[dc] = ((dc * 11 + sc * 3) & 0xFF) << 24 | sc * 0x010101u;
        }
        const std::vector<uint32_t> expected = SpanPerPixel(d, s.data(), 256, false, draw::OverOpaqueOp{});
        std::vector<uint32_t> got = d;
        draw::BlendSpan<false>(got.data(), s.data(), got.size(), draw::OverOpaqueOp{});
        ASSERT_EQ(got, expected) << "source channel " << sc;
    }
}

// Runs of every length from 0 to 40, at every alignment, mirrored or not, over random words: the last
// group that overlaps the one before it must not blend its shared pixels twice, and no pixel outside
// the run may change.
TEST(MemoryImageSpan, RunsOfEveryLengthMatchThePerPixelForm) {
    std::mt19937 rng(814);
    for (size_t n = 0; n <= 40; ++n)
        for (size_t offset = 0; offset < 8; ++offset)
            for (bool mirror : {false, true}) {
                std::vector<uint32_t> d(n + 16), s(n + 16);
                for (uint32_t& p : d) p = rng();
                for (uint32_t& p : s) p = rng();
                std::vector<uint32_t> expected = d;
                const std::vector<uint32_t> run(d.begin() + long(offset), d.begin() + long(offset + n));
                const std::vector<uint32_t> drawn =
                    SpanPerPixel(run, s.data() + offset, n, mirror, draw::OverOpaqueOp{});
                std::copy(drawn.begin(), drawn.end(), expected.begin() + long(offset));
                if (mirror) draw::BlendSpan<true>(d.data() + offset, s.data() + offset, n, draw::OverOpaqueOp{});
                else draw::BlendSpan<false>(d.data() + offset, s.data() + offset, n, draw::OverOpaqueOp{});
                ASSERT_EQ(d, expected) << "length " << n << " offset " << offset << " mirror " << mirror;
            }
}

#endif

#if defined(BRIO_WIDE_SPANS)

// The sixteen-pixel loops, built for the processors they are chosen on.
template <class Op>
BRIO_AVX512 void WideRunOf(uint32_t* d, const uint32_t* s, size_t n, Op op) {
    draw::WideRun(d, s, n, op);
}
template <class Op>
BRIO_AVX512 void WideTintedRunOf(uint32_t* d, const uint32_t* s, size_t n, Op op) {
    draw::WideTintedRun(d, s, n, op);
}
template <class Op>
BRIO_AVX512 void WideWholeBlendedRowsOf(const draw::BlitGeometry<uint32_t>& g, const uint32_t* s, const Op& op) {
    std::vector<uint32_t> scratch;
    draw::WideWholeBlendedRows(g, s, op, scratch, nullptr, nullptr);
}
BRIO_AVX512 bool AllOpaqueOf(const uint32_t* p, size_t n) { return draw::AllOpaqueWide(p, n); }
BRIO_AVX512 bool AllAlphaOf(const uint32_t* p, size_t n, uint32_t a) { return draw::AllAlphaWide(p, n, a); }

// Runs of every length from 0 to 50 at several alignments, through an op with a sixteen-pixel form of
// its own, a compositing op and a tinted one: the last group overlaps the one before it, runs under
// sixteen take the eight-pixel forms, and no pixel outside the run changes.
TEST(MemoryImageSpan, SixteenPixelRunsOfEveryLengthMatchThePerPixelForm) {
    if (!draw::ProcessorHasWideSpans()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937 rng(1216);
    const draw::ColourOp<> tint{255, 200, 160, 200};
    for (size_t n = 0; n <= 50; ++n)
        for (size_t offset = 0; offset < 4; ++offset) {
            std::vector<uint32_t> d(n + 8), s(n + 8);
            for (uint32_t& p : d) p = rng();
            for (uint32_t& p : s) p = rng();
            auto check = [&](auto op, const char* what) {
                std::vector<uint32_t> expected = d, got = d;
                const std::vector<uint32_t> run(d.begin() + long(offset), d.begin() + long(offset + n));
                const std::vector<uint32_t> drawn = SpanPerPixel(run, s.data() + offset, n, false, op);
                std::copy(drawn.begin(), drawn.end(), expected.begin() + long(offset));
                WideRunOf(got.data() + offset, s.data() + offset, n, op);
                ASSERT_EQ(got, expected) << what << " length " << n << " offset " << offset;
            };
            check(draw::OverOpaqueOp{}, "opaque");
            check(draw::OverOp<>{}, "over");
            check(tint, "tinted");
        }
}

// Tinted runs of touching pieces, drawn group by group by the form each group allows: every eight
// pixels (so a group may be of one kind or of two) are opaque or translucent sources over
// destination pixels of one alpha (kept from the eight before or new) or of many, and the run's
// last group overlaps the one before it. Each pixel must get the per-pixel op's word.
TEST(MemoryImageSpan, TintedJoinedRunsMatchThePerPixelForm) {
    if (!draw::ProcessorHasWideSpans()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937 rng(1612);
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    for (int trial = 0; trial < 3000; ++trial) {
        const size_t n = 16 + rng() % 49;
        std::vector<uint32_t> d(n), s(n);
        uint32_t dA = 255;
        for (size_t block = 0; block < n; block += 8) {
            const bool opaque = rng() % 3 != 0, oneAlpha = rng() % 4 != 0;
            if (rng() % 2 == 0) dA = alphas[rng() % 5];
            for (size_t k = block; k < std::min(n, block + 8); ++k) {
                s[k] = (opaque ? 255u : rng() % 256) << 24 | (rng() & 0xFFFFFFu);
                d[k] = (oneAlpha ? dA : rng() % 256) << 24 | (rng() & 0xFFFFFFu);
            }
        }
        const uint32_t colourAlpha = trial % 7 == 0 ? 0 : trial % 5 == 0 ? 255 : uint32_t(rng() % 256);
        auto check = [&](auto op, const char* what) {
            std::vector<uint32_t> got = d;
            WideTintedRunOf(got.data(), s.data(), n, op);
            ASSERT_EQ(got, SpanPerPixel(d, s.data(), n, false, op)) << what << " trial " << trial << " length " << n;
        };
        check(draw::ColourOp<>{255, 200, 160, colourAlpha}, "colour");
        check(draw::GreyOp<>{uint32_t(rng() % 256), colourAlpha}, "grey");
    }
}

// Blended rows drawn whole, by the opaque-destination form only where the whole area is opaque: areas
// of several widths inside a wider image, opaque but for one pixel (in the first row, a later row or
// the last column, below or at alpha 254) or for none, and translucent throughout. Pixels outside the
// area must not change.
TEST(MemoryImageSpan, WholeBlendedRowsMatchThePerPixelForm) {
    if (!draw::ProcessorHasWideSpans()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937 rng(2016);
    constexpr size_t kPitch = 80, kRows = 4;
    struct Flaw {
        size_t row, column;  // column counted from the area's right end
        uint32_t alpha;
    };
    const Flaw flaws[] = {{0, 0, 255}, {0, 1, 254}, {2, 5, 0}, {3, 0, 128}, {kRows, 0, 0}};
    for (size_t columns : {16u, 17u, 33u, 47u, 64u})
        for (const Flaw& flaw : flaws) {
            std::vector<uint32_t> d(kPitch * kRows), s(columns * kRows);
            for (uint32_t& p : d) p = (flaw.row == kRows ? rng() % 256 : 255u) << 24 | (rng() & 0xFFFFFFu);
            for (uint32_t& p : s) p = (rng() % 3 == 0 ? 255u : rng() % 256) << 24 | (rng() & 0xFFFFFFu);
            if (flaw.row < kRows) {
                uint32_t& p = d[flaw.row * kPitch + 3 + columns - 1 - flaw.column];
                p = flaw.alpha << 24 | (p & 0xFFFFFFu);
            }
            const uint32_t colourAlpha = uint32_t(rng() % 256);
            draw::BlitGeometry<uint32_t> g{int32_t(kRows), int32_t(columns), 0, columns, nullptr, kPitch};
            auto check = [&](auto op, const char* what) {
                std::vector<uint32_t> expected = d, got = d;
                for (size_t r = 0; r < kRows; ++r)
                    for (size_t k = 0; k < columns; ++k) {
                        uint32_t& p = expected[r * kPitch + 3 + k];
                        p = op(p, s[r * columns + k]);
                    }
                g.dstStart = got.data() + 3;
                WideWholeBlendedRowsOf(g, s.data(), op);
                ASSERT_EQ(got, expected) << what << " columns " << columns << " flaw row " << flaw.row;
            };
            check(draw::OverOp<>{}, "over");
            check(draw::ColourOp<>{255, 200, 160, colourAlpha}, "colour");
            check(draw::GreyOp<>{uint32_t(rng() % 256), colourAlpha}, "grey");
        }
}

// The sixteen-lane quotients of the compositing blends, for every pair of alphas: each source alpha
// over a run of the 256 destination alphas.
TEST(MemoryImageSpan, SixteenPixelCompositesMatchThePerPixelFormForEveryAlpha) {
    if (!draw::ProcessorHasWideSpans()) GTEST_SKIP() << "the processor has no AVX-512";
    const draw::ColourOp<> tint{255, 200, 160, 200};
    std::vector<uint32_t> d(256), s(256);
    for (uint32_t sA = 0; sA < 256; ++sA) {
        for (uint32_t k = 0; k < 256; ++k) {
            d[k] = k << 24 | (0x9D3B71u * (k + 1) + sA * 0x010203u) % 0x1000000u;
            s[k] = sA << 24 | (0x5A17E3u * (k + 3) + sA * 0x030201u) % 0x1000000u;
        }
        std::vector<uint32_t> over = d, tinted = d;
        WideRunOf(over.data(), s.data(), 256, draw::OverOp<>{});
        WideRunOf(tinted.data(), s.data(), 256, tint);
        ASSERT_EQ(over, SpanPerPixel(d, s.data(), 256, false, draw::OverOp<>{})) << "source alpha " << sA;
        ASSERT_EQ(tinted, SpanPerPixel(d, s.data(), 256, false, tint)) << "source alpha " << sA;
    }
}

// The checks that choose the opaque-destination and one-alpha forms: true for runs of one alpha of
// every length, false when any one pixel's alpha differs (by its top or bottom bit).
TEST(MemoryImageSpan, SixteenPixelAlphaChecksSeeEveryPixel) {
    if (!draw::ProcessorHasWideSpans()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937 rng(1612);
    for (uint32_t a : {255u, 0u, 128u})
        for (size_t n = 1; n <= 40; ++n) {
            std::vector<uint32_t> p(n);
            for (uint32_t& w : p) w = a << 24 | (rng() & 0xFFFFFFu);
            ASSERT_EQ(AllOpaqueOf(p.data(), n), a == 255) << "length " << n;
            ASSERT_TRUE(AllAlphaOf(p.data(), n, a)) << "alpha " << a << " length " << n;
            for (size_t at = 0; at < n; ++at)
                for (uint32_t flip : {0x01000000u, 0x80000000u}) {
                    p[at] ^= flip;
                    ASSERT_FALSE(AllAlphaOf(p.data(), n, a)) << "alpha " << a << " length " << n << " at " << at;
                    if (a == 255) {
                        ASSERT_FALSE(AllOpaqueOf(p.data(), n)) << "length " << n << " at " << at;
                    }
                    p[at] ^= flip;
                }
        }
}

#endif

}  // namespace
}  // namespace Brio
