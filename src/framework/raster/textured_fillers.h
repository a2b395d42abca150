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

// Writes the textured slots (16..31) of one group whose F bit equals kBilinear.
template <class Fmt, bool kBilinear>
void InstallTextured(TriangleFiller* group) {
    constexpr int f = kBilinear ? TRI_FILTERED : 0;
    group[TRI_TEXTURED + f + 0] = &FillTriangle<Fmt, TexturedShader<kBilinear, false, ModulationOf(0)>>;
    group[TRI_TEXTURED + f + 2] = &FillTriangle<Fmt, TexturedShader<kBilinear, false, ModulationOf(2)>>;
    group[TRI_TEXTURED + f + 4] = &FillTriangle<Fmt, TexturedShader<kBilinear, false, ModulationOf(4)>>;
    group[TRI_TEXTURED + f + 6] = &FillTriangle<Fmt, TexturedShader<kBilinear, false, ModulationOf(6)>>;
    group[TRI_TEXTURED + f + 8] = &FillTriangle<Fmt, TexturedShader<kBilinear, true, ModulationOf(0)>>;
    group[TRI_TEXTURED + f + 10] = &FillTriangle<Fmt, TexturedShader<kBilinear, true, ModulationOf(2)>>;
    group[TRI_TEXTURED + f + 12] = &FillTriangle<Fmt, TexturedShader<kBilinear, true, ModulationOf(4)>>;
    group[TRI_TEXTURED + f + 14] = &FillTriangle<Fmt, TexturedShader<kBilinear, true, ModulationOf(6)>>;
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
