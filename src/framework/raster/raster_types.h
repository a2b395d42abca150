// Vertex, texture and colour records shared by the polygon entry, the clipper and the triangle fillers.
#pragma once

#include <cstdint>

namespace Brio {

// A caller's vertex: position in destination pixels, texture coordinates 0..1, colour 0xAARRGGBB.
struct PolygonVertex {
    float x;
    float y;
    float u;
    float v;
    uint32_t colour;
};

// A filler's vertex: every field signed 16.16 fixed point; u and v in texel units.
struct RasterVertex {
    int32_t x;
    int32_t y;
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
    int32_t u;
    int32_t v;
};

// The texture block handed to every filler. Only texels, width and count are read by the fillers.
struct RasterTexture {
    const uint32_t* texels;
    // shift, umask and vmask keep the block in the layout the fillers were handed it: 16 less the
    // width's base-2 logarithm, and (width - 1) and (height - 1) in 16.16. No filler reads them; the
    // polygon entry still fills them in for any that wraps coordinates.
    int32_t shift;
    uint32_t umask;
    uint32_t vmask;
    int32_t width;
    int32_t count;   // texels held: width x height, or 0 without texels; reads at or past it give 0
    int32_t height;  // kept with the block; no filler reads it
};

// The drawing colour, each channel 0..255, alpha first.
struct RasterColor {
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
};

// Fills one triangle of three raster vertices (any order) into a destination of the filler's format.
using TriangleFiller = void (*)(const RasterVertex* vertices, void* bits, uint32_t pitch, const RasterTexture* texture,
                                const RasterColor* colour);

// Drawing-flag bits: their sum is a filler's index within its format group.
enum : int32_t {
    TRI_FILTERED = 1,
    TRI_COLORIZED = 2,
    TRI_VERTEX_COLORS = 4,
    TRI_BLENDED = 8,
    TRI_TEXTURED = 16,
};

// Destination format codes; any other code draws as 8888.
enum : int32_t {
    RASTER_FORMAT_8888 = 0x8888,
    RASTER_FORMAT_888 = 0x888,
    RASTER_FORMAT_565 = 0x565,
    RASTER_FORMAT_555 = 0x555,
};

// First table slot of each format group.
enum : int32_t {
    RASTER_GROUP_8888 = 0,
    RASTER_GROUP_888 = 32,
    RASTER_GROUP_565 = 64,
    RASTER_GROUP_555 = 96,
};

// The table slot group of a destination format code.
inline int32_t RasterFormatGroup(int32_t format) {
    switch (format) {
    case RASTER_FORMAT_888: return RASTER_GROUP_888;
    case RASTER_FORMAT_565: return RASTER_GROUP_565;
    case RASTER_FORMAT_555: return RASTER_GROUP_555;
    default: return RASTER_GROUP_8888;
    }
}

}  // namespace Brio
