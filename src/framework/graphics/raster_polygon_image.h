// The rasteriser's polygon entry for memory-image textures, in the graphics core's colour and rectangle.
#pragma once

#include <cstdint>

#include "framework/raster/raster_types.h"

namespace Brio {

class Color;
class MemoryImage;
struct Matrix3x3;
struct Rect;

// Draws the triangle strip vertices[0 .. count) into bits (a rasteriser format code, pitch in
// bytes), clipped to clip, which must lie inside the destination. The texture (null draws
// untextured) has its alpha flags brought up to date first; C is set when colour is not opaque white.
void RasterPolygon(const PolygonVertex* vertices, int32_t count, MemoryImage* texture, const Color& colour,
                   int32_t drawMode, const Rect& clip, void* bits, uint32_t pitch, int32_t format, bool filtered,
                   bool vertexColours);

// The source rectangle of source (already resolved from any view) through matrix, measured from the
// rectangle's centre, placed at (x, y) and drawn into bits like RasterPolygon.
void RasterImageMatrix(MemoryImage* source, const Rect& srcRect, float x, float y, const Matrix3x3& matrix,
                       const Color& colour, int32_t drawMode, const Rect& clip, void* bits, uint32_t pitch,
                       int32_t format, bool smooth);

}  // namespace Brio
