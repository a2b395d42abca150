// Per-pixel operations of the filler families, each plugged into the shared triangle frame.
#pragma once

#include "framework/raster/pixel_formats.h"
#include "framework/raster/raster_types.h"
#include "framework/raster/vector_spans.h"

#include <cstdint>
#include <type_traits>

namespace Brio::raster {

// A colour component held to 0 .. 255 + 65535/65536. Components that rounding pushes just below
// zero next to an edge would otherwise turn into huge factors and bright or opaque pixels.
inline uint32_t ClampComponent(uint32_t c) {
    // The signed view separates the two overshoots: 0xFFFFFFF0 is -16 and gives 0, while
    // 0x01000000 (256.0) is held to 0xFFFFFF, whose integer part is still 255.
    int32_t s = static_cast<int32_t>(c);
    if (s < 0) return 0;
    return s > 0xFFFFFF ? 0xFFFFFFu : c;
}

// Untextured Gouraud shading (V), optionally with the drawing colour folded into the vertices (VC).
template <bool kColorize>
struct GouraudShader {
    // Attributes are numbered u, v, alpha, red, green, blue. The range 2 to 6, end excluded,
    // leaves out u and v, so attr[0] in Shade is alpha and attr[3] is blue.
    static constexpr int kFirst = 2;
    static constexpr int kLast = 6;
    static constexpr bool kFiltered = false;
    template <class Fmt>
    static constexpr bool kSpans = false;

    const RasterColor* colour;

    GouraudShader(const RasterTexture*, const RasterColor* c) : colour(c) {}

    // Multiplies the drawing colour into the vertices in place. RasterPolygonToBits uses vertices
    // again for the next triangle of a fan, so w must be a copy, or the colour would be applied
    // twice.
    void Prepare(RasterVertex (&w)[3]) const {
        if constexpr (kColorize) {
            for (RasterVertex& v : w) {
                // The product needs unsigned arithmetic: 255.0 times 255 is 0xFF0000 * 255, above
                // the int32 maximum but below 2^32. With a factor of 128, 255.0 becomes 0x7F8000,
                // which is 127.5.
                v.a = static_cast<int32_t>((static_cast<uint32_t>(v.a) * static_cast<uint32_t>(colour->a)) >> 8);
                v.r = static_cast<int32_t>((static_cast<uint32_t>(v.r) * static_cast<uint32_t>(colour->r)) >> 8);
                v.g = static_cast<int32_t>((static_cast<uint32_t>(v.g) * static_cast<uint32_t>(colour->g)) >> 8);
                v.b = static_cast<int32_t>((static_cast<uint32_t>(v.b) * static_cast<uint32_t>(colour->b)) >> 8);
            }
        }
    }

    template <class Fmt>
    void Shade(typename Fmt::Pixel* dst, const uint32_t* attr) const {
        uint32_t alpha = ClampComponent(attr[0]);
        if (alpha <= 0x80000) return;
        uint32_t r = ClampComponent(attr[1]);
        uint32_t g = ClampComponent(attr[2]);
        uint32_t b = ClampComponent(attr[3]);
        // Above 240.0 the colour is written unweighted. Exactly 240.0 still blends, unlike in the
        // textured fillers, which compare whole numbers with >= 240.
        if (alpha > 0xF00000) {
            Fmt::Opaque(dst, Rgb(r >> 16, g >> 16, b >> 16));
            return;
        }
        uint32_t a = alpha >> 16;
        uint32_t contribution;
        if constexpr (std::is_same_v<Fmt, Format8888>) {
            // Red keeps its 16 fraction bits and green 8, while blue uses the whole part. With a =
            // 200 and red 1.5 (0x18000) this gives 1; the other branch gives 0.
            contribution = Rgb((a * r) >> 24, (a * (g >> 8)) >> 16, (a * (b >> 16)) >> 8);
        } else {
            contribution = Rgb((a * (r >> 16)) >> 8, (a * (g >> 16)) >> 8, (a * (b >> 16)) >> 8);
        }
        Fmt::Blend(dst, contribution, a);
    }
};

// What modulates a textured filler's colour: nothing, the drawing colour, the vertex colour or both.
enum class Modulation { None, Colour, Vertex, VertexColour };

// Span loops are built twice on x86-64 with GCC, for the baseline (SSE2) and for AVX2 (whose gathers
// let the point-sampled span vectorise), and the wider one is chosen at load time.
// Not under ThreadSanitizer: its instrumented load-time choosers run before its runtime starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define RASTER_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RASTER_WIDE_LOOP
#endif

// A point-sampled span of n pixels onto a 888 destination with a constant colour (factors fr, fg,
// fb and alpha x; 255 each for none): the pixel loop of TexturedShader, written without branches.
// u and v start at u0, v0 and step by du, dv (16.16, wrapping as the frame's additions do).
template <bool kBlended, bool kModulated>
RASTER_WIDE_LOOP void PointSpan888(uint32_t* __restrict dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                   uint32_t dv, const uint32_t* __restrict texels, uint32_t width, uint32_t count,
                                   uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x) {
    for (int32_t i = 0; i < n; ++i) {
        // Multiplying by i instead of adding a step each time leaves no dependency between
        // iterations, which vectorising needs; modulo 2^32 the result equals i repeated additions.
        const uint32_t u = u0 + static_cast<uint32_t>(i) * du, v = v0 + static_cast<uint32_t>(i) * dv;
        const uint32_t index = (v >> 16) * width + (u >> 16);
        // Texels past the texture read as 0: a masked read of texel 0 (count is below 2^31).
        const bool inside = index < count;
        const int32_t safe = static_cast<int32_t>(index) & -static_cast<int32_t>(inside);
        const uint32_t t = texels[safe] & (0u - static_cast<uint32_t>(inside));
        const uint32_t alpha = kBlended ? t >> 24 : 255;
        const uint32_t source =
            kModulated ? Rgb((Red(t) * fr) >> 8, (Green(t) * fg) >> 8, (Blue(t) * fb) >> 8) : t & 0xFFFFFFu;
        const uint32_t a = kModulated ? (alpha * x) >> 8 : alpha;
        const uint32_t d = dst[i];
        const uint32_t w = 255 - a;
        // Worked through without modulation: texel 0x80FF0000 over 0xFF0000FF has a = 128 and w =
        // 127. Red becomes (255 * 128) >> 8 = 127 and blue (255 * 127) >> 8 = 126, so 0xFF7F007E
        // is stored.
        const uint32_t contribution = Rgb((Red(source) * a) >> 8, (Green(source) * a) >> 8, (Blue(source) * a) >> 8);
        const uint32_t rb = (((d & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        const uint32_t g = (((d & 0xFF00u) * w) >> 8) & 0xFF00u;
        const uint32_t blended = 0xFF000000u | (contribution + rb + g);
        const uint32_t opaque = 0xFF000000u | source;
        // The test for nearly clear texels uses the texel's own alpha, before x, as the early
        // return in Shade does. A kept pixel is written back with its old word.
        dst[i] = kBlended && alpha <= 8 ? d : a >= 240 ? opaque : blended;
    }
}

// The bilinear span of the same kind: each pixel's alpha-weighted sample of four texels.
template <bool kBlended, bool kModulated>
RASTER_WIDE_LOOP void BilinearSpan888(uint32_t* __restrict dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                      uint32_t dv, const uint32_t* __restrict texels, uint32_t width, uint32_t count,
                                      uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t u = u0 + static_cast<uint32_t>(i) * du, v = v0 + static_cast<uint32_t>(i) * dv;
        // Setting the low bit keeps all four fractions in 1 to 0xFFFF. If gu and gv could both be
        // 0x10000, their product would wrap to 0 and lose a sample lying exactly on a texel.
        const uint32_t fu = (u & 0xFFFF) | 1, fv = (v & 0xFFFF) | 1;
        const uint32_t gu = 0x10000 - fu, gv = 0x10000 - fv;
        // The signed shift rounds down, so u = -0.5 (0xFFFF8000) is column -1, not 65535. In row 0
        // the sum then wraps to 0xFFFFFFFF, which fails the count test and reads as 0.
        const uint32_t at = width * static_cast<uint32_t>(static_cast<int32_t>(v) >> 16) +
                            static_cast<uint32_t>(static_cast<int32_t>(u) >> 16);
        auto texel = [&](uint32_t index) {
            const bool inside = index < count;
            return texels[static_cast<int32_t>(index) & -static_cast<int32_t>(inside)] &
                   (0u - static_cast<uint32_t>(inside));
        };
        const uint32_t t00 = texel(at), t10 = texel(at + 1), t01 = texel(at + width), t11 = texel(at + width + 1);
        // Each weight is the texel's alpha times its share of the sample, rounded down. Exactly on
        // an opaque texel the share is 0xFFFE and w00 is 254; the other weights are 0, so coverage
        // is 254, not 255.
        const uint32_t w00 = ((t00 >> 24) * ((gu * gv) >> 16)) >> 16;
        const uint32_t w10 = ((t10 >> 24) * ((fu * gv) >> 16)) >> 16;
        const uint32_t w01 = ((t01 >> 24) * ((gu * fv) >> 16)) >> 16;
        const uint32_t w11 = ((t11 >> 24) * ((fu * fv) >> 16)) >> 16;
        const uint32_t coverage = w00 + w10 + w01 + w11;
        // Channels are summed in their own bit positions. The weights add up to at most 255, so
        // even red fits: 0xFF0000 * 255 is below 2^32.
        const uint32_t red =
            (t00 & 0xFF0000) * w00 + (t10 & 0xFF0000) * w10 + (t01 & 0xFF0000) * w01 + (t11 & 0xFF0000) * w11;
        const uint32_t green =
            (t00 & 0xFF00) * w00 + (t10 & 0xFF00) * w10 + (t01 & 0xFF00) * w01 + (t11 & 0xFF00) * w11;
        const uint32_t blue = (t00 & 0xFF) * w00 + (t10 & 0xFF) * w10 + (t01 & 0xFF) * w01 + (t11 & 0xFF) * w11;
        const uint32_t sample = Rgb(red >> 24, green >> 16, blue >> 8);
        const uint32_t alpha = kBlended ? coverage : 255;
        const uint32_t m = Rgb((Red(sample) * fr) >> 8, (Green(sample) * fg) >> 8, (Blue(sample) * fb) >> 8);
        // The weights have already multiplied the texel alpha into sample, so only x is applied;
        // using a would count coverage twice.
        const uint32_t contribution =
            kModulated ? Rgb((Red(m) * x) >> 8, (Green(m) * x) >> 8, (Blue(m) * x) >> 8) : sample;
        const uint32_t a = kModulated ? (alpha * x) >> 8 : alpha;
        const uint32_t d = dst[i];
        const uint32_t w = 255 - a;
        const uint32_t rb = (((d & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        const uint32_t g = (((d & 0xFF00u) * w) >> 8) & 0xFF00u;
        const uint32_t blended = 0xFF000000u | (contribution + rb + g);
        const uint32_t opaque = 0xFF000000u | contribution;
        dst[i] = kBlended && coverage <= 8 ? d : a >= 240 ? opaque : blended;
    }
}

// Every textured filler: point-sampled or bilinear, blended by texel alpha or not, and modulated.
template <bool kBilinear, bool kBlended, Modulation kMod>
struct TexturedShader {
    static constexpr bool kVertex = kMod == Modulation::Vertex || kMod == Modulation::VertexColour;
    static constexpr int kFirst = 0;
    static constexpr int kLast = kVertex ? 6 : 2;
    static constexpr bool kFiltered = kBilinear;

    const uint32_t* texels;
    uint32_t width;
    uint32_t count;
    uint32_t rows;  // whole rows of texels within count
    uint32_t kA = 0, kR = 0, kG = 0, kB = 0;

    // Members are initialised in the order they are declared, so width and count must stay ahead
    // of rows, which is computed from them. c is read only when the drawing colour modulates.
    TexturedShader(const RasterTexture* t, const RasterColor* c)
        : texels(t->texels),
          width(static_cast<uint32_t>(t->width)),
          count(static_cast<uint32_t>(t->count)),
          rows(width ? count / width : 0) {
        if constexpr (kMod == Modulation::Colour || kMod == Modulation::VertexColour) {
            kA = static_cast<uint32_t>(c->a);
            kR = static_cast<uint32_t>(c->r);
            kG = static_cast<uint32_t>(c->g);
            kB = static_cast<uint32_t>(c->b);
        }
    }

    // Nothing is folded into the vertices: Factors applies the drawing colour per pixel, after
    // clamping the interpolated components.
    void Prepare(RasterVertex (&)[3]) const {}

    uint32_t Texel(uint32_t index) const { return index < count ? texels[index] : 0; }

    // Channel factors and modulating alpha for this pixel.
    void Factors(const uint32_t* attr, uint32_t& fr, uint32_t& fg, uint32_t& fb, uint32_t& x) const {
        if constexpr (kMod == Modulation::Colour) {
            fr = kR, fg = kG, fb = kB, x = kA;
        } else if constexpr (kMod == Modulation::Vertex) {
            x = ClampComponent(attr[2]) >> 16;
            fr = ClampComponent(attr[3]) >> 16;
            fg = ClampComponent(attr[4]) >> 16;
            fb = ClampComponent(attr[5]) >> 16;
        } else {
            // The shift by 24 drops the 16 fraction bits and divides by 256: 128 times 128.0
            // (0x800000) gives 64. Clamping first keeps the product within 32 bits, as 255 *
            // 0xFFFFFF is below 2^32.
            x = (kA * ClampComponent(attr[2])) >> 24;
            fr = (kR * ClampComponent(attr[3])) >> 24;
            fg = (kG * ClampComponent(attr[4])) >> 24;
            fb = (kB * ClampComponent(attr[5])) >> 24;
        }
    }

    // Whether ShadeSpan draws whole spans of Fmt: a constant colour (or none) onto 888.
    template <class Fmt>
    static constexpr bool kSpans = !kVertex && std::is_same_v<Fmt, Format888>;

    // Valid only where kSpans holds: the loops write 888 words and take one set of factors for the
    // whole span. attr holds u and v of the first pixel, step their change per pixel.
    template <class Fmt>
    void ShadeSpan(typename Fmt::Pixel* dst, int32_t n, const uint32_t* attr, const uint32_t* step) const {
        constexpr bool kModulated = kMod != Modulation::None;
        // The AVX2 form where the processor has it; the same words.
        const SpanForm vector =
            kBilinear ? VectorBilinearSpan<kBlended, kModulated>() : VectorPointSpan<kBlended, kModulated>();
        // With a null form the plain loops draw the span. They do without rows, since they check
        // every index against count.
        if (vector) vector(dst, n, attr[0], attr[1], step[0], step[1], texels, width, count, kR, kG, kB, kA, rows);
        else if constexpr (kBilinear)
            BilinearSpan888<kBlended, kModulated>(dst, n, attr[0], attr[1], step[0], step[1], texels, width, count, kR,
                                                  kG, kB, kA);
        else
            PointSpan888<kBlended, kModulated>(dst, n, attr[0], attr[1], step[0], step[1], texels, width, count, kR, kG,
                                               kB, kA);
    }

    // Factors must not exceed 255, or a channel could spill into its neighbour. A factor of 255
    // still darkens slightly: 255 becomes 254. The top byte of c is ignored.
    static uint32_t Modulate(uint32_t c, uint32_t fr, uint32_t fg, uint32_t fb) {
        return Rgb((Red(c) * fr) >> 8, (Green(c) * fg) >> 8, (Blue(c) * fb) >> 8);
    }

    // Draws one pixel. The span loops repeat this arithmetic, so a change to a rounding or
    // threshold here must be made there too, or the two would give different 888 pixels.
    template <class Fmt>
    void Shade(typename Fmt::Pixel* dst, const uint32_t* attr) const {
        if constexpr (!kBilinear) {
            uint32_t t = Texel((attr[1] >> 16) * width + (attr[0] >> 16));
            uint32_t alpha = kBlended ? t >> 24 : 255;
            // Tested before modulation, so a fading x does not cut pixels off: alpha 255 with x =
            // 4 gives a = 3 and is still blended.
            if (kBlended && alpha <= 8) return;
            uint32_t source = t & 0xFFFFFFu;
            uint32_t a = alpha;
            if constexpr (kMod != Modulation::None) {
                uint32_t fr, fg, fb, x;
                Factors(attr, fr, fg, fb, x);
                source = Modulate(t, fr, fg, fb);
                a = (alpha * x) >> 8;
            }
            // With modulation, full texels turn opaque from x = 241 on: (255 * 241) >> 8 is 240,
            // while x = 240 gives 239 and blends.
            if (a >= 240) {
                Fmt::Opaque(dst, source);
                return;
            }
            Fmt::Blend(dst, Rgb((Red(source) * a) >> 8, (Green(source) * a) >> 8, (Blue(source) * a) >> 8), a);
        } else {
            // Bilinear sample: alpha-weighted colour (premultiplied) and its coverage.
            const int32_t u = static_cast<int32_t>(attr[0]);
            const int32_t v = static_cast<int32_t>(attr[1]);
            const uint32_t fu = (attr[0] & 0xFFFF) | 1;
            const uint32_t fv = (attr[1] & 0xFFFF) | 1;
            const uint32_t gu = 0x10000 - fu;
            const uint32_t gv = 0x10000 - fv;
            const uint32_t i = width * static_cast<uint32_t>(v >> 16) + static_cast<uint32_t>(u >> 16);
            const uint32_t t00 = Texel(i);
            const uint32_t t10 = Texel(i + 1);
            const uint32_t t01 = Texel(i + width);
            const uint32_t t11 = Texel(i + width + 1);
            const uint32_t w00 = ((t00 >> 24) * ((gu * gv) >> 16)) >> 16;
            const uint32_t w10 = ((t10 >> 24) * ((fu * gv) >> 16)) >> 16;
            const uint32_t w01 = ((t01 >> 24) * ((gu * fv) >> 16)) >> 16;
            const uint32_t w11 = ((t11 >> 24) * ((fu * fv) >> 16)) >> 16;
            const uint32_t coverage = w00 + w10 + w01 + w11;
            if (kBlended && coverage <= 8) return;
            const uint32_t red =
                (t00 & 0xFF0000) * w00 + (t10 & 0xFF0000) * w10 + (t01 & 0xFF0000) * w01 + (t11 & 0xFF0000) * w11;
            const uint32_t green =
                (t00 & 0xFF00) * w00 + (t10 & 0xFF00) * w10 + (t01 & 0xFF00) * w01 + (t11 & 0xFF00) * w11;
            const uint32_t blue = (t00 & 0xFF) * w00 + (t10 & 0xFF) * w10 + (t01 & 0xFF) * w01 + (t11 & 0xFF) * w11;
            const uint32_t sample = Rgb(red >> 24, green >> 16, blue >> 8);
            const uint32_t alpha = kBlended ? coverage : 255;
            uint32_t contribution = sample;
            uint32_t a = alpha;
            if constexpr (kMod != Modulation::None) {
                uint32_t fr, fg, fb, x;
                Factors(attr, fr, fg, fb, x);
                uint32_t m = Modulate(sample, fr, fg, fb);
                contribution = Rgb((Red(m) * x) >> 8, (Green(m) * x) >> 8, (Blue(m) * x) >> 8);
                a = (alpha * x) >> 8;
            }
            if (a >= 240) {
                Fmt::Opaque(dst, contribution);
                return;
            }
            // The contribution needs no further weighting: x and the texel alphas are already in
            // it, and each channel stays at or below a.
            Fmt::Blend(dst, contribution, a);
        }
    }
};

}  // namespace Brio::raster
