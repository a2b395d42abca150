// Clips one triangle of caller vertices against an inclusive rectangle (Sutherland-Hodgman, in float).
#pragma once

#include "framework/raster/raster_types.h"

#include <cstdint>

namespace Brio {

// Vertices made by clipping. Each drawing thread has its own pool, emptied by every ClipPolygon.
struct ClipVertexPool {
    PolygonVertex vertices[64];
    int32_t count;
};
extern thread_local ClipVertexPool gClipVertexPool;

// Clips the triangle to left <= x <= right, top <= y <= bottom. Writes the references of the
// clipped convex polygon to out (at least 8 entries), ended by a null, and returns their count:
// 0 or 3 to 7. A reference is one of the triangle's own vertices or a vertex of gClipVertexPool,
// valid until the next call on the same thread.
int32_t ClipPolygon(const PolygonVertex* const triangle[3], const PolygonVertex** out, float left, float right,
                    float top, float bottom);

}  // namespace Brio
