// The polygon entry of the software rasteriser: strip -> clipped triangles -> one filler per fan triangle.
// The rasteriser knows no image type: callers hand it bare texels and destination bits.
#pragma once

#include "framework/raster/raster_types.h"

#include <cstdint>

namespace Brio {

// A texture as the entry reads it: width x height texels 0xAARRGGBB, its alpha flags up to date.
struct RasterSourceImage {
    const uint32_t* texels;
    int32_t width;
    int32_t height;
    bool hasTransparent;  // some texel has alpha 0
    bool hasTranslucent;  // some texel has alpha 1..254
};

// The filler table slot for a destination format and the drawing flags. B follows from the texture:
// set when it has transparent or translucent texels, or when it is filtered.
int32_t RasterFillerIndex(int32_t format, bool textured, bool textureHasAlpha, bool vertexColours, bool colorized,
                          bool filtered);

// Draws the triangle strip vertices[0 .. count) into bits (format code, pitch in bytes), clipped to
// the rectangle (clipX, clipY, clipWidth, clipHeight), which must lie inside the destination.
// texture null draws untextured (only with vertex colours). A non-zero draw mode draws nothing.
void RasterPolygonToBits(const PolygonVertex* vertices, int32_t count, const RasterSourceImage* texture,
                         const RasterColor& colour, int32_t drawMode, int32_t clipX, int32_t clipY, int32_t clipWidth,
                         int32_t clipHeight, void* bits, uint32_t pitch, int32_t format, bool filtered,
                         bool vertexColours);

}  // namespace Brio
