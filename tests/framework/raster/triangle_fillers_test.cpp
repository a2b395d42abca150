// Every filler family against its worked examples: uniform textures and colours over a 4x4 quad.
#include "framework/raster/triangle_fillers.h"
#include "framework/raster/textured_fillers.h"
#include "raster_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

namespace Brio {
namespace {

using rastertest::Surface;
using rastertest::Texture;
using rastertest::Vertex;

// Slot indices within a group.
enum : int {
    // The values are sums of one bit per letter: T 16, B 8, V 4, C 2 and F 1, so TVC is 16 + 4 + 2
    // = 22 and TBVCF is 31. They must agree with what RasterFillerIndex returns for the same
    // flags.
    V = 4,
    VC = 6,
    T = 16,
    TF = 17,
    TC = 18,
    TCF = 19,
    TV = 20,
    TVF = 21,
    TVC = 22,
    TVCF = 23,
    TB = 24,
    TBF = 25,
    TBC = 26,
    TBCF = 27,
    TBV = 28,
    TBVF = 29,
    TBVC = 30,
    TBVCF = 31
};
// Each pixel format owns 32 consecutive slots; a table index is group plus slot, as in G565 + TC =
// 64 + 18 = 82. Draws relies on the two 32-bit formats lying below 64.
enum : int { G8888 = 0, G888 = 32, G565 = 64, G555 = 96 };

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Serves as a placeholder for slots that take no colour block. Where a filler does use it, opaque
// white is not neutral: 255 * 255 / 256 truncates to 254, so 0xFF comes out as 0xFE.
constexpr RasterColor kNoColour{255, 255, 255, 255};

// One row of a table: a uniform texture, colour block, vertex colour and destination, which make
// every pixel of the quad come out alike, so that one expected value is enough.
struct FillCase {
    const char* what;
    int slot;
    uint32_t texel;       // every texel of the texture
    RasterColor colour;   // the colour block
    uint32_t vertex;      // every vertex's colour
    // For the 16-bit groups only the low half of this value reaches the surface.
    uint32_t dest;        // every destination pixel before
    // Compared without masking, so a row for a 16-bit group must give a value that fits in 16
    // bits.
    uint32_t expected;    // every pixel of the quad after
    double offset = 0.5;  // where samples fall in texels: 0.5 is a texel's centre for the filtered fillers
};

// Draws the quad (0, 0)-(4, 4) as two triangles through one slot; returns true when every pixel of
// the quad holds the expected value and the border around it is untouched.
::testing::AssertionResult Draws(const FillCase& c) {
    InitTriangleFillers();
    // Picks the pixel size from the slot number. It has to match the format of the filler, which
    // receives only a pointer and a pitch and would overrun a buffer of smaller pixels.
    const bool wide = c.slot < 64;
    // The quad covers 4 x 4 of the 6 x 6 pixels, so two columns on the right and two rows below
    // show any pixel drawn too far.
    Surface s(6, 6, wide, c.dest);
    std::vector<uint32_t> texels(8 * 8, c.texel);
    RasterTexture texture = Texture(texels, 8, 8);
    const double o = c.offset;
    // Texture coordinates grow by 4 over 4 pixels, one texel per pixel, so each pixel samples at
    // the same place within its texel. The largest is 4 + 1.0 = 5, well inside the 8 x 8 texture,
    // which keeps edge handling out of these results.
    RasterVertex a = Vertex(0, 0, o, o, c.vertex), b = Vertex(4, 0, 4 + o, o, c.vertex),
                 d = Vertex(0, 4, o, 4 + o, c.vertex), e = Vertex(4, 4, 4 + o, 4 + o, c.vertex);
    // The two triangles share the diagonal from (4, 0) to (0, 4). A pixel on it that both drew
    // would be blended twice, and one that neither drew would keep the destination value; either
    // shows up in the blended cases.
    RasterVertex first[3] = {a, b, d}, second[3] = {b, e, d};
    gTriangleFillers[c.slot](first, s.Bits(), s.Pitch(), &texture, &c.colour);
    gTriangleFillers[c.slot](second, s.Bits(), s.Pitch(), &texture, &c.colour);
    // The surface dropped the upper half of dest when it was filled with 16-bit pixels, so the
    // border has to be compared with the same half dropped.
    const uint32_t mask = wide ? 0xFFFFFFFF : 0xFFFF;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const uint32_t want = (x < 4 && y < 4) ? c.expected : (c.dest & mask);
            if (s.At(x, y) != want) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is 0x%08X, expected 0x%08X", x, y, s.At(x, y), want);
                // Stops at the first wrong pixel; with uniform input, others are likely wrong in
                // the same way.
                return ::testing::AssertionFailure() << text;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Takes a half-open range. EXPECT_TRUE lets the remaining rows run after a failure, and the row's
// name is added to the pixel message.
void RunCases(const FillCase* begin, const FillCase* end) {
    for (const FillCase* c = begin; c != end; ++c) EXPECT_TRUE(Draws(*c)) << c->what;
}

TEST(TriangleFillers, TableHoldsEveryFillerInItsSlots) {
    InitTriangleFillers();
    for (int group : {G8888, G888, G565, G555}) {
        for (int i = 0; i < 32; ++i) EXPECT_NE(gTriangleFillers[group + i], nullptr) << group + i;
        // These slots have neither the 16 bit nor the 4 bit, so there is no texture and no vertex
        // colour to draw from, and the remaining bits change nothing.
        for (int i : {1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(gTriangleFillers[group + i], gTriangleFillers[group]);
        EXPECT_EQ(gTriangleFillers[group], &EmptyTriangleFiller);
        // Without a texture the 1 and 8 bits make no difference: 5 = 4 + 1 and 12 = 4 + 8 share
        // the filler of slot 4, just as 7 and 15 share that of slot 6.
        EXPECT_EQ(gTriangleFillers[group + 5], gTriangleFillers[group + 4]);
        EXPECT_EQ(gTriangleFillers[group + 12], gTriangleFillers[group + 4]);
        EXPECT_EQ(gTriangleFillers[group + 7], gTriangleFillers[group + 6]);
        EXPECT_EQ(gTriangleFillers[group + 15], gTriangleFillers[group + 6]);
    }
    // T and TF write alpha 255 whatever the texel holds, so one function can serve both 32-bit
    // formats. TC may blend with the destination, and there the two formats have fillers of their
    // own.
    EXPECT_EQ(gTriangleFillers[G888 + T], gTriangleFillers[G8888 + T]);
    EXPECT_EQ(gTriangleFillers[G888 + TF], gTriangleFillers[G8888 + TF]);
    EXPECT_NE(gTriangleFillers[G888 + TC], gTriangleFillers[G8888 + TC]);
    // A second initialisation writes the same values.
    TriangleFiller before[128];
    // Draws initialises the table again for each case, so repeating the call must not change an
    // entry.
    std::copy(std::begin(gTriangleFillers), std::end(gTriangleFillers), before);
    InitTriangleFillers();
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(gTriangleFillers)));
}

TEST(TriangleFillers, GouraudWorkedExamples) {
    // The rows sit on both sides of each threshold: alpha 8 leaves the pixel, 9 blends, 240 still
    // blends and 241 writes opaque. Over black only the source term remains, 255 * 240 / 256 = 239
    // = 0xEF. White at 128 over white truncates two terms, 255 * 128 / 256 = 127 and 255 * 127 /
    // 256 = 126, which gives 253 = 0xFD and not 255.
    const FillCase cases[] = {
        {"8888 V opaque red", G8888 + V, 0, kNoColour, 0xFFFF0000, 0, 0xFFFF0000},
        {"888 V opaque red", G888 + V, 0, kNoColour, 0xFFFF0000, 0, 0xFFFF0000},
        {"565 V opaque red", G565 + V, 0, kNoColour, 0xFFFF0000, 0, 0xF800},
        {"555 V opaque red", G555 + V, 0, kNoColour, 0xFFFF0000, 0, 0x7C00},
        {"V alpha 240 blends with a 240", G888 + V, 0, kNoColour, 0xF0FFFFFF, 0xFF000000, 0xFFEFEFEF},
        {"V alpha 241 writes opaque", G888 + V, 0, kNoColour, 0xF1FFFFFF, 0xFF000000, 0xFFFFFFFF},
        {"V alpha 8 is skipped", G888 + V, 0, kNoColour, 0x08FFFFFF, 0x12345678, 0x12345678},
        {"V alpha 9 blends with a 9", G888 + V, 0, kNoColour, 0x09FFFFFF, 0xFF000000, 0xFF080808},
        {"8888 V 200 at a 100 onto alpha 0", G8888 + V, 0, kNoColour, 0x64C8C8C8, 0, 0x63C7C7C7},
        {"8888 V 200 at a 100 onto opaque", G8888 + V, 0, kNoColour, 0x64C8C8C8, 0xFF000000, 0xFF4E4E4E},
        {"888 V white a128 onto white", G888 + V, 0, kNoColour, 0x80FFFFFF, 0xFFFFFFFF, 0xFFFDFDFD},
        {"565 V white a128 onto white", G565 + V, 0, kNoColour, 0x80FFFFFF, 0xFFFF, 0xEF9D},
        {"VC alpha 128 folds to 127.5", G888 + VC, 0, {128, 255, 255, 255}, kWhite, 0xFF000000, 0xFF7E7E7E},
        {"VC red entry 255 gives 254", G8888 + VC, 0, {255, 255, 255, 255}, 0xFFFF0000, 0, 0xFFFE0000},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(TriangleFillers, PointSampledOpaqueWorkedExamples) {
    // The order is alpha, red, green, blue. On texel 0xC86432 this gives 200 * 255 / 256 = 199 =
    // 0xC7, 100 * 128 / 256 = 50 = 0x32, and 0.
    const RasterColor orange{255, 255, 128, 0};
    // The colour block's alpha is itself scaled by 255 / 256, which moves the opaque threshold:
    // 241 becomes 240 and is written whole, while 240 becomes 239 and blends to 254 * 239 / 256 =
    // 237 = 0xED. Unlike the V slots, these do not skip alpha 0: the destination is rewritten one
    // step darker, 192 * 255 / 256 = 191, so 0xC0 turns into 0xBF.
    const FillCase cases[] = {
        {"8888 TC orange", G8888 + TC, 0xFFC86432, orange, 0, 0, 0xFFC73200},
        {"565 TC orange", G565 + TC, 0xFFC86432, orange, 0, 0, 0xC180},
        {"555 TC orange", G555 + TC, 0xFFC86432, orange, 0, 0, 0x60C0},
        {"888 TC alpha 128 over black", G888 + TC, kWhite, {128, 255, 255, 255}, 0, 0xFF000000, 0xFF7E7E7E},
        {"888 TC alpha 240 blends", G888 + TC, kWhite, {240, 255, 255, 255}, 0, 0xFF000000, 0xFFEDEDED},
        {"888 TC alpha 241 opaque", G888 + TC, kWhite, {241, 255, 255, 255}, 0, 0xFF000000, 0xFFFEFEFE},
        {"8888 TC ignores texel alpha", G8888 + TC, 0x00FF8040, kNoColour, 0, 0, 0xFFFE7F3F},
        {"8888 TC alpha 254 white", G8888 + TC, kWhite, {254, 255, 255, 255}, 0, 0, 0xFFFEFEFE},
        {"888 TC alpha 0 still rewrites", G888 + TC, kWhite, {0, 255, 255, 255}, 0, 0xFFC0C0C0, 0xFFBFBFBF},
        {"565 TC alpha 1 still rewrites", G565 + TC, kWhite, {1, 255, 255, 255}, 0, 0xFFFF, 0xF7BE},
        {"555 TC alpha 0 still rewrites", G555 + TC, kWhite, {0, 255, 255, 255}, 0, 0x7FFF, 0x7BDE},
        {"8888 TV white", G8888 + TV, kWhite, kNoColour, kWhite, 0, 0xFFFEFEFE},
        {"888 TV white", G888 + TV, kWhite, kNoColour, kWhite, 0, 0xFFFEFEFE},
        {"565 TV white", G565 + TV, kWhite, kNoColour, kWhite, 0, 0xFFFF},
        {"555 TV white", G555 + TV, kWhite, kNoColour, kWhite, 0, 0x7FFF},
        {"8888 TVC grey colour", G8888 + TVC, kWhite, {255, 128, 128, 128}, kWhite, 0, 0xFF7E7E7E},
        {"565 TVC grey colour", G565 + TVC, kWhite, {255, 128, 128, 128}, kWhite, 0, 0x7BEF},
        {"565 T mid grey", G565 + T, 0xFF808080, kNoColour, 0, 0, 0x8410},
        {"555 T mid grey clears bit 15", G555 + T, 0xFF808080, kNoColour, 0, 0xFFFF, 0x4210},
        {"8888 T writes alpha 255", G8888 + T, 0x10203040, kNoColour, 0, 0, 0xFF203040},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(TriangleFillers, BilinearOpaqueWorkedExamples) {
    // Filtering costs brightness even on a uniform texture: white gives 0xFD at a texel's centre
    // and 0xFB midway between four. Texel alpha darkens the colour rather than letting the
    // destination through, so transparent texels draw opaque black. Over black, blending at 240
    // and writing opaque at 241 give 0xEC and 0xED, so these rows need exact values to tell one
    // path from the other.
    const FillCase cases[] = {
        {"8888 TF white at a centre", G8888 + TF, kWhite, kNoColour, 0, 0, 0xFFFDFDFD},
        {"565 TF white at a centre", G565 + TF, kWhite, kNoColour, 0, 0, 0xFFFF},
        {"555 TF white at a centre", G555 + TF, kWhite, kNoColour, 0, 0, 0x7FFF},
        {"TF white between four texels", G8888 + TF, kWhite, kNoColour, 0, 0, 0xFFFBFBFB, 1.0},
        {"TF transparent texels draw black", G8888 + TF, 0x00FFFFFF, kNoColour, 0, 0x12345678, 0xFF000000},
        {"565 TF transparent texels draw black", G565 + TF, 0x00FFFFFF, kNoColour, 0, 0x1234, 0},
        {"TF half-transparent white", G8888 + TF, 0x80FFFFFF, kNoColour, 0, 0, 0xFF7E7E7E},
        {"TCF white alpha 255", G888 + TCF, kWhite, {255, 255, 255, 255}, 0, 0, 0xFFFBFBFB},
        {"888 TCF alpha 128 over black", G888 + TCF, kWhite, {128, 255, 255, 255}, 0, 0xFF000000, 0xFF7E7E7E},
        {"888 TCF alpha 240 over black", G888 + TCF, kWhite, {240, 255, 255, 255}, 0, 0xFF000000, 0xFFECECEC},
        {"888 TCF alpha 241 opaque P", G888 + TCF, kWhite, {241, 255, 255, 255}, 0, 0xFF000000, 0xFFEDEDED},
        {"565 TCF alpha 128 over black", G565 + TCF, kWhite, {128, 255, 255, 255}, 0, 0, 0x7BEF},
        {"555 TCF alpha 128 over black", G555 + TCF, kWhite, {128, 255, 255, 255}, 0, 0, 0x3DEF},
        {"8888 TCF alpha 100 over transparent", G8888 + TCF, kWhite, {100, 255, 255, 255}, 0, 0, 0x62FDFDFD},
        {"888 TCF alpha 0 still blends", G888 + TCF, kWhite, {0, 255, 255, 255}, 0, 0xFFC0C0C0, 0xFFBFBFBF},
        {"8888 TVF white", G8888 + TVF, kWhite, kNoColour, kWhite, 0, 0xFFFBFBFB},
        {"565 TVF white", G565 + TVF, kWhite, kNoColour, kWhite, 0, 0xFFDF},
        {"555 TVF white", G555 + TVF, kWhite, kNoColour, kWhite, 0, 0x7FFF},
        {"888 TVF vertex alpha 241 opaque", G888 + TVF, kWhite, kNoColour, 0xF1FFFFFF, 0, 0xFFEDEDED},
        {"565 TVF vertex alpha 241 opaque", G565 + TVF, kWhite, kNoColour, 0xF1FFFFFF, 0, 0xEF7D},
        {"555 TVF vertex alpha 241 opaque", G555 + TVF, kWhite, kNoColour, 0xF1FFFFFF, 0, 0x77BD},
        {"888 TVF vertex alpha 240 blends", G888 + TVF, kWhite, kNoColour, 0xF0FFFFFF, 0xFF000000, 0xFFECECEC},
        {"888 TVF vertex alpha 0 blends", G888 + TVF, kWhite, kNoColour, 0x00FFFFFF, 0xFFC0C0C0, 0xFFBFBFBF},
        {"565 TVF vertex alpha 0 blends", G565 + TVF, kWhite, kNoColour, 0x00FFFFFF, 0xFFFF, 0xF7BE},
        {"8888 TVCF alpha 128 over black", G8888 + TVCF, kWhite, {128, 255, 255, 255}, kWhite, 0xFF000000, 0xFF7C7C7C},
        {"565 TVCF alpha 128 over black", G565 + TVCF, kWhite, {128, 255, 255, 255}, kWhite, 0, 0x7BEF},
        {"555 TVCF alpha 128 over black", G555 + TVCF, kWhite, {128, 255, 255, 255}, kWhite, 0, 0x3DEF},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(TriangleFillers, PointSampledBlendedWorkedExamples) {
    // TB writes opaque from alpha 240, one step earlier than the V slots. With more factors each
    // one truncates: for TBVC, 241 becomes 240 and then 239, which still blends, and white becomes
    // 254 and then 253, so the pixel is 253 * 239 / 256 = 236 = 0xEC. Texel alpha 200 with block
    // alpha 128 gives 200 * 128 / 256 = 100. At alpha 0 the TBC and TBV slots rewrite the
    // destination instead of skipping it.
    const FillCase cases[] = {
        {"TB alpha 8 is skipped", G8888 + TB, 0x08FFFFFF, kNoColour, 0, 0x12345678, 0x12345678},
        {"TB alpha 9 blends", G888 + TB, 0x09FFFFFF, kNoColour, 0, 0xFF000000, 0xFF080808},
        {"TB alpha 240 writes opaque", G8888 + TB, 0xF0102030, kNoColour, 0, 0, 0xFF102030},
        {"TB alpha 239 keeps opaque alpha", G8888 + TB, 0xEF000000, kNoColour, 0, 0xFFFFFFFF, 0xFF101010},
        {"TBC alpha 0 888", G888 + TBC, kWhite, {0, 255, 255, 255}, 0, 0xFFFFFFFF, 0xFFFEFEFE},
        {"TBC alpha 0 565", G565 + TBC, kWhite, {0, 255, 255, 255}, 0, 0xFFFF, 0xF7BE},
        {"TBC alpha 0 555", G555 + TBC, kWhite, {0, 255, 255, 255}, 0, 0x7FFF, 0x7BDE},
        {"TBC alpha 0 8888 opaque", G8888 + TBC, kWhite, {0, 255, 255, 255}, 0, 0xFFFFFFFF, 0xFEFEFEFE},
        {"TBC alpha 0 8888 transparent", G8888 + TBC, kWhite, {0, 255, 255, 255}, 0, 0x00FFFFFF, 0},
        {"TBC tA 200 kA 128 gives a 100", G888 + TBC, 0xC8FFFFFF, {128, 255, 255, 255}, 0, 0xFF000000, 0xFF636363},
        {"TBC kA 255 tA 240 blends", G888 + TBC, 0xF0FFFFFF, {255, 255, 255, 255}, 0, 0xFF000000, 0xFFEDEDED},
        {"TBC kA 255 tA 241 opaque", G888 + TBC, 0xF1FFFFFF, {255, 255, 255, 255}, 0, 0xFF000000, 0xFFFEFEFE},
        {"TBV vertex 255 tA 240 blends", G888 + TBV, 0xF0FFFFFF, kNoColour, kWhite, 0xFF000000, 0xFFEDEDED},
        {"TBV vertex 255 tA 241 opaque", G888 + TBV, 0xF1FFFFFF, kNoColour, kWhite, 0xFF000000, 0xFFFEFEFE},
        {"TBV vertex alpha 0 blends a 0", G888 + TBV, kWhite, kNoColour, 0x00FFFFFF, 0xFFC0C0C0, 0xFFBFBFBF},
        {"TBVC tA 255 gives a 253 opaque", G888 + TBVC, kWhite, {255, 255, 255, 255}, kWhite, 0, 0xFFFDFDFD},
        {"TBVC tA 241 blends a 239", G888 + TBVC, 0xF1FFFFFF, {255, 255, 255, 255}, kWhite, 0xFF000000, 0xFFECECEC},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(TriangleFillers, BilinearBlendedWorkedExamples) {
    // Filtering lowers alpha before the thresholds apply, so TBF skips 9 and blends 10 as 9, and
    // between four texels even 10 is skipped. The slots with a second factor need 242 to be
    // opaque. Over a transparent 8888 destination the strength goes into the result's alpha and
    // the colour stays nearly full, as in 0x7EFDFDFD; at block alpha 20 the colour is held at
    // 0xFF.
    const FillCase cases[] = {
        {"8888 TBF white", G8888 + TBF, kWhite, kNoColour, 0, 0, 0xFFFDFDFD},
        {"565 TBF white", G565 + TBF, kWhite, kNoColour, 0, 0, 0xFFFF},
        {"555 TBF white", G555 + TBF, kWhite, kNoColour, 0, 0, 0x7FFF},
        {"TBF alpha 128 over black", G888 + TBF, 0x80FFFFFF, kNoColour, 0, 0xFF000000, 0xFF7E7E7E},
        {"TBF alpha 128 over transparent", G8888 + TBF, 0x80FFFFFF, kNoColour, 0, 0, 0x7EFDFDFD},
        {"565 TBF alpha 128 over 0", G565 + TBF, 0x80FFFFFF, kNoColour, 0, 0, 0x7BEF},
        {"555 TBF alpha 128 over 0", G555 + TBF, 0x80FFFFFF, kNoColour, 0, 0, 0x3DEF},
        {"TBF alpha 241 opaque", G8888 + TBF, 0xF1FFFFFF, kNoColour, 0, 0, 0xFFEFEFEF},
        {"565 TBF alpha 241 opaque", G565 + TBF, 0xF1FFFFFF, kNoColour, 0, 0, 0xEF7D},
        {"555 TBF alpha 241 opaque", G555 + TBF, 0xF1FFFFFF, kNoColour, 0, 0, 0x77BD},
        {"TBF alpha 240 blends", G8888 + TBF, 0xF0FFFFFF, kNoColour, 0, 0xFF000000, 0xFFEEEEEE},
        {"TBF alpha 9 skips", G8888 + TBF, 0x09FFFFFF, kNoColour, 0, 0x12345678, 0x12345678},
        {"TBF alpha 10 blends a 9", G888 + TBF, 0x0AFFFFFF, kNoColour, 0, 0xFF000000, 0xFF080808},
        {"TBF alpha 10 skips between texels", G888 + TBF, 0x0AFFFFFF, kNoColour, 0, 0xFF000000, 0xFF000000, 1.0},
        {"TBF transparent texels skip", G8888 + TBF, 0x00FFFFFF, kNoColour, 0, 0x12345678, 0x12345678},
        {"TBCF white 255", G8888 + TBCF, kWhite, {255, 255, 255, 255}, 0, 0, 0xFFFBFBFB},
        {"565 TBCF white 255", G565 + TBCF, kWhite, {255, 255, 255, 255}, 0, 0, 0xFFDF},
        {"TBCF alpha 128 over black", G888 + TBCF, kWhite, {128, 255, 255, 255}, 0, 0xFF000000, 0xFF7E7E7E},
        {"TBCF alpha 128 over transparent", G8888 + TBCF, kWhite, {128, 255, 255, 255}, 0, 0, 0x7EFDFDFD},
        {"565 TBCF alpha 128 over 0", G565 + TBCF, kWhite, {128, 255, 255, 255}, 0, 0, 0x7BEF},
        {"TBCF alpha 242 opaque", G8888 + TBCF, kWhite, {242, 255, 255, 255}, 0, 0, 0xFFEEEEEE},
        {"555 TBCF alpha 242 opaque", G555 + TBCF, kWhite, {242, 255, 255, 255}, 0, 0, 0x77BD},
        {"TBCF alpha 241 over black", G888 + TBCF, kWhite, {241, 255, 255, 255}, 0, 0xFF000000, 0xFFEDEDED},
        {"TBCF alpha 241 over transparent", G8888 + TBCF, kWhite, {241, 255, 255, 255}, 0, 0, 0xEEFDFDFD},
        {"TBCF alpha 20 limits the quotient", G8888 + TBCF, kWhite, {20, 255, 255, 255}, 0, 0, 0x12FFFFFF},
        {"TBCF skip ignores colour, 888", G888 + TBCF, 0x0CFFFFFF, {20, 255, 255, 255}, 0, 0xFFC0C0C0, 0xFFBFBFBF},
        {"TBCF skip ignores colour, 8888", G8888 + TBCF, 0x0CFFFFFF, {20, 255, 255, 255}, 0, 0x80FFFFFF, 0x7FFEFEFE},
        {"8888 TBVF white", G8888 + TBVF, kWhite, kNoColour, kWhite, 0, 0xFFFBFBFB},
        {"565 TBVF white", G565 + TBVF, kWhite, kNoColour, kWhite, 0, 0xFFDF},
        {"555 TBVF white", G555 + TBVF, kWhite, kNoColour, kWhite, 0, 0x7FFF},
        {"TBVF vertex alpha 242 opaque", G888 + TBVF, kWhite, kNoColour, 0xF2FFFFFF, 0, 0xFFEEEEEE},
        {"565 TBVF vertex alpha 242", G565 + TBVF, kWhite, kNoColour, 0xF2FFFFFF, 0, 0xEF7D},
        {"TBVF vertex alpha 241 blends", G8888 + TBVF, kWhite, kNoColour, 0xF1FFFFFF, 0xFF000000, 0xFFEDEDED},
        {"555 TBVF vertex alpha 241 over 0", G555 + TBVF, kWhite, kNoColour, 0xF1FFFFFF, 0, 0x77BD},
        {"TBVCF alpha 128 over black", G8888 + TBVCF, kWhite, {128, 255, 255, 255}, kWhite, 0xFF000000, 0xFF7C7C7C},
        {"565 TBVCF alpha 128", G565 + TBVCF, kWhite, {128, 255, 255, 255}, kWhite, 0, 0x7BEF},
        {"TBVF vertex alpha 0, opaque white", G8888 + TBVF, kWhite, kNoColour, 0x00FFFFFF, kWhite, 0xFEFEFEFE},
        {"TBVF vertex alpha 0, transparent", G8888 + TBVF, kWhite, kNoColour, 0x00FFFFFF, 0x00FFFFFF, 0},
        {"TBVF alpha 9 texels skip", G8888 + TBVF, 0x09FFFFFF, kNoColour, kWhite, 0x12345678, 0x12345678},
    };
    RunCases(std::begin(cases), std::end(cases));
}

// Drawn from u = v = 0, the half-texel shift samples between texels: column -1 and row -1 weigh
// in, the row above's last texel stands for column -1, and indices below 0 read as nothing.
TEST(TriangleFillers, HalfTexelShiftAtTheTextureEdge) {
    InitTriangleFillers();
    std::vector<uint32_t> texels(8 * 8, kWhite);
    RasterTexture texture = Texture(texels, 8, 8);
    Surface s(4, 4, true, 0);
    // Whole texture coordinates put every sample half a texel before a texel's centre: pixel (0,
    // 0) reads at (-0.5, -0.5), midway between columns -1 and 0 and rows -1 and 0.
    RasterVertex first[3] = {Vertex(0, 0, 0, 0), Vertex(4, 0, 4, 0), Vertex(0, 4, 0, 4)};
    RasterVertex second[3] = {Vertex(4, 0, 4, 0), Vertex(4, 4, 4, 4), Vertex(0, 4, 0, 4)};
    // TF takes no colour block, so null is passed for it.
    for (RasterVertex* tri : {first, second}) gTriangleFillers[G8888 + TF](tri, s.Bits(), s.Pitch(), &texture, nullptr);
    // Each of the four weights is 63 of 255: one, two, three or four of them lie in the texture.
    EXPECT_EQ(s.At(0, 0), 0xFF3E3E3Eu);
    // Columns 0 and 1 of row 0 count and row -1 has no texels: 2 * 63 = 126, and 255 * 126 / 256
    // truncates to 125 = 0x7D.
    EXPECT_EQ(s.At(1, 0), 0xFF7D7D7Du);
    // Column -1 of row 1 is index 8 - 1 = 7, the last texel of row 0, and counts; column -1 of row
    // 0 is index -1 and does not. Three weights make 189, and 255 * 189 / 256 gives 188 = 0xBC.
    EXPECT_EQ(s.At(0, 1), 0xFFBCBCBCu);
    // All four texels exist, yet the weights add up to 252, so white stops at 251 = 0xFB.
    EXPECT_EQ(s.At(1, 1), 0xFFFBFBFBu);
}

// An alpha component that rounding takes one step below zero (found at pixel (3, 7) of this
// triangle) reads as 0 and is skipped; unclamped it became a huge value and an opaque black pixel.
TEST(TriangleFillers, AlphaJustBelowZeroIsSkipped) {
    InitTriangleFillers();
    RasterVertex v[3] = {};
    // These are raw 16.16 values. On row 7 the edge from v[0] to v[1] passes at about x = 3.00002,
    // practically on pixel 3, and both its ends have alpha 0, so interpolation there lands on
    // either side of zero.
    v[0].x = 125622, v[0].y = 954189;
    v[1].x = 211976, v[1].y = 351503;
    // Only this vertex has alpha, and the colours stay 0. The other two must remain at alpha 0 for
    // the edge between them to test the rounding.
    v[2].x = 1233312, v[2].y = 145273, v[2].a = 201 << 16;
    Surface s(21, 21, true, 0xFF808080);
    gTriangleFillers[G888 + V](v, s.Bits(), s.Pitch(), nullptr, nullptr);
    EXPECT_EQ(s.At(3, 7), 0xFF808080u);
    // Alpha never exceeds 201, so a proper blend leaves at least 128 * 54 / 256 = 27 of the grey.
    // Full black can therefore come only from a pixel taken as opaque.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) EXPECT_NE(s.At(x, y), 0xFF000000u) << x << "," << y;
}

// Components that rounding takes just below zero next to an edge whose vertices hold 0 stay at 0:
// they used to turn into huge values, so nearly transparent pixels were written opaque and bright.
TEST(TriangleFillers, ComponentsBelowZeroStayDark) {
    InitTriangleFillers();
    // The fixed seed makes a failing round repeatable with the same library.
    std::mt19937 random(7);
    // The filler is given no width or height and does not clip to the surface, so the vertices
    // themselves must stay within the 32 x 32 pixels.
    std::uniform_real_distribution<double> coordinate(0.0, 31.0);
    for (int round = 0; round < 2000; ++round) {
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) x[i] = coordinate(random), y[i] = coordinate(random);
        // The third vertex alone has a colour, with all four bytes equal, so at any pixel alpha,
        // red, green and blue are the same number: 255 times that vertex's weight.
        const uint32_t colours[3] = {0x00000000, 0x00000000, 0xFFFFFFFF};
        RasterVertex v[3];
        for (int i = 0; i < 3; ++i) v[i] = Vertex(x[i], y[i], 0, 0, colours[i]);
        Surface s(32, 32, true, 0xFF808080);
        gTriangleFillers[G888 + V](v, s.Bits(), s.Pitch(), nullptr, nullptr);
        // Twice the signed area. Its sign follows the winding, and so does the sign of the
        // numerator below, so the weight comes out positive for either order of vertices.
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        for (int py = 0; py < 32; ++py) {
            for (int px = 0; px < 32; ++px) {
                // An unchanged pixel was skipped or lies outside the triangle; only pixels that
                // were written are checked.
                if (s.At(px, py) == 0xFF808080) continue;
                // Alpha of the white vertex's weight at the sample point; skipped up to 8.
                const double alpha = 255.0 * ((x[1] - x[0]) * (py - y[0]) - (px - x[0]) * (y[1] - y[0])) / area;
                // Skipping goes up to 8; the margin of 1 allows for the filler's fixed-point
                // rounding against this double value.
                ASSERT_GT(alpha, 7.0) << "round " << round << " pixel " << px << "," << py;
                if (std::abs(alpha - 240.0) < 2.0) continue;  // either side of the opaque threshold
                const double red = (s.At(px, py) >> 16) & 0xFF;
                // Above the threshold the colour is stored as it is, and it equals alpha. Below
                // it, alpha weighs a source of the same value, hence the square, against grey 128.
                // For alpha 100 that is (10000 + 128 * 155) / 256, about 117.
                const double expected = alpha > 240.0 ? alpha : (alpha * alpha + 128.0 * (255.0 - alpha)) / 256.0;
                ASSERT_NEAR(red, expected, 3.0) << "round " << round << " pixel " << px << "," << py;
            }
        }
    }
}

// Vertex-coloured fillers whose vertices agree take the colour out of the pixel loop; they must draw
// exactly what the per-pixel form draws, over random textures, triangles, colours and destinations.
template <class Fmt, bool kBilinear, bool kBlended, raster::Modulation kMod>
void ExpectConstantColourMatches(std::mt19937& rng, bool wide, int trial) {
    // The sides 9 and 7 are not powers of two and differ, so mixing up width and height or masking
    // coordinates would change the picture.
    std::vector<uint32_t> texels(9 * 7);
    // About a third of the texels are fully transparent, so that the skipping branches run often;
    // the others have random alpha.
    for (uint32_t& t : texels) t = rng() % 3 == 0 ? rng() & 0xFFFFFFu : rng();
    const RasterTexture texture = Texture(texels, 9, 7);
    // Half of the trials use an opaque vertex colour, because a random alpha would rarely reach
    // the opaque path.
    const uint32_t vertexColour = rng() % 2 ? rng() : (rng() | 0xFF000000u);
    const RasterColor block{int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256)};
    // Gives multiples of 1/16 from 0 up to but not including range; 16.16 holds them exactly, so
    // the vertices are not rounded on conversion.
    auto coordinate = [&](int range) { return double(rng() % uint32_t(range * 16)) / 16; };
    RasterVertex v[3];
    // All three vertices get one colour, which is the condition for the constant form. The ranges
    // 20 and 14 keep the triangle inside the 21 x 15 surfaces.
    for (RasterVertex& p : v) p = Vertex(coordinate(20), coordinate(14), coordinate(9), coordinate(7), vertexColour);
    const uint32_t fill = wide ? rng() : rng() & 0xFFFF;
    Surface fast(21, 15, wide, fill), plain(21, 15, wide, fill);
    // FillTextured may choose the constant form when it sees equal vertex colours, whereas naming
    // TexturedShader with a vertex modulation directly keeps the work per pixel. Both start from
    // the same fill, so any difference comes from the filler.
    raster::FillTextured<Fmt, kBilinear, kBlended, kMod>(v, fast.Bits(), fast.Pitch(), &texture, &block);
    raster::FillTriangle<Fmt, raster::TexturedShader<kBilinear, kBlended, kMod>>(v, plain.Bits(), plain.Pitch(),
                                                                                 &texture, &block);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(fast.At(x, y), plain.At(x, y)) << "trial " << trial << " at " << x << "," << y;
}

template <class Fmt>
void ExpectConstantColourMatchesEveryKind(std::mt19937& rng, bool wide, int trial) {
    using raster::Modulation;
    // The two flags are bilinear and blended. All calls draw from one generator, so each kind gets
    // its own texture and triangle, and adding or moving a call changes the data of those after
    // it.
    ExpectConstantColourMatches<Fmt, false, false, Modulation::Vertex>(rng, wide, trial);
    ExpectConstantColourMatches<Fmt, false, true, Modulation::Vertex>(rng, wide, trial);
    ExpectConstantColourMatches<Fmt, true, true, Modulation::Vertex>(rng, wide, trial);
    ExpectConstantColourMatches<Fmt, false, false, Modulation::VertexColour>(rng, wide, trial);
    ExpectConstantColourMatches<Fmt, false, true, Modulation::VertexColour>(rng, wide, trial);
    ExpectConstantColourMatches<Fmt, true, true, Modulation::VertexColour>(rng, wide, trial);
}

TEST(TriangleFillers, AgreeingVertexColoursDrawAsThePerPixelForm) {
    std::mt19937 rng(99);
    for (int trial = 0; trial < 60; ++trial) {
        // The flag must match the pixel size of the format: a 32-bit format on a surface made with
        // false would write beyond its 16-bit buffer.
        ExpectConstantColourMatchesEveryKind<raster::Format8888>(rng, true, trial);
        ExpectConstantColourMatchesEveryKind<raster::Format888>(rng, true, trial);
        ExpectConstantColourMatchesEveryKind<raster::Format565>(rng, false, trial);
        ExpectConstantColourMatchesEveryKind<raster::Format555>(rng, false, trial);
    }
}

// The per-pixel form of a textured shader, for comparison with its span form.
template <bool kBilinear, bool kBlended, raster::Modulation kMod>
struct PixelByPixel : raster::TexturedShader<kBilinear, kBlended, kMod> {
    using raster::TexturedShader<kBilinear, kBlended, kMod>::TexturedShader;
    // Hides the base's constant of this name, so code that asks this shader type about spans gets
    // false for every format, while the constructors and pixel code are inherited unchanged.
    template <class Fmt>
    static constexpr bool kSpans = false;
};

// Spans onto 888 are drawn whole, without branches; they must draw exactly what the pixel-by-pixel
// form draws, texels past the texture included.
template <bool kBilinear, bool kBlended, raster::Modulation kMod>
void ExpectSpanMatches(std::mt19937& rng, int trial) {
    std::vector<uint32_t> texels(9 * 7);
    // Alphas at the loops' thresholds (skipped up to 8, opaque from 240) come often.
    const uint32_t edges[] = {0, 8, 9, 238, 239, 240, 255};
    for (uint32_t& t : texels) {
        const uint32_t kind = rng() % 4;
        // A quarter of the texels are transparent, a quarter take one of the threshold alphas and
        // half are random. The shift binds tighter than the |, so the chosen alpha goes into the
        // top byte before it is joined to the colour.
        t = kind == 0 ? rng() & 0xFFFFFFu : kind == 1 ? (rng() & 0xFFFFFFu) | edges[rng() % 7] << 24 : rng();
    }
    const RasterTexture texture = Texture(texels, 9, 7);
    const RasterColor block{int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256)};
    auto coordinate = [&](int range) { return double(rng() % uint32_t(range * 16)) / 16; };
    RasterVertex v[3];
    // Texture coordinates reach nearly 12 and 9 on a 9 x 7 texture, which makes some spans run off
    // its right and lower edges. No vertex colour is given, since these comparisons use only the
    // None and Colour modulations.
    for (RasterVertex& p : v) p = Vertex(coordinate(20), coordinate(14), coordinate(12), coordinate(9));
    const uint32_t fill = rng() | 0xFF000000u;
    Surface spans(21, 15, true, fill), pixels(21, 15, true, fill);
    // Both calls go through FillTriangle with the same arguments; only the shader type differs,
    // which limits the comparison to the span code.
    raster::FillTriangle<raster::Format888, raster::TexturedShader<kBilinear, kBlended, kMod>>(
        v, spans.Bits(), spans.Pitch(), &texture, &block);
    raster::FillTriangle<raster::Format888, PixelByPixel<kBilinear, kBlended, kMod>>(v, pixels.Bits(), pixels.Pitch(),
                                                                                     &texture, &block);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(spans.At(x, y), pixels.At(x, y))
                << "trial " << trial << " at " << x << "," << y << " bilinear " << kBilinear << " blended " << kBlended
                << " modulation " << int(kMod);
}

// A sprite drawn at its texture's size, as the game draws most: each row's texels lie side by
// side, on their centres or a step or two of 1/65536 off them, the texture placed inside the
// triangle or reaching past its edges; the span forms must still draw what the pixel-by-pixel
// form draws.
template <bool kBilinear, bool kBlended, raster::Modulation kMod>
void ExpectAtSizeMatches(std::mt19937& rng, int trial) {
    // Steps are exactly one texel where the quad's sides are powers of two.
    std::vector<uint32_t> texels(16 * 8);
    // Random alpha alone would seldom give neighbouring opaque texels, so a third of them are made
    // opaque.
    for (uint32_t& t : texels) t = rng() % 3 == 0 ? rng() | 0xFF000000u : rng();
    const RasterTexture texture = Texture(texels, 16, 8);
    const RasterColor block{int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256)};
    // Pixel centres lie on whole coordinates: a corner half a pixel before one puts texel centres
    // on pixel centres.
    const double x = double(rng() % 6) - 0.5, y = double(rng() % 4) - 0.5;
    // The offset cycles through 0, 1 and 2 steps of 1/65536, and each fourth trial also moves by
    // -2 to 2 whole texels. Trial 5 gives 2/65536 alone; trial 7 gives 1/65536 plus such a move,
    // which can push a row past the texture's edge.
    const double off = double(trial % 3) / 65536 + (trial % 4 == 3 ? double(rng() % 5) - 2 : 0);
    // The first pixel lies half a pixel inside the quad, so a bilinear start of 0 reads 0.5 there,
    // the centre of texel 0. The vertical offset applies on odd trials only, so rows are also
    // tried exactly on their centres while columns are off.
    const double u = (kBilinear ? 0 : 0.5) + off, v = (kBilinear ? 0 : 0.5) + off * (trial % 2);
    // These equal the texture's sides, which makes the step one texel per pixel. The corner is at
    // most (4.5, 2.5), so the quad ends by (20.5, 10.5), inside the 24 x 14 surfaces.
    const double w = 16, h = 8;
    const RasterVertex a = Vertex(x, y, u, v), b = Vertex(x + w, y, u + w, v), c = Vertex(x, y + h, u, v + h),
                       d = Vertex(x + w, y + h, u + w, v + h);
    const uint32_t fill = rng() | 0xFF000000u;
    Surface spans(24, 14, true, fill), pixels(24, 14, true, fill);
    // The quad's halves go onto the same surfaces one after the other, split along b-c, so spans
    // of many lengths start and end on the slanted edge.
    for (const auto& t : {std::array<RasterVertex, 3>{a, b, c}, std::array<RasterVertex, 3>{b, d, c}}) {
        raster::FillTriangle<raster::Format888, raster::TexturedShader<kBilinear, kBlended, kMod>>(
            t.data(), spans.Bits(), spans.Pitch(), &texture, &block);
        raster::FillTriangle<raster::Format888, PixelByPixel<kBilinear, kBlended, kMod>>(
            t.data(), pixels.Bits(), pixels.Pitch(), &texture, &block);
    }
    for (int py = 0; py < 14; ++py)
        for (int px = 0; px < 24; ++px)
            ASSERT_EQ(spans.At(px, py), pixels.At(px, py))
                << "trial " << trial << " at " << px << "," << py << " bilinear " << kBilinear << " blended "
                << kBlended << " modulation " << int(kMod);
}

TEST(TriangleFillers, SpansAtTheTextureSizeDrawAsPixelByPixel) {
    using raster::Modulation;
    // Remembers the setting, which is shared by the whole process, and also limits the trials
    // below: the vector form is switched on only if it was on already.
    const bool vector = raster::VectorSpansOn();
    std::mt19937 rng(17);
    for (int trial = 0; trial < 48; ++trial) {
        // Every eighth trial uses the plain loops, 6 of the 48. Those trials also have the
        // whole-texel move of ExpectAtSizeMatches, because 7, 15, 23 and so on leave 3 when
        // divided by 4.
        raster::SetVectorSpans(vector && trial % 8 != 7);
        ExpectAtSizeMatches<false, false, Modulation::None>(rng, trial);
        ExpectAtSizeMatches<false, true, Modulation::None>(rng, trial);
        ExpectAtSizeMatches<false, true, Modulation::Colour>(rng, trial);
        ExpectAtSizeMatches<true, false, Modulation::Colour>(rng, trial);
        ExpectAtSizeMatches<true, true, Modulation::None>(rng, trial);
        ExpectAtSizeMatches<true, true, Modulation::Colour>(rng, trial);
    }
    // Reached even after a mismatch, because a failed ASSERT_EQ leaves only the helper it is in.
    // Without this, later tests would run with the last trial's setting.
    raster::SetVectorSpans(vector);
}

// Both forms of the span loops where the processor has the vector one.
TEST(TriangleFillers, SpansDrawAsPixelByPixel) {
    using raster::Modulation;
    const bool vector = raster::VectorSpansOn();
    std::mt19937 rng(5);
    for (int trial = 0; trial < 200; ++trial) {
        // Even trials use the vector loops where they are available and odd ones the plain loops.
        // The reference form draws without spans, so agreement with it also ties the two loops to
        // each other.
        raster::SetVectorSpans(vector && trial % 2 == 0);
        // All eight combinations of the two flags with None and Colour are covered; one generator
        // supplies them, so each sees different data in every trial.
        ExpectSpanMatches<false, false, Modulation::None>(rng, trial);
        ExpectSpanMatches<false, true, Modulation::None>(rng, trial);
        ExpectSpanMatches<false, false, Modulation::Colour>(rng, trial);
        ExpectSpanMatches<false, true, Modulation::Colour>(rng, trial);
        ExpectSpanMatches<true, false, Modulation::None>(rng, trial);
        ExpectSpanMatches<true, true, Modulation::None>(rng, trial);
        ExpectSpanMatches<true, false, Modulation::Colour>(rng, trial);
        ExpectSpanMatches<true, true, Modulation::Colour>(rng, trial);
    }
    raster::SetVectorSpans(vector);
}

}  // namespace
}  // namespace Brio
