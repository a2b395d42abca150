// Per-pixel operations of the filler families, each plugged into the shared triangle frame.
#pragma once

#include "framework/raster/pixel_formats.h"
#include "framework/raster/raster_types.h"

#include <cstdint>
#include <type_traits>

namespace Brio::raster {

// A colour component held to 0 .. 255 + 65535/65536. Components that rounding pushes just below
// zero next to an edge would otherwise turn into huge factors and bright or opaque pixels.
inline uint32_t ClampComponent(uint32_t c) {
    int32_t s = static_cast<int32_t>(c);
    if (s < 0) return 0;
    return s > 0xFFFFFF ? 0xFFFFFFu : c;
}

// Untextured Gouraud shading (V), optionally with the drawing colour folded into the vertices (VC).
template <bool kColorize>
struct GouraudShader {
    static constexpr int kFirst = 2;
    static constexpr int kLast = 6;
    static constexpr bool kFiltered = false;

    const RasterColor* colour;

    GouraudShader(const RasterTexture*, const RasterColor* c) : colour(c) {}

    void Prepare(RasterVertex (&w)[3]) const {
        if constexpr (kColorize) {
            for (RasterVertex& v : w) {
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
        if (alpha > 0xF00000) {
            Fmt::Opaque(dst, Rgb(r >> 16, g >> 16, b >> 16));
            return;
        }
        uint32_t a = alpha >> 16;
        uint32_t contribution;
        if constexpr (std::is_same_v<Fmt, Format8888>) {
            contribution = Rgb((a * r) >> 24, (a * (g >> 8)) >> 16, (a * (b >> 16)) >> 8);
        } else {
            contribution = Rgb((a * (r >> 16)) >> 8, (a * (g >> 16)) >> 8, (a * (b >> 16)) >> 8);
        }
        Fmt::Blend(dst, contribution, a);
    }
};

// What modulates a textured filler's colour: nothing, the drawing colour, the vertex colour or both.
enum class Modulation { None, Colour, Vertex, VertexColour };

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
    uint32_t kA = 0, kR = 0, kG = 0, kB = 0;

    TexturedShader(const RasterTexture* t, const RasterColor* c)
        : texels(t->texels), width(static_cast<uint32_t>(t->width)), count(static_cast<uint32_t>(t->count)) {
        if constexpr (kMod == Modulation::Colour || kMod == Modulation::VertexColour) {
            kA = static_cast<uint32_t>(c->a);
            kR = static_cast<uint32_t>(c->r);
            kG = static_cast<uint32_t>(c->g);
            kB = static_cast<uint32_t>(c->b);
        }
    }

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
            x = (kA * ClampComponent(attr[2])) >> 24;
            fr = (kR * ClampComponent(attr[3])) >> 24;
            fg = (kG * ClampComponent(attr[4])) >> 24;
            fb = (kB * ClampComponent(attr[5])) >> 24;
        }
    }

    static uint32_t Modulate(uint32_t c, uint32_t fr, uint32_t fg, uint32_t fb) {
        return Rgb((Red(c) * fr) >> 8, (Green(c) * fg) >> 8, (Blue(c) * fb) >> 8);
    }

    template <class Fmt>
    void Shade(typename Fmt::Pixel* dst, const uint32_t* attr) const {
        if constexpr (!kBilinear) {
            uint32_t t = Texel((attr[1] >> 16) * width + (attr[0] >> 16));
            uint32_t alpha = kBlended ? t >> 24 : 255;
            if (kBlended && alpha <= 8) return;
            uint32_t source = t & 0xFFFFFFu;
            uint32_t a = alpha;
            if constexpr (kMod != Modulation::None) {
                uint32_t fr, fg, fb, x;
                Factors(attr, fr, fg, fb, x);
                source = Modulate(t, fr, fg, fb);
                a = (alpha * x) >> 8;
            }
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
            Fmt::Blend(dst, contribution, a);
        }
    }
};

}  // namespace Brio::raster
