// The vertex of the textured-triangle drawing: triangles pass as consecutive groups of three.
#pragma once

#include <cstdint>

namespace Brio {

struct TriVertex {
    float x = 0, y = 0;
    float z = 0;
    float rhw = 1;
    float u = 0, v = 0;
    // The second texture coordinate pair; only the 3D path reads it.
    float u2 = 0, v2 = 0;
    // Packed 0xAARRGGBB; 0 means no vertex colour.
    uint32_t color = 0;

    TriVertex() = default;
    TriVertex(float px, float py, float pu, float pv, uint32_t packed = 0)
        : x(px), y(py), u(pu), v(pv), color(packed) {}
};

}  // namespace Brio
