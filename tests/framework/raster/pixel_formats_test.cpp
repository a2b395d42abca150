// Opaque writes and blends of the four destination formats, against the worked examples.
#include "framework/raster/pixel_formats.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Brio::raster {
namespace {

// Runs table-driven and swept checks of Blend and Opaque in four destination formats. The fixed
// cases pass through RunBlend, which picks the format and widens the result for comparison; the
// sweeps call the formats directly, one checking that fields don't spill and the other comparing
// Format8888 with a per-channel reference. Blend changes the destination in place, so each check
// starts from a freshly set pixel.
struct BlendCase {
    const char* what;
    int format;  // 8888, 888, 565 or 555
    // Source colour as 0xRRGGBB already multiplied by alpha, so no channel exceeds `alpha`; Blend
    // does not receive the unscaled colour.
    uint32_t contribution;
    uint32_t alpha;
    uint32_t dest;
    uint32_t expected;
};

// The destination is copied at both widths, and the 16-bit formats use its low half. Their results
// widen with zero upper bits, so `expected` must hold zeros there. Any format value not listed
// falls to 555.
uint32_t RunBlend(const BlendCase& c) {
    uint32_t wide = c.dest;
    uint16_t narrow = static_cast<uint16_t>(c.dest);
    switch (c.format) {
    case 8888: Format8888::Blend(&wide, c.contribution, c.alpha); return wide;
    case 888: Format888::Blend(&wide, c.contribution, c.alpha); return wide;
    case 565: Format565::Blend(&narrow, c.contribution, c.alpha); return narrow;
    default: Format555::Blend(&narrow, c.contribution, c.alpha); return narrow;
    }
}

// P = floor(S * a / 256) for white: a = 9 -> 8, 100 -> 99, 128 -> 127, 200 -> 199.
TEST(PixelFormats, BlendMatchesWorkedExamples) {
    // In the 565 and 555 rows the destination weight is (31 - (a >> 3)) / 32. For a = 128 over
    // white that is 15 / 32: 31 becomes 14 and the 6-bit green 63 becomes 29, which packs to
    // 0x73AE in 565.
    const BlendCase cases[] = {
        {"8888 white a100 over transparent", 8888, 0x636363, 100, 0x00000000, 0x63FDFDFD},
        {"8888 white a128 over opaque black", 8888, 0x7F7F7F, 128, 0xFF000000, 0xFF7F7F7F},
        {"8888 black a128 over opaque white", 8888, 0x000000, 128, 0xFFFFFFFF, 0xFF7F7F7F},
        {"8888 red a128 over half-transparent blue", 8888, 0x7F0000, 128, 0x800000FF, 0xBFA90054},
        {"8888 black a9 over opaque white", 8888, 0x000000, 9, 0xFFFFFFFF, 0xFFF5F5F5},
        {"8888 a0 over transparent writes 0", 8888, 0, 0, 0x00123456, 0x00000000},
        {"8888 a0 over alpha 128 still rewrites", 8888, 0, 0, 0x80FFFFFF, 0x7FFEFEFE},
        {"8888 white a200 over transparent", 8888, 0xC7C7C7, 200, 0x00000000, 0xC7FEFEFE},
        {"8888 P = a = 127 limits the quotient", 8888, 0x7F7F7F, 127, 0x00000000, 0x7EFFFFFF},
        {"888 white a128 over black", 888, 0x7F7F7F, 128, 0xFF000000, 0xFF7F7F7F},
        {"888 black a128 over white", 888, 0x000000, 128, 0xFFFFFFFF, 0xFF7E7E7E},
        {"888 white a9 over black", 888, 0x080808, 9, 0xFF000000, 0xFF080808},
        {"888 ignores destination alpha", 888, 0x636363, 100, 0x12FEDCBA, 0xFFFCE8D3},
        {"565 white a128 over black", 565, 0x7F7F7F, 128, 0x0000, 0x7BEF},
        {"565 black a128 over white", 565, 0x000000, 128, 0xFFFF, 0x73AE},
        {"565 white a128 over white", 565, 0x7F7F7F, 128, 0xFFFF, 0xEF9D},
        {"565 black a239 over white", 565, 0x000000, 239, 0xFFFF, 0x0861},
        {"555 white a128 over black", 555, 0x7F7F7F, 128, 0x0000, 0x3DEF},
        {"555 black a128 over white", 555, 0x000000, 128, 0x7FFF, 0x39CE},
        {"555 black a128 clears bit 15", 555, 0x000000, 128, 0xFFFF, 0x39CE},
    };
    for (const BlendCase& c : cases) EXPECT_EQ(RunBlend(c), c.expected) << c.what;
}

TEST(PixelFormats, OpaqueWriteTruncatesToFields) {
    uint32_t wide = 0;
    Format8888::Opaque(&wide, 0x123456);
    EXPECT_EQ(wide, 0xFF123456u);
    Format888::Opaque(&wide, 0xF0F0F0);
    EXPECT_EQ(wide, 0xFFF0F0F0u);

    uint16_t narrow = 0;
    // 0x80 keeps its top bits: 16 in five bits and 32 in six, giving 0x8410.
    Format565::Opaque(&narrow, 0x808080);
    EXPECT_EQ(narrow, 0x8410);
    Format565::Opaque(&narrow, 0xFFFFFF);
    EXPECT_EQ(narrow, 0xFFFF);
    // Bit 15 starts set, so 0x4210 also proves that the 555 write clears it.
    narrow = 0xFFFF;
    Format555::Opaque(&narrow, 0x808080);
    EXPECT_EQ(narrow, 0x4210);
    Format555::Opaque(&narrow, 0xFFFFFF);
    EXPECT_EQ(narrow, 0x7FFF);
}

// For every a up to 240 and every P_c <= a, no channel carries into its neighbour.
TEST(PixelFormats, BlendsStayInTheirFields) {
    for (uint32_t a = 0; a <= 240; a += 8) {
        // Each channel gets the largest contribution allowed, P_c = a, over a full destination,
        // the case closest to overflow. Red and blue start equal with equal widths, so a carry
        // into one of them shows as a difference.
        const uint32_t p = a * 0x010101;
        uint32_t wide = 0xFFFFFFFF;
        Format888::Blend(&wide, p, a);
        EXPECT_EQ(wide >> 24, 0xFFu);
        EXPECT_EQ(Red(wide), Blue(wide)) << a;
        uint16_t narrow = 0xFFFF;
        Format565::Blend(&narrow, p, a);
        EXPECT_EQ(narrow >> 11, narrow & 0x1F) << a;
        narrow = 0x7FFF;
        Format555::Blend(&narrow, p, a);
        EXPECT_EQ((narrow >> 10) & 0x1F, narrow & 0x1F) << a;
        EXPECT_EQ(narrow & 0x8000, 0) << a;
    }
}

// The grouped arithmetic of the 8888 blend equals the per-channel formula for every weight,
// destination channel and contribution up to a.
TEST(PixelFormats, Blend8888MatchesThePerChannelFormula) {
    auto reference = [](uint32_t d, uint32_t p, uint32_t a) {
        const uint32_t da = d >> 24;
        // Combined coverage on a 0 to 256 scale. Half over half, da = a = 128, gives 256 - 64 =
        // 192, stored as alpha 191.
        const uint32_t g = 256 - (((256 - da) * (256 - a)) >> 8);
        // Reached when da and a are both 0; returning here avoids dividing by zero below.
        if (g == 0) return 0u;
        uint32_t out = (g - 1) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t dc = (d >> shift) & 0xFF, pc = (p >> shift) & 0xFF;
            const uint32_t c = (pc * 256 + ((dc * da) >> 8) * (256 - a)) / g;
            // Rounding can push the quotient past a byte: pc = a = 127 over a transparent pixel
            // gives 127 * 256 / 127 = 256, held to 255.
            out |= (c > 255 ? 255 : c) << shift;
        }
        return out;
    };
    for (uint32_t da : {0u, 1u, 128u, 254u, 255u}) {
        for (uint32_t a = 0; a <= 240; ++a) {
            for (uint32_t dc = 0; dc < 256; dc += 3) {
                // The three channels differ, so grouped arithmetic that mixes them up is noticed.
                const uint32_t d = (da << 24) | (dc << 16) | ((255 - dc) << 8) | (dc * 7 & 0xFF);
                // Every channel stays within a, as Blend requires; the + 1 keeps the modulo valid
                // when a is 0.
                const uint32_t p = (a << 16) | ((a / 2) << 8) | (dc % (a + 1));
                uint32_t pixel = d;
                Format8888::Blend(&pixel, p, a);
                ASSERT_EQ(pixel, reference(d, p, a)) << "da " << da << " a " << a << " dc " << dc;
            }
        }
    }
}

}  // namespace
}  // namespace Brio::raster
