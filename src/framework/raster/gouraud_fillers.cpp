// The untextured Gouraud fillers (V and VC) of every destination format.
#include "framework/raster/filler_families.h"
#include "framework/raster/filler_shaders.h"
#include "framework/raster/triangle_frame.h"

namespace Brio::raster {
namespace {

template <class Fmt>
void InstallFormat(TriangleFiller* group) {
    TriangleFiller v = &FillTriangle<Fmt, GouraudShader<false>>;
    TriangleFiller vc = &FillTriangle<Fmt, GouraudShader<true>>;
    // B and F change nothing for untextured triangles.
    for (int index : {4, 5, 12, 13}) group[index] = v;
    for (int index : {6, 7, 14, 15}) group[index] = vc;
}

}  // namespace

void InstallGouraudFillers(TriangleFiller* table) {
    InstallFormat<Format8888>(table + RASTER_GROUP_8888);
    InstallFormat<Format888>(table + RASTER_GROUP_888);
    InstallFormat<Format565>(table + RASTER_GROUP_565);
    InstallFormat<Format555>(table + RASTER_GROUP_555);
}

}  // namespace Brio::raster
