// Builds the textured fillers of one sampling kind for every flag combination and format.
#pragma once

#include "framework/raster/filler_shaders.h"
#include "framework/raster/triangle_frame.h"

namespace Brio::raster {

constexpr Modulation ModulationOf(int index) {
    bool vertex = (index & TRI_VERTEX_COLORS) != 0;
    bool colour = (index & TRI_COLORIZED) != 0;
    return vertex ? (colour ? Modulation::VertexColour : Modulation::Vertex)
                  : (colour ? Modulation::Colour : Modulation::None);
}

// The colour factors a vertex-coloured filler reads at every pixel when all three vertices carry the
// same colour: its attributes then have no gradient, so each pixel would find exactly these.
template <Modulation kMod>
RasterColor ConstantFactors(const RasterVertex& v, const RasterColor& colour) {
    const uint32_t a = ClampComponent(static_cast<uint32_t>(v.a)), r = ClampComponent(static_cast<uint32_t>(v.r)),
                   g = ClampComponent(static_cast<uint32_t>(v.g)), b = ClampComponent(static_cast<uint32_t>(v.b));
    if constexpr (kMod == Modulation::Vertex) {
        return {static_cast<int32_t>(a >> 16), static_cast<int32_t>(r >> 16), static_cast<int32_t>(g >> 16),
                static_cast<int32_t>(b >> 16)};
    } else {
        return {static_cast<int32_t>((static_cast<uint32_t>(colour.a) * a) >> 24),
                static_cast<int32_t>((static_cast<uint32_t>(colour.r) * r) >> 24),
                static_cast<int32_t>((static_cast<uint32_t>(colour.g) * g) >> 24),
                static_cast<int32_t>((static_cast<uint32_t>(colour.b) * b) >> 24)};
    }
}

inline bool SameColour(const RasterVertex& p, const RasterVertex& q) {
    return p.a == q.a && p.r == q.r && p.g == q.g && p.b == q.b;
}

// A textured filler. One whose vertices all carry the same colour takes the colour out of the pixel
// loop: it draws as the drawing-colour filler with the factors every pixel would have computed.
template <class Fmt, bool kBilinear, bool kBlended, Modulation kMod>
void FillTextured(const RasterVertex* vertices, void* bits, uint32_t pitch, const RasterTexture* texture,
                  const RasterColor* colour) {
    if constexpr (kMod == Modulation::Vertex || kMod == Modulation::VertexColour) {
        if (SameColour(vertices[0], vertices[1]) && SameColour(vertices[0], vertices[2])) {
            const RasterColor factors = ConstantFactors<kMod>(vertices[0], *colour);
            FillTriangle<Fmt, TexturedShader<kBilinear, kBlended, Modulation::Colour>>(vertices, bits, pitch, texture,
                                                                                       &factors);
            return;
        }
    }
    FillTriangle<Fmt, TexturedShader<kBilinear, kBlended, kMod>>(vertices, bits, pitch, texture, colour);
}

// Writes the textured slots (16..31) of one group whose F bit equals kBilinear.
template <class Fmt, bool kBilinear>
void InstallTextured(TriangleFiller* group) {
    constexpr int f = kBilinear ? TRI_FILTERED : 0;
    group[TRI_TEXTURED + f + 0] = &FillTextured<Fmt, kBilinear, false, ModulationOf(0)>;
    group[TRI_TEXTURED + f + 2] = &FillTextured<Fmt, kBilinear, false, ModulationOf(2)>;
    group[TRI_TEXTURED + f + 4] = &FillTextured<Fmt, kBilinear, false, ModulationOf(4)>;
    group[TRI_TEXTURED + f + 6] = &FillTextured<Fmt, kBilinear, false, ModulationOf(6)>;
    group[TRI_TEXTURED + f + 8] = &FillTextured<Fmt, kBilinear, true, ModulationOf(0)>;
    group[TRI_TEXTURED + f + 10] = &FillTextured<Fmt, kBilinear, true, ModulationOf(2)>;
    group[TRI_TEXTURED + f + 12] = &FillTextured<Fmt, kBilinear, true, ModulationOf(4)>;
    group[TRI_TEXTURED + f + 14] = &FillTextured<Fmt, kBilinear, true, ModulationOf(6)>;
}

template <bool kBilinear>
void InstallTexturedAllFormats(TriangleFiller* table) {
    InstallTextured<Format8888, kBilinear>(table + RASTER_GROUP_8888);
    InstallTextured<Format888, kBilinear>(table + RASTER_GROUP_888);
    InstallTextured<Format565, kBilinear>(table + RASTER_GROUP_565);
    InstallTextured<Format555, kBilinear>(table + RASTER_GROUP_555);
    // The 888 group has no plain T and TF fillers of its own: its opaque write is the 8888 one.
    const int plain = TRI_TEXTURED + (kBilinear ? TRI_FILTERED : 0);
    table[RASTER_GROUP_888 + plain] = table[RASTER_GROUP_8888 + plain];
}

}  // namespace Brio::raster
