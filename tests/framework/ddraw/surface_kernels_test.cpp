// Surface blit, stretch and rotation kernels against plain per-pixel references of their formulas,
// on 5-6-5, 5-5-5, 8-8-8 and a 16-bit layout of other masks; goldens computed here.
#include "display_fixture.h"

#include "../graphics/memory_image_pixels.h"
#include "framework/graphics/rotation_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace Brio::test {
namespace {

namespace dd = platform::ddraw;

// Red, green, blue: mask, shift, bits, largest value.
struct Ch {
    uint32_t m, s, n, top;
};
// Channel 0 is red, 1 green and 2 blue throughout, because the formulas below fetch an ARGB byte
// with the shift 16 - 8 * i. Reordering the masks would break every such loop.
struct Layout {
    Ch c[3];
    uint32_t all;
    explicit Layout(const dd::PixelFormat& f) {
        const uint32_t masks[3] = {f.red_mask, f.green_mask, f.blue_mask};
        all = 0;
        for (int i = 0; i < 3; ++i) {
            const uint32_t m = masks[i];
            // Each mask must be one non-empty run of bits, since both builtins are undefined for
            // zero. For 0x07E0 the lowest set bit is 5 and the highest 10, so the shift is 5, the
            // width 32 - 21 - 5 = 6 and the largest value 63.
            const uint32_t s = uint32_t(__builtin_ctz(m)), n = uint32_t(32 - __builtin_clz(m)) - s;
            c[i] = {m, s, n, (1u << n) - 1};
            // The union of the masks limits comparisons to bits that carry colour, so the spare
            // top bit of 5-5-5 or the low four bits of kOdd16 cannot fail a test.
            all |= m;
        }
    }
};

const dd::PixelFormat kOdd16{16, 0xF000, 0x0F00, 0x00F0};  // neither 5-6-5 nor 5-5-5

// The premultiplied native value of an ARGB pixel, alpha on top.
uint32_t Native(uint32_t p, const Layout& l) {
    const uint32_t a = p >> 24;
    uint32_t v = a << 24;
    for (int i = 0; i < 3; ++i) {
        // Scaling by a + 1 and shifting by 8 keeps a channel exact at alpha 255 (c * 256 >> 8) and
        // makes it zero at alpha 0. Half coverage of white gives 255 * 128 >> 8 = 127.
        const uint32_t ch = ((p >> (16 - 8 * i)) & 0xFF) * (a + 1) >> 8;
        // Narrowing truncates to the top bits of the byte without rounding, so 127 becomes 127 >>
        // 3 = 15 in a five-bit channel.
        v |= ((ch >> (8 - l.c[i].n)) << l.c[i].s) & l.c[i].m;
    }
    return v;
}

// Copies the 16-bit word into both halves, then keeps green from the upper half and red and blue
// from the lower. The gaps this opens are at least five bits wide, so one multiplication by up to
// 32 scales all three channels without one running into the next.
uint32_t Spread(uint32_t v, uint32_t x) { return ((v & 0xFFFF) * 0x10001u) & x; }
// Undoes Spread. The argument must already be masked with the same pattern, or leftover bits in
// the gaps would be merged into the pixel.
uint32_t Fold(uint32_t t) { return (t | (t >> 16)) & 0xFFFF; }

// Rows of runs: transparent, opaque and (unless keyedOnly) translucent, some long, some short.
std::vector<uint32_t> RunPixels(std::mt19937& rng, int32_t w, int32_t h, bool keyedOnly, int colours = 0) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> palette;
    for (int i = 0; i < colours; ++i) palette.push_back(rng());
    // Runs are appended to one flat list, so they may cross row ends, and the last may overshoot
    // the size, which the resize below trims.
    while (out.size() < size_t(w) * size_t(h)) {
        const int kind = int(rng() % (keyedOnly ? 2 : 3));
        const size_t length = rng() % 2 ? 1 + rng() % 4 : 16 + rng() % 24;
        for (size_t i = 0; i < length; ++i) {
            // Transparent pixels keep a random colour under alpha 0, so a kernel that let that
            // colour through would show up.
            uint32_t rgb = (colours ? palette[rng() % palette.size()] : rng()) & 0xFFFFFF;
            // With a palette, the translucent alpha is derived from the colour instead of drawn
            // afresh. Each colour then yields at most three distinct pixels, so 40 colours give at
            // most 120, few enough for the tests to require that Palletize succeeds.
            uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + (colours ? rgb % 254 : rng() % 254);
            // Blue is cleared after the alpha was computed from the full colour, so a palette
            // colour still has a single translucent form.
            if (colours && kind == 2) rgb &= 0xFFFF00;
            out.push_back((a << 24) | rgb);
        }
    }
    out.resize(size_t(w) * size_t(h));
    return out;
}

class SurfaceKernelTest : public DisplayFixture {
protected:
    // A destination whose surface holds random words, and the words it holds.
    std::unique_ptr<DDImage> Dest(std::mt19937& rng, int32_t w, int32_t h, std::vector<uint32_t>& words) {
        // The image starts opaque black just so that a surface can be generated from it. The
        // random words are then written straight into surface memory, bypassing any pixel
        // conversion.
        auto dest = Image(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF000000));
        EXPECT_TRUE(dest->GenerateDDSurface());
        EXPECT_TRUE(dest->LockSurface());
        const auto& d = dest->mLockDesc;
        const int bytes = d.format.bit_count / 8;
        words.assign(size_t(w) * size_t(h), 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // Bits outside the channel masks are random as well; Expect masks them off. The
                // generators have fixed seeds, so adding or removing a draw changes all data that
                // follows it in the same test.
                const uint32_t v = bytes == 2 ? rng() & 0xFFFF : rng() & 0xFFFFFF;
                // Rows are stepped by the surface's pitch, which may exceed width times pixel
                // size. Copying the first bytes of v relies on little-endian order, where they are
                // its low bytes.
                std::memcpy(static_cast<uint8_t*>(d.memory) + size_t(y) * d.pitch + size_t(x) * bytes, &v, bytes);
                words[size_t(y) * w + x] = v;
            }
        dest->UnlockSurface();
        return dest;
    }
    // Compares every pixel's channel bits with the reference.
    void Expect(DDImage& dest, const std::vector<uint32_t>& want, uint32_t mask, const std::string& what) {
        // Reporting stops after three wrong pixels, so one broken kernel doesn't bury the output.
        // The failures are non-fatal and the remaining combinations still run.
        int wrong = 0;
        for (int32_t y = 0; y < dest.GetHeight() && wrong < 3; ++y)
            for (int32_t x = 0; x < dest.GetWidth() && wrong < 3; ++x) {
                const uint32_t got = SurfaceAt(dest, x, y) & mask,
                               expected = want[size_t(y) * dest.GetWidth() + x] & mask;
                if (got != expected) {
                    ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << std::hex << got
                                  << " != " << expected;
                    ++wrong;
                }
            }
    }
};

struct Tint {
    const char* name;
    Color color;
};
// Each tint selects another branch: white skips tinting, grey has three equal factors and so takes
// the shared multiplication on 5-6-5 and 5-5-5, and the last has unequal factors plus a partial
// alpha.
const Tint kTints[] = {{"white", Color::White}, {"grey", Color(128, 128, 128)}, {"colour", Color(200, 100, 50, 180)}};
const dd::PixelFormat kFormats[] = {dd::kFormat565, dd::kFormat555, dd::kFormat888, kOdd16};

// One pixel of the blits (3.124's table path, opaque path, volatile path), d the surface word.
uint32_t BlitPixel(uint32_t d, uint32_t argb, const Layout& l, int bits, int mode, const Color& color, bool opaquePath,
                   bool volatilePath) {
    // v is the premultiplied source in the surface's own layout, used by all branches but the
    // volatile one, which blends the straight ARGB value.
    const uint32_t v = Native(argb, l), a = v >> 24;
    // The two common 16-bit layouts are recognised by their green mask. kOdd16 matches neither and
    // falls through to the per-channel formulas; X is then set but not used.
    const bool is565 = bits == 16 && l.c[1].m == 0x07E0, is555 = bits == 16 && l.c[1].m == 0x03E0;
    const uint32_t X = is565 ? 0x07E0F81F : 0x03E07C1F;
    const uint32_t A = uint32_t(color.mAlpha);
    // The tint's alpha is folded into its channels, giving factors of 0 to 255. Color(200, 100,
    // 50, 180) gives 141, 70 and 35.
    const uint32_t k[3] = {A * uint32_t(color.mRed) / 255, A * uint32_t(color.mGreen) / 255,
                           A * uint32_t(color.mBlue) / 255};
    const bool white = color == Color::White;
    if (mode == 1 || mode == 2) {
        // A source without colour bits leaves the destination alone. That matters for multiply,
        // where it would otherwise turn the pixel black; transparent pixels land here because
        // premultiplying zeroed them.
        if ((v & 0xFFFFFF) == 0) return d;
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const Ch& c = l.c[i];
            const uint32_t dc = (d & c.m) >> c.s, vc = (v & c.m) >> c.s;
            // Multiply ignores the tint, and shifting by the channel width makes even full values
            // darken slightly: 31 * 31 >> 5 = 30.
            if (mode == 2) out |= ((dc * vc) >> c.n) << c.s;
            else out |= std::min(white ? dc + vc : ((vc * k[i]) >> 8) + dc, c.top) << c.s;
        }
        return out;
    }
    if (volatilePath) {
        const uint32_t s = argb, sa = s >> 24;
        if (is565 || is555) {
            // Moves the 8-bit channels directly into the pattern that Spread produces, green in
            // the upper half, so source and destination can be blended as single words.
            const uint32_t sv = is565 ? ((s & 0xFC00) << 11) | ((s >> 3) & 0x1F) | ((s >> 8) & 0xF800)
                                      : ((s >> 3) & 0x1F) | ((s >> 9) & 0x7C00) | ((s & 0xF800) << 10);
            const uint32_t dv = Spread(d, X);
            // Alpha is cut to five bits, so an opaque source weighs 31/32: blue 31 over 0 gives 31
            // * 31 >> 5 = 30. The difference sv - dv may wrap below zero, which unsigned
            // arithmetic and the final mask absorb.
            return Fold((dv + (((sv - dv) * (s >> 27)) >> 5)) & X);
        }
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const uint32_t ch = (s >> (16 - 8 * i)) & 0xFF, m = l.c[i].m;
            // Multiplying the mask by the scaled channel puts the source at the channel's position
            // with eight bits to spare. Half the mask is added for rounding before those bits are
            // dropped.
            out += (((d & m) * (256 - sa) + m * ((ch * sa) / 256) + m / 2) >> 8) & m;
        }
        return out;
    }
    if (a == 0) return d;
    // v still has alpha in its top byte here and in the white blends below. The comparison mask
    // removes it.
    if (opaquePath) return v;
    if (white) {
        // The destination's weight has five bits. At alpha 255 it is 1 >> 3 = 0, so an opaque
        // pixel replaces the destination completely.
        if (is565 || is555) return Fold(((((256 - a) >> 3) * Spread(d, X)) >> 5) & X) + v;
        // Red and blue share one multiplication because eight free bits separate them; green needs
        // its own, since its product would spill into red's place.
        if (bits == 32)
            return v + ((((d & 0xFF00FF) * (256 - a)) >> 8) & 0xFF00FF) + ((((d & 0xFF00) * (256 - a)) >> 8) & 0xFF00);
        uint32_t out = v;
        for (const Ch& c : l.c) out += (((d & c.m) * (256 - a)) >> 8) & c.m;
        return out;
    }
    // Source and tint alpha combine before the destination is weighted: 128 with a tint alpha of
    // 180 gives 90, hence a weight of 166.
    const uint32_t w = 256 - a * A / 255;
    // With both alphas at 255 the weight w would still be 1, so the opaque case is kept apart and
    // leaves the destination out of the sum.
    const bool opaque = A == 255 && a == 255;
    // Equal factors allow one multiplication for the whole spread word, at the price of cutting
    // the factor to five bits. The result differs from the general formula below, so the branch
    // has to be modelled separately.
    if (k[0] == k[1] && k[1] == k[2] && (is565 || is555)) {
        const uint32_t K = k[0] >> 3;
        return Fold(opaque ? (Spread(v, X) * K >> 5) & X : ((Spread(v, X) * K + Spread(d, X) * (w >> 3)) >> 5) & X);
    }
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const uint32_t m = l.c[i].m;
        out += opaque ? (((v & m) * k[i]) >> 8) & m : ((((d & m) * w) + (v & m) * k[i]) >> 8) & m;
    }
    return out;
}

TEST_F(SurfaceKernelTest, BlitsMatchTheirFormulas) {
    std::mt19937 rng(7);
    const int32_t W = 37, H = 6, DW = 40, DH = 8;
    // Placed at x = -3, this 30-pixel-wide rectangle loses three columns at the destination's left
    // edge. Unmirrored these are source offsets 0 to 2, mirrored 27 to 29.
    const Rect from(2, 1, 30, 4);
    for (const dd::PixelFormat& format : kFormats) {
        StartOn(format);
        const Layout l(format);
        const uint32_t mask = l.all;
        struct Source {
            const char* name;
            bool keyedOnly, palette, isVolatile;
        } sources[] = {{"mixed", false, false, false},
                       {"keyed", true, false, false},
                       {"palette", false, true, false},
                       {"volatile", false, false, true}};
        for (const Source& src : sources) {
            const std::vector<uint32_t> pixels = RunPixels(rng, W, H, src.keyedOnly, src.palette ? 40 : 0);
            auto source = MakeImage(W, H, pixels);
            if (src.palette) {
                ASSERT_TRUE(source->Palletize());
            }
            source->SetVolatile(src.isVolatile);
            for (int mode = 0; mode < 3; ++mode)
                for (const Tint& tint : kTints)
                    for (bool mirror : {false, true}) {
                        std::vector<uint32_t> words;
                        // Every combination gets a fresh destination, so an error in one can't
                        // carry over into the next.
                        auto dest = Dest(rng, DW, DH, words);
                        const int32_t x = -3, y = 1;
                        if (mirror) dest->BltMirror(source.get(), x, y, from, tint.color, mode);
                        else dest->Blt(source.get(), x, y, from, tint.color, mode);
                        const bool white = tint.color == Color::White;
                        // The volatile formula is expected just for untinted, unmirrored normal
                        // blits; the other combinations of a volatile source must match the
                        // ordinary formulas.
                        const bool volatilePath = src.isVolatile && mode == 0 && !mirror && white;
                        const bool opaquePath = mode == 0 && !mirror && white && src.keyedOnly && !volatilePath;
                        for (int32_t j = 0; j < from.mHeight; ++j)
                            for (int32_t i = 0; i < from.mWidth; ++i) {
                                const int32_t X = x + (mirror ? from.mWidth - 1 - i : i), Y = y + j;
                                // The reference clips by skipping columns. Rows need no test, as y
                                // + j runs from 1 to 4 on a surface eight high.
                                if (X < 0 || X >= DW) continue;
                                uint32_t& d = words[size_t(Y) * DW + X];
                                d = BlitPixel(d, pixels[size_t(from.mY + j) * W + from.mX + i], l, format.bit_count,
                                              mode, tint.color, opaquePath, volatilePath);
                            }
                        // The whole surface is compared, including pixels outside the blit, so a
                        // stray write fails as well.
                        Expect(*dest, words, mask,
                               std::string(src.name) + " mode " + std::to_string(mode) + " " + tint.name +
                                   (mirror ? " mirrored" : "") + " on " + std::to_string(format.bit_count) + "/" +
                                   std::to_string(format.green_mask));
                    }
        }
    }
}

// One pixel of the nearest-neighbour stretch, s the native sample.
uint32_t StretchPixel(uint32_t d, uint32_t s, const Layout& l, int mode, const Color& color) {
    const uint32_t A = s >> 24, a = uint32_t(color.mAlpha);
    const uint32_t k[3] = {a * uint32_t(color.mRed) / 255, a * uint32_t(color.mGreen) / 255,
                           a * uint32_t(color.mBlue) / 255};
    const bool white = color == Color::White;
    uint32_t out = 0;
    if (mode == 0 && white) {
        // Unlike the blits, the stretch has no five-bit shortcut for 5-6-5 and 5-5-5: all layouts
        // share the per-channel formulas here.
        if (A == 0) return d;
        out = s;
        for (const Ch& c : l.c) out += (((d & c.m) * (256 - A)) >> 8) & c.m;
        return out;
    }
    if (mode == 0) {
        const uint32_t a2 = A * a / 255;
        // The combined alpha can truncate to zero for a visible source: 1 * 180 / 255 = 0 leaves
        // the destination untouched.
        if (a2 == 0) return d;
        for (int i = 0; i < 3; ++i) out += ((((d & l.c[i].m) * (256 - a2)) + (s & l.c[i].m) * k[i]) >> 8) & l.c[i].m;
        return out;
    }
    if (mode == 1 && s == 0) return d;
    if (mode == 2 && (s & 0xFFFFFF) == 0) return d;
    for (int i = 0; i < 3; ++i) {
        const Ch& c = l.c[i];
        const uint32_t dc = (d & c.m) >> c.s, sc = (s & c.m) >> c.s;
        if (mode == 2) out |= ((dc * sc) >> c.n) << c.s;
        else out |= std::min(white ? dc + sc : ((sc * k[i]) >> 8) + dc, c.top) << c.s;
    }
    return out;
}

TEST_F(SurfaceKernelTest, NearestStretchesMatchTheKernel) {
    std::mt19937 rng(11);
    const int32_t W = 33, H = 7, DW = 40, DH = 12;
    const Rect from(1, 0, 30, 5), to(-5, 2, 53, 9), clip(0, 0, 36, 12);
    for (const dd::PixelFormat& format : kFormats) {
        StartOn(format);
        const Layout l(format);
        for (bool palette : {false, true}) {
            const std::vector<uint32_t> pixels = RunPixels(rng, W, H, false, palette ? 30 : 0);
            auto source = MakeImage(W, H, pixels);
            if (palette) {
                ASSERT_TRUE(source->Palletize());
            }
            for (int mode = 0; mode < 3; ++mode)
                for (const Tint& tint : kTints)
                    for (bool mirror : {false, true}) {
                        std::vector<uint32_t> words;
                        auto dest = Dest(rng, DW, DH, words);
                        if (mirror) dest->BltStretchedMirror(source.get(), to, from, clip, tint.color, mode, true);
                        else dest->BltStretched(source.get(), to, from, clip, tint.color, mode, true);
                        // The mirrored stretch has no multiply.
                        if (!(mirror && mode == 2)) {
                            // When this block is skipped, words keeps the destination's initial
                            // contents, so the comparison requires that combination to draw
                            // nothing.
                            const Rect c = to.Intersection(clip);
                            const double fx = double(from.mWidth) / to.mWidth, fy = double(from.mHeight) / to.mHeight;
                            // The mirrored walk starts at the right edge, so its source offset
                            // comes from what the clip cuts off there. The target ends at 48 and
                            // the clip at 36, so 12 columns are skipped and sampling starts near 1
                            // + 12 * 30 / 53 = 7.79.
                            const double sx = mirror ? from.mX + fx * (to.mX + to.mWidth - c.mX - c.mWidth)
                                                     : from.mX + (c.mX - to.mX) * fx;
                            const double sy = from.mY + (c.mY - to.mY) * fy;
                            const double sw = from.mWidth + (c.mWidth - to.mWidth) * fx,
                                         sh = from.mHeight + (c.mHeight - to.mHeight) * fy;
                            // Steps are 16.16 fixed point and truncated, here 30 / 53 * 65536 to
                            // 37095. Positions must be accumulated from them; computing each
                            // position anew from the doubles could choose other source pixels.
                            const int32_t xStep = int32_t(sw * 65536 / c.mWidth),
                                          yStep = int32_t(sh * 65536 / c.mHeight);
                            int32_t yPos = int32_t(sy * 65536);
                            for (int32_t j = 0; j < c.mHeight; ++j, yPos += yStep) {
                                int32_t xPos = int32_t(sx * 65536);
                                for (int32_t i = 0; i < c.mWidth; ++i, xPos += xStep) {
                                    const int32_t X = mirror ? c.mX + c.mWidth - 1 - i : c.mX + i;
                                    uint32_t& d = words[size_t(c.mY + j) * DW + X];
                                    const uint32_t s = Native(pixels[size_t(yPos >> 16) * W + (xPos >> 16)], l);
                                    d = StretchPixel(d, s, l, mode, tint.color);
                                }
                            }
                        }
                        Expect(*dest, words, l.all,
                               std::string(palette ? "palette " : "") + "mode " + std::to_string(mode) + " " +
                                   tint.name + (mirror ? " mirrored" : "") + " on " +
                                   std::to_string(format.green_mask));
                    }
        }
    }
}

// One pixel of the rotated blit from the four samples of (u, v), edges repeated.
uint32_t RotatePixel(uint32_t d, const std::vector<uint32_t>& src, int32_t w, int32_t h, int64_t u, int64_t v,
                     const Layout& l, int bits, int mode, const Color& color) {
    // Forcing the fraction odd keeps it within 1 to 65535. At exactly 0 the product (65536 - fx) *
    // (65536 - fy) could reach 2^32 and wrap to zero.
    const uint32_t fx = (uint32_t(u) & 0xFFFE) + 1, fy = (uint32_t(v) & 0xFFFE) + 1;
    const int32_t x0 = int32_t(u >> 16), y0 = int32_t(v >> 16), x1 = std::min(x0 + 1, w - 1),
                  y1 = std::min(y0 + 1, h - 1);
    const uint32_t p00 = src[size_t(y0) * w + x0], p10 = src[size_t(y0) * w + x1], p01 = src[size_t(y1) * w + x0],
                   p11 = src[size_t(y1) * w + x1];
    const bool white = color == Color::White;
    // Each weight is the sample's area share times its alpha, so the straight colours are
    // premultiplied by the weighting itself. An opaque sample at a whole position gets 65534 * 255
    // >> 16 = 254.
    uint32_t w11 = (((fx * fy) >> 16) * (p11 >> 24)) >> 16;
    uint32_t w01 = (((fy * (65536 - fx)) >> 16) * (p01 >> 24)) >> 16;
    uint32_t w10 = (((fx * (65536 - fy)) >> 16) * (p10 >> 24)) >> 16;
    uint32_t w00 = ((((65536 - fx) * (65536 - fy)) >> 16) * (p00 >> 24)) >> 16;
    const uint32_t a = uint32_t(color.mAlpha);
    // In normal mode the tint's alpha shrinks the weights and thereby the coverage; the additive
    // branch puts it into its factors k instead.
    if (mode == 0 && !white) w11 = w11 * a >> 8, w01 = w01 * a >> 8, w10 = w10 * a >> 8, w00 = w00 * a >> 8;
    if (w11 + w01 + w10 + w00 == 0) return d;
    const uint32_t n = 256 - (w11 + w01 + w10 + w00);
    // Channels are summed in place, so each total sits eight bits higher: red ends at bit 31,
    // green at 23 and blue at 15. The weights add up to at most 255, so the red total fits into 32
    // bits.
    auto sum = [&](uint32_t mask) {
        return (p00 & mask) * w00 + (p10 & mask) * w10 + (p01 & mask) * w01 + (p11 & mask) * w11;
    };
    const uint32_t Sb = sum(0xFF), Sg = sum(0xFF00), Sr = sum(0xFF0000);
    const uint32_t cc[3] = {uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue)};
    if (mode != 0) {
        const uint32_t k[3] = {cc[0] * a / 255, cc[1] * a / 255, cc[2] * a / 255};
        // The order of truncation differs by channel: red is cut to its final width before the
        // tint is applied, green and blue afterwards. Making them uniform would change low bits.
        const uint32_t add[3] = {(((Sr >> (32 - l.c[0].n)) * k[0]) >> 8),
                                 uint32_t((uint64_t(Sg) * k[1]) >> (32 - l.c[1].n)), (Sb * k[2]) >> (24 - l.c[2].n)};
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) out |= std::min(add[i] + ((d & l.c[i].m) >> l.c[i].s), l.c[i].top) << l.c[i].s;
        return out;
    }
    const bool is565 = bits == 16 && l.c[1].m == 0x07E0, is555 = bits == 16 && l.c[1].m == 0x03E0;
    if (white && (is565 || is555)) {
        const uint32_t A = sum(0xFFFF00FF), G = Sg, RB = sum(0xFF00FF);
        // Bits 16 to 23 of A and RB agree, because the alpha part of A begins at bit 24. The two
        // exclusive-ors therefore cancel them and put green's there, leaving a plain 8-8-8 colour
        // after the shift.
        const uint32_t S = (((A ^ G) & 0xFF0000) ^ RB) >> 8;
        const uint32_t X = is565 ? 0x07E0F81F : 0x03E07C1F;
        const uint32_t E = (((n >> 3) * Spread(d, X)) >> 5) & X;
        const uint32_t T = is565 ? E + ((S & 0xFC00) << 11) + ((S >> 3) & 0x1F) + ((S >> 8) & 0xF800)
                                 : E + ((S >> 3) & 0x1F) + ((S >> 9) & 0x7C00) + ((S & 0xF800) << 10);
        return Fold(T);
    }
    if (white && bits == 32) {
        const uint32_t x1 = (Sb & 0xFF00) + (d & 0xFFFF00FF) * n, x2 = (Sg & 0xFFFF0000) + (d & 0xFF00) * n,
                       x3 = (sum(0xFF00FF) & 0xFF00FF00) + (d & 0xFF00FF) * n;
        // The same exchange as for S: x1 and x3 agree in bits 16 to 23, so these are replaced by
        // green from x2 while red and blue come from x3.
        return (((x1 ^ x2) & 0xFF0000) ^ x3) >> 8;
    }
    const uint32_t sums[3] = {Sr, Sg, Sb};
    // One past the highest bit of each total. Shifting by this less the channel width leaves
    // exactly the channel's top bits, for instance 24 - 6 = 18 for six-bit green.
    const uint32_t drop[3] = {32, 24, 16};
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        // The tint's colour is applied as (c + 1) / 256, so 255 changes nothing but the low eight
        // bits, dropped beforehand to keep the product within 32 bits.
        const uint32_t s = white ? sums[i] : (sums[i] >> 8) * (cc[i] + 1);
        out |= ((s >> (drop[i] - l.c[i].n)) << l.c[i].s) + ((((d & l.c[i].m) * n) >> 8) & l.c[i].m);
    }
    return out;
}

TEST_F(SurfaceKernelTest, RotationsMatchTheirFormulas) {
    std::mt19937 rng(5);
    const int32_t W = 19, H = 13, DW = 40, DH = 40;
    for (const dd::PixelFormat& format : kFormats) {
        StartOn(format);
        const Layout l(format);
        const std::vector<uint32_t> pixels = RunPixels(rng, W, H, false);
        auto source = MakeImage(W, H, pixels);
        const Rect from(2, 1, 15, 11), clip(3, 0, 34, 40);
        for (double angle : {0.0, 0.3, -2.0, 3.14159265358979 / 2})
            for (int mode = 0; mode < 2; ++mode)
                for (const Tint& tint : kTints) {
                    std::vector<uint32_t> words;
                    auto dest = Dest(rng, DW, DH, words);
                    const float x = 9.25f, y = 11.5f, cx = 7.0f, cy = 5.5f;
                    dest->BltRotated(source.get(), x, y, from, clip, tint.color, mode, angle, cx, cy);
                    // Samples are taken from a copy of the source rectangle, so edge repetition
                    // stops at that rectangle and can't pick up pixels beside it in the image.
                    std::vector<uint32_t> window(size_t(from.mWidth) * from.mHeight);
                    for (int32_t j = 0; j < from.mHeight; ++j)
                        for (int32_t i = 0; i < from.mWidth; ++i)
                            window[size_t(j) * from.mWidth + i] = pixels[size_t(from.mY + j) * W + from.mX + i];
                    draw::RotationRows rows;
                    // Rows and source positions come from the framework's own planner, so this
                    // test pins the blending arithmetic and not the geometry. The planner must get
                    // the same position, angle, centre and clip as the blit.
                    ASSERT_TRUE(rows.Plan(x, y, from.mWidth, from.mHeight, angle, cx, cy, clip));
                    rows.Each([&](int32_t Y, int64_t px, int64_t py, int64_t first, int64_t last) {
                        // The range includes last, and i counts from X0 and not from first, so
                        // both the column and the source position derive from the same offset.
                        for (int64_t i = first; i <= last; ++i) {
                            uint32_t& d = words[size_t(Y) * DW + size_t(rows.X0() + i)];
                            d = RotatePixel(d, window, from.mWidth, from.mHeight, px + i * rows.StepX(),
                                            py + i * rows.StepY(), l, format.bit_count, mode, tint.color);
                        }
                    });
                    Expect(*dest, words, l.all,
                           "angle " + std::to_string(angle) + " mode " + std::to_string(mode) + " " + tint.name +
                               " on " + std::to_string(format.green_mask));
                }
    }
}

}  // namespace
}  // namespace Brio::test
