// The memory image's blits, stretches and fills against a plain per-pixel reference of their blends.
#include "memory_image_pixels.h"

#include "framework/graphics/memory_image_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace Brio {
namespace {

using test::Pixels;

uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 0xFF; }
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Drawing weight a over destination alpha dA: the new alpha and the source's weight.
void Composite(uint32_t dA, uint32_t a, uint32_t& newA, uint32_t& w) {
    newA = dA + (255 - dA) * a / 255;
    w = newA ? a * 255 / newA : 0;
}

// The blend of the over and opaque paths: red and green round their sum, blue each product apart.
uint32_t Split(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t inv = 256 - w;
    return Argb(0, (Ch(d, 16) * inv + Ch(s, 16) * w) >> 8, (Ch(d, 8) * inv + Ch(s, 8) * w) >> 8,
                ((Ch(d, 0) * inv) >> 8) + ((Ch(s, 0) * w) >> 8));
}

enum class Path { Opaque, Over, Grey, Colour, Additive };

// One source word onto one destination word, as the path given draws it.
uint32_t Reference(Path path, uint32_t d, uint32_t s, const Color& c, bool sourceHasAlpha) {
    const uint32_t sA = s >> 24, kA = uint32_t(c.mAlpha), kR = uint32_t(c.mRed), kG = uint32_t(c.mGreen),
                   kB = uint32_t(c.mBlue);
    uint32_t newA, w;
    switch (path) {
    case Path::Opaque:
        if (sA == 255) return s;
        return sA == 0 ? d : 0xFF000000u | Split(d, s, sA);
    case Path::Over:
        if (sA == 0) return d;
        Composite(d >> 24, sA, newA, w);
        return (newA << 24) | Split(d, s, w);
    case Path::Grey: {
        const uint32_t t = sA * kA / 255;
        if (t == 0) return d;
        Composite(d >> 24, t, newA, w);
        const uint32_t inv = 256 - w;
        const uint32_t red = ((((Ch(s, 16) * kR) >> 8) * w + Ch(d, 16) * inv) >> 8) & 0xFF;
        const uint32_t blue = ((((Ch(s, 0) * kR) >> 8) * w) >> 8) + ((Ch(d, 0) * inv) >> 8);
        const uint32_t green = ((Ch(d, 8) * inv + ((Ch(s, 8) * w * kR) >> 8)) >> 8) & 0xFF;
        return Argb(newA, red, green, blue & 0xFF);
    }
    case Path::Colour: {
        const uint32_t t = sA * kA / 255;
        if (t == 0) return d;
        Composite(d >> 24, t, newA, w);
        const uint32_t inv = 256 - w;
        const uint32_t red = ((Ch(s, 16) * w * kR + Ch(d, 16) * inv * 256) >> 16) & 0xFF;
        const uint32_t green = ((((Ch(s, 8) * w * kG) >> 8) + Ch(d, 8) * inv) >> 8) & 0xFF;
        const uint32_t blue = (((Ch(s, 0) * w * kB) >> 16) + ((Ch(d, 0) * inv) >> 8)) & 0xFF;
        return Argb(newA, red, green, blue);
    }
    case Path::Additive: {
        const bool white = c == Color::White;
        const uint32_t cR = kA * kR / 255, cG = kA * kG / 255, cB = kA * kB / 255;
        uint32_t add[3];
        const uint32_t cs[3] = {cR, cG, cB};
        for (int i = 0; i < 3; ++i) {
            const uint32_t sc = Ch(s, 16 - 8 * i);
            if (white) add[i] = sourceHasAlpha ? (sc * sA) >> 8 : sc;
            else if (!sourceHasAlpha) add[i] = (sc * cs[i]) >> 8;
            else add[i] = i == 2 ? (((sc * cs[i]) >> 8) * sA) >> 8 : (sc * cs[i] * sA) >> 16;
        }
        auto sat = [](uint32_t v) { return v > 255 ? 255u : v; };
        return Argb(d >> 24, sat(Ch(d, 16) + add[0]), sat(Ch(d, 8) + add[1]), sat(Ch(d, 0) + add[2]));
    }
    }
    return d;
}

// Random pixels in runs of one alpha class (transparent, opaque, translucent), as sprites have them,
// short or long; with a palette, from at most 40 colours so the image can be palletized.
std::vector<uint32_t> RandomPixels(std::mt19937& rng, size_t n, bool palette) {
    std::vector<uint32_t> colours(40);
    for (uint32_t& c : colours) c = rng();
    std::vector<uint32_t> px(n);
    uint32_t alphaClass = 0;
    const uint32_t runLength = 2u << (rng() % 6);  // 2 to 64 on average
    for (size_t i = 0; i < n; ++i) {
        if (rng() % runLength == 0) alphaClass = rng() % 3;
        const uint32_t rgb = (palette ? colours[rng() % 8 + alphaClass * 8] : rng()) & 0xFFFFFFu;
        const uint32_t alpha = alphaClass == 0 ? 0 : alphaClass == 1 ? 255 : 1 + rng() % 254;
        px[i] = (palette ? (alphaClass == 2 ? (colours[rng() % 8 + 24] >> 24) % 254 + 1 : alpha) : alpha) << 24 | rgb;
    }
    return px;
}

Color RandomColour(std::mt19937& rng, int kind) {
    const int32_t a = int32_t(rng() % 256);
    if (kind == 0) return Color::White;
    if (kind == 1) {
        const int32_t k = int32_t(rng() % 256);
        return Color(k, k, k, a);
    }
    return Color(int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256), a);
}

// Blits of random sprites onto random destinations, with and without alpha, in every draw mode and
// colour kind, mirrored or not, clipped or not, from pixel arrays and palettes.
TEST(MemoryImageReference, BlitsMatchThePlainReference) {
    std::mt19937 rng(20261214);
    for (int trial = 0; trial < 600; ++trial) {
#if defined(BRIO_WIDE_SPANS)
        // Every other trial without the sixteen-pixel loops, where the processor has them.
        const draw::WideSpansFor wide(trial % 2 == 0);
#endif
        const int32_t sw = 1 + int32_t(rng() % 120), sh = 1 + int32_t(rng() % 12);
        const bool palette = rng() % 4 == 0;
        auto source = test::MakeImage(sw, sh, RandomPixels(rng, size_t(sw) * size_t(sh), palette));
        const std::vector<uint32_t> sourcePixels = Pixels(*source);
        bool sourceHasAlpha = false;
        for (uint32_t p : sourcePixels) sourceHasAlpha = sourceHasAlpha || ((p >> 24) != 0 && (p >> 24) != 255);
        if (palette) {
            ASSERT_TRUE(source->Palletize());
        }

        const int32_t dw = 1 + int32_t(rng() % 130), dh = 1 + int32_t(rng() % 14);
        const bool destAlpha = rng() % 2 == 0;
        std::vector<uint32_t> destPixels(size_t(dw) * size_t(dh));
        for (uint32_t& p : destPixels) {
            const uint32_t a = rng() % 3 == 0 ? 0 : rng() % 3 == 0 ? 255 : rng() % 256;
            p = (destAlpha ? a << 24 : 0xFF000000u) | (rng() & 0xFFFFFFu);
        }
        auto dest = test::MakeImage(dw, dh, destPixels);

        const int32_t mode = rng() % 8 == 0 ? 2 : int32_t(rng() % 2);
        const Color colour = RandomColour(rng, int(rng() % 3));
        const bool mirror = rng() % 2 == 0;
        Rect rect(0, 0, sw, sh);
        if (rng() % 3 == 0) rect = Rect(int32_t(rng() % 9) - 4, int32_t(rng() % 5) - 2, sw, sh);  // reaches outside
        const int32_t x = int32_t(rng() % uint32_t(dw + sw + 8)) - sw - 4;
        const int32_t y = int32_t(rng() % uint32_t(dh + sh + 4)) - sh - 2;

        // The reference: the source rectangle held to its image, then each destination pixel.
        std::vector<uint32_t> expected = destPixels;
        const Rect held = rect.Intersection(Rect(0, 0, sw, sh));
        Path path = Path::Additive;
        if (mode == 0) {
            const bool destOpaque = !destAlpha;
            path = colour == Color::White ? (destOpaque ? Path::Opaque : Path::Over)
                   : colour.mRed == colour.mGreen && colour.mGreen == colour.mBlue ? Path::Grey
                                                                                   : Path::Colour;
        }
        if (mode != 2 && held.mWidth > 0 && held.mHeight > 0) {
            const int32_t px = x + (mirror ? rect.mX + rect.mWidth - held.mX - held.mWidth : held.mX - rect.mX);
            const int32_t py = y + held.mY - rect.mY;
            for (int32_t j = 0; j < held.mHeight; ++j)
                for (int32_t i = 0; i < held.mWidth; ++i) {
                    const int32_t dx = px + i, dy = py + j;
                    if (dx < 0 || dy < 0 || dx >= dw || dy >= dh) continue;
                    const int32_t column = mirror ? held.mX + held.mWidth - 1 - i : held.mX + i;
                    const uint32_t s = sourcePixels[size_t(held.mY + j) * size_t(sw) + size_t(column)];
                    uint32_t& d = expected[size_t(dy) * size_t(dw) + size_t(dx)];
                    d = Reference(path, d, s, colour, sourceHasAlpha);
                }
        }
        if (mirror) dest->BltMirror(source.get(), x, y, rect, colour, mode);
        else dest->Blt(source.get(), x, y, rect, colour, mode);
        const std::vector<uint32_t> got = Pixels(*dest);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "trial " << trial << " pixel " << i << " mode " << mode << " mirror "
                                           << mirror << " path " << int(path) << " palette " << palette;
    }
}

// Tinted blits over destinations whose pixels share one alpha, where long opaque runs are drawn
// with weights worked out once per run: the same words as the per-pixel blend. The opaque middles
// leave runs of 12, 16 and 39 pixels after the span before them takes its share, so each grouping
// of the vector loops draws one.
TEST(MemoryImageReference, TintedOpaqueRunsOverOneAlphaMatchThePlainReference) {
    std::mt19937 rng(1214);
    const int32_t sw = 53, sh = 3;
    for (size_t middle : {16u, 20u, 43u}) {
        std::vector<uint32_t> sprite(size_t(sw) * sh);
        for (size_t i = 0; i < sprite.size(); ++i) {
            const size_t column = i % size_t(sw);
            // Translucent and transparent ends around a long opaque middle.
            const uint32_t a = column < 3 || column >= 10 + middle  ? 0
                               : column < 7 || column >= 7 + middle ? 1 + rng() % 254
                                                                    : 255;
            sprite[i] = a << 24 | (rng() & 0xFFFFFFu);
        }
        for (uint32_t dA : {0u, 1u, 77u, 128u, 254u, 255u})
            for (int32_t alpha : {0, 1, 128, 200, 255})
                for (int kind = 1; kind <= 2; ++kind)
                    for (bool mirror : {false, true}) {
                        auto source = test::MakeImage(sw, sh, sprite);
                        std::vector<uint32_t> destPixels(size_t(sw + 6) * sh);
                        for (uint32_t& p : destPixels) p = dA << 24 | (rng() & 0xFFFFFFu);
                        auto dest = test::MakeImage(sw + 6, sh, destPixels);
                        Color colour = RandomColour(rng, kind);
                        colour.mAlpha = alpha;
                        if (colour == Color::White) colour.mBlue = 254;  // a tint, not the plain blit
                        const bool grey = colour.mRed == colour.mGreen && colour.mGreen == colour.mBlue;
                        const Path path = grey ? Path::Grey : Path::Colour;
                        std::vector<uint32_t> expected = destPixels;
                        for (int32_t j = 0; j < sh; ++j)
                            for (int32_t i = 0; i < sw; ++i) {
                                const int32_t column = mirror ? sw - 1 - i : i;
                                uint32_t& d = expected[size_t(j) * size_t(sw + 6) + size_t(i + 3)];
                                d = Reference(path, d, sprite[size_t(j) * size_t(sw) + size_t(column)], colour, true);
                            }
                        const Rect whole(0, 0, sw, sh);
                        if (mirror) dest->BltMirror(source.get(), 3, 0, whole, colour, 0);
                        else dest->Blt(source.get(), 3, 0, whole, colour, 0);
                        ASSERT_EQ(Pixels(*dest), expected) << "middle " << middle << " alpha " << dA << " colour alpha "
                                                           << alpha << " kind " << kind << " mirror " << mirror;
                    }
    }
}

// The fast stretch at the source's own size samples each pixel once, through the blit's blends.
TEST(MemoryImageReference, FastStretchMatchesThePlainReference) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int32_t sw = 1 + int32_t(rng() % 40), sh = 1 + int32_t(rng() % 6);
        auto source = test::MakeImage(sw, sh, RandomPixels(rng, size_t(sw) * size_t(sh), false));
        const std::vector<uint32_t> sourcePixels = Pixels(*source);
        const int32_t dw = 1 + int32_t(rng() % 50), dh = 1 + int32_t(rng() % 8);
        std::vector<uint32_t> destPixels(size_t(dw) * size_t(dh));
        for (uint32_t& p : destPixels) p = rng();
        auto dest = test::MakeImage(dw, dh, destPixels);
        const Color colour = RandomColour(rng, int(rng() % 3));
        const Path path = colour == Color::White                                          ? Path::Over
                          : colour.mRed == colour.mGreen && colour.mGreen == colour.mBlue ? Path::Grey
                                                                                          : Path::Colour;
        const int32_t x = int32_t(rng() % uint32_t(dw + sw)) - sw, y = int32_t(rng() % uint32_t(dh + sh)) - sh;
        std::vector<uint32_t> expected = destPixels;
        for (int32_t j = 0; j < sh; ++j)
            for (int32_t i = 0; i < sw; ++i) {
                if (x + i < 0 || y + j < 0 || x + i >= dw || y + j >= dh) continue;
                uint32_t& d = expected[size_t(y + j) * size_t(dw) + size_t(x + i)];
                d = Reference(path, d, sourcePixels[size_t(j) * size_t(sw) + size_t(i)], colour, false);
            }
        dest->BltStretched(source.get(), Rect(x, y, sw, sh), Rect(0, 0, sw, sh), Rect(0, 0, dw, dh), colour, 0, true);
        ASSERT_EQ(Pixels(*dest), expected) << "trial " << trial;
    }
}

// Rectangle fills blend by the colour's alpha over destinations with and without alpha of their own.
TEST(MemoryImageReference, FillsMatchThePlainReference) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int32_t dw = 1 + int32_t(rng() % 50), dh = 1 + int32_t(rng() % 8);
        std::vector<uint32_t> destPixels(size_t(dw) * size_t(dh));
        const bool destAlpha = rng() % 2 == 0;
        for (uint32_t& p : destPixels) p = destAlpha ? rng() : rng() | 0xFF000000u;
        auto dest = test::MakeImage(dw, dh, destPixels);
        const uint32_t a = rng() % 4 == 0 ? 255 : rng() % 256;
        const Color colour(int32_t(rng() % 256), int32_t(rng() % 256), int32_t(rng() % 256), int32_t(a));
        const Rect r(int32_t(rng() % uint32_t(dw + 4)) - 2, int32_t(rng() % uint32_t(dh + 4)) - 2,
                     int32_t(rng() % uint32_t(dw + 2)), int32_t(rng() % uint32_t(dh + 2)));
        std::vector<uint32_t> expected = destPixels;
        for (int32_t yy = std::max(r.mY, 0); yy < std::min(r.mY + r.mHeight, dh); ++yy)
            for (int32_t xx = std::max(r.mX, 0); xx < std::min(r.mX + r.mWidth, dw); ++xx) {
                uint32_t& d = expected[size_t(yy) * size_t(dw) + size_t(xx)];
                if (a == 255) {
                    d = colour.PackedARGB();
                    continue;
                }
                uint32_t newA, w;
                Composite(d >> 24, a, newA, w);
                if (newA == 0) {
                    d = 0;
                    continue;
                }
                const uint32_t inv = 256 - w;
                d = Argb(newA, (Ch(d, 16) * inv + uint32_t(colour.mRed) * w) >> 8,
                         (Ch(d, 8) * inv + uint32_t(colour.mGreen) * w) >> 8,
                         (Ch(d, 0) * inv + uint32_t(colour.mBlue) * w) >> 8);
            }
        dest->FillRect(r, colour, 0);
        ASSERT_EQ(Pixels(*dest), expected) << "trial " << trial;
    }
}

// The over blends for every pair of destination and source alpha, over colours from the ends and the
// middle of the channel range: a transparent source leaves the destination, an opaque one has its own
// form, and opaque destinations have theirs.
TEST(MemoryImageReference, OverBlendsMatchThePlainReferenceForEveryAlpha) {
    const uint32_t levels[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
    std::vector<uint32_t> colours;
    for (uint32_t r : levels)
        for (uint32_t g : levels)
            for (uint32_t b : levels) colours.push_back(Argb(0, r, g, b));
    const size_t n = colours.size();
    for (uint32_t dA = 0; dA < 256; ++dA)
        for (uint32_t sA = 0; sA < 256; ++sA)
            for (size_t i = 0; i < 24; ++i) {
                const uint32_t d = dA << 24 | colours[(i * 31 + dA * 7 + sA) % n];
                const uint32_t s = sA << 24 | colours[(i * 17 + sA * 5 + dA * 3) % n];
                const uint32_t expected = Reference(Path::Over, d, s, Color::White, true);
                ASSERT_EQ(draw::OverOp<>{}(d, s), expected) << std::hex << d << " " << s;
                if (dA == 255) {
                    ASSERT_EQ(draw::OverOp<true>{}(d, s), expected) << std::hex << d << " " << s;
                }
                if (sA == 255) {
                    ASSERT_EQ(draw::OverOpaqueOp{}(d, s), expected) << std::hex << d << " " << s;
                }
            }
}

#if defined(BRIO_SPAN_GROUPS)
// The eight-pixel forms of the compositing blends (destinations with alpha of their own) give
// each lane the reference's word, for every pair of alphas: lanes of one vector hold different
// destination alphas, so each lane's quotient is its own.
TEST(MemoryImageReference, VectorBlendsMatchThePlainReferenceForEveryAlpha) {
    const Color grey(200, 200, 200, 170), colour(255, 200, 160, 200);
    const draw::GreyOp<> greyOp{200, 170};
    const draw::ColourOp<> colourOp{255, 200, 160, 200};
    for (uint32_t dA = 0; dA < 256; ++dA)
        for (uint32_t sA = 0; sA < 256; ++sA) {
            draw::group::Words d, s;
            for (uint32_t k = 0; k < 8; ++k) {
                const uint32_t laneA = (dA + k * 37) & 0xFF;  // other lanes, other alphas
                d[k] = laneA << 24 | (0x9D3B71u * (k + 1) + dA * 0x010203u) % 0x1000000u;
                s[k] = sA << 24 | (0x5A17E3u * (k + 3) + sA * 0x030201u) % 0x1000000u;
            }
            draw::group::Words over = d, tintedGrey = d, tinted = d;
            draw::OverOp<>{}.Lanes(over, s);
            greyOp.Lanes(tintedGrey, s);
            colourOp.Lanes(tinted, s);
            for (uint32_t k = 0; k < 8; ++k) {
                ASSERT_EQ(over[k], Reference(Path::Over, d[k], s[k], Color::White, true))
                    << std::hex << d[k] << " " << s[k];
                ASSERT_EQ(tintedGrey[k], Reference(Path::Grey, d[k], s[k], grey, true))
                    << std::hex << d[k] << " " << s[k];
                ASSERT_EQ(tinted[k], Reference(Path::Colour, d[k], s[k], colour, true))
                    << std::hex << d[k] << " " << s[k];
            }
        }
}
#endif

// The division-free forms the blends use are exact over their whole input range.
TEST(MemoryImageReference, DivisionFreeFormsAreExact) {
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(draw::Div255(x), x / 255) << x;
    for (uint32_t dA = 0; dA < 256; ++dA)
        for (uint32_t a = 0; a < 256; ++a) {
            uint32_t newA, w;
            const bool covered = draw::CompositeAlpha(dA, a, newA, w);
            const uint32_t expectedA = dA + (255 - dA) * a / 255;
            ASSERT_EQ(newA, expectedA) << dA << " " << a;
            ASSERT_EQ(covered, expectedA != 0) << dA << " " << a;
            if (covered) {
                ASSERT_EQ(w, a * 255 / expectedA) << dA << " " << a;
            }
        }
    // The weight's quotient for every divisor and dividend, a word at a time and four and eight lanes
    // at a time (whole quotients are where a reciprocal falling short would truncate one too low);
    // the lanes take a divisor of 0 (a transparent pixel over a transparent one) as 1.
    for (uint32_t n = 0; n < 256; ++n)
        for (uint32_t a = 0; a <= n; a += 8) {
#if defined(BRIO_SPAN_GROUPS)
            draw::group::Words alpha, divisor, q;
            for (uint32_t k = 0; k < 8; ++k) {
                alpha[k] = std::min(a + k, n);
                divisor[k] = n;
            }
            draw::group::ScaledQuotients(q, alpha, divisor);
            for (uint32_t k = 0; k < 8; ++k)
                ASSERT_EQ(q[k], alpha[k] * 255 / std::max(n, 1u)) << alpha[k] << " * 255 / " << n;
            draw::group::Words4 alpha4, divisor4, q4;
            for (uint32_t k = 0; k < 4; ++k) {
                alpha4[k] = alpha[k + 4];
                divisor4[k] = n;
            }
            draw::group::ScaledQuotients(q4, alpha4, divisor4);
            for (uint32_t k = 0; k < 4; ++k) ASSERT_EQ(q4[k], q[k + 4]) << alpha4[k] << " * 255 / " << n;
#endif
            for (uint32_t k = a; n != 0 && k < std::min(a + 8, n + 1); ++k)
                ASSERT_EQ(draw::ScaledQuotient(k, n), k * 255 / n) << k << " " << n;
        }
}

}  // namespace
}  // namespace Brio
