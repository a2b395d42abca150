// The blits' eight-pixel span loop against the per-pixel form of its blend.
#include "framework/graphics/memory_image_draw.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Brio
