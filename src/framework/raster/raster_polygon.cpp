// The polygon entry: flags to filler, strip to triangles, clipping, fixed-point vertices, fans.
#include "framework/raster/raster_polygon.h"

#include "framework/raster/polygon_clipper.h"
#include "framework/raster/triangle_fillers.h"

#include <algorithm>
#include <cmath>

namespace Brio {
namespace {

// Fixed-point coordinates must stay well inside 32 bits; no destination is this large.
constexpr int32_t kMaxCoordinate = 32767;

// trunc(value), held to the int32 range (not-a-number reads as 0).
int32_t ToFixed(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool Finite(const PolygonVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

int32_t TextureShift(int32_t width) {
    int32_t log = 0;
    while (width > 1 && (width >> (log + 1)) != 0) ++log;
    return 16 - log;
}

}  // namespace

int32_t RasterFillerIndex(int32_t format, bool textured, bool textureHasAlpha, bool vertexColours, bool colorized,
                          bool filtered) {
    const bool blended = textured && (textureHasAlpha || filtered);
    return RasterFormatGroup(format) + (textured ? TRI_TEXTURED : 0) + (blended ? TRI_BLENDED : 0) +
           (vertexColours ? TRI_VERTEX_COLORS : 0) + (colorized ? TRI_COLORIZED : 0) + (filtered ? TRI_FILTERED : 0);
}

void RasterPolygonToBits(const PolygonVertex* vertices, int32_t count, const RasterSourceImage* texture,
                         const RasterColor& colour, int32_t drawMode, int32_t clipX, int32_t clipY, int32_t clipWidth,
                         int32_t clipHeight, void* bits, uint32_t pitch, int32_t format, bool filtered,
                         bool vertexColours) {
    if (drawMode != 0) return;  // additive drawing has no software form here
    if (count < 3 || !vertices || !bits) return;

    // The clip bounds are inclusive of x + width and y + height: the fill rule leaves samples on the
    // right and bottom edges unfilled, so these bounds draw the clip's last column and row, no more.
    const int64_t left = std::max<int64_t>(clipX, 0);
    const int64_t top = std::max<int64_t>(clipY, 0);
    const int64_t right = std::min<int64_t>(int64_t{clipX} + clipWidth, kMaxCoordinate);
    const int64_t bottom = std::min<int64_t>(int64_t{clipY} + clipHeight, kMaxCoordinate);
    if (right <= left || bottom <= top) return;
    const float fLeft = static_cast<float>(left);
    const float fRight = static_cast<float>(right);
    const float fTop = static_cast<float>(top);
    const float fBottom = static_cast<float>(bottom);

    const bool colorized = colour.a != 255 || colour.r != 255 || colour.g != 255 || colour.b != 255;
    const bool textured = texture != nullptr;
    const int32_t index =
        RasterFillerIndex(format, textured, textured && (texture->hasTransparent || texture->hasTranslucent),
                          vertexColours, colorized, filtered);
    const TriangleFiller filler = gTriangleFillers[index];
    if (!filler) return;

    RasterTexture block{};
    double texWidth = 0;
    double texHeight = 0;
    if (textured) {
        const int32_t w = std::max(texture->width, 0);
        const int32_t h = std::max(texture->height, 0);
        block.texels = texture->texels;
        block.shift = TextureShift(w);
        block.umask = static_cast<uint32_t>(w - 1) << 16;
        block.vmask = static_cast<uint32_t>(h - 1) << 16;
        block.width = w;
        // No texture of the game comes near 2^31 texels; a larger count is held to what int32 holds.
        block.count = texture->texels ? static_cast<int32_t>(std::min<int64_t>(int64_t{w} * h, INT32_MAX)) : 0;
        block.height = h;
        texWidth = static_cast<float>(w);
        texHeight = static_cast<float>(h);
    }
    const RasterColor colourBlock = colour;

    const PolygonVertex* clipped[64];
    RasterVertex raster[64];
    for (int32_t k = 0; k + 2 < count; ++k) {
        const PolygonVertex* triangle[3] = {&vertices[k], &vertices[k + 1 + (k & 1)], &vertices[k + 2 - (k & 1)]};
        // A coordinate that is not a number passes every side test; such a triangle is not drawn.
        if (!Finite(*triangle[0]) || !Finite(*triangle[1]) || !Finite(*triangle[2])) continue;
        const int32_t n = ClipPolygon(triangle, clipped, fLeft, fRight, fTop, fBottom);
        if (n == 0) continue;
        for (int32_t j = 0; j < n; ++j) {
            const PolygonVertex& p = *clipped[j];
            // Vertices made by clipping can miss the bound by a rounding step; hold them to it.
            const float x = std::clamp(p.x, fLeft, fRight);
            const float y = std::clamp(p.y, fTop, fBottom);
            RasterVertex& r = raster[j];
            r.x = static_cast<int32_t>(double{x} * 65536.0);
            r.y = static_cast<int32_t>(double{y} * 65536.0);
            r.u = r.v = 0;
            r.a = r.r = r.g = r.b = 0;
            if (textured) {
                r.u = ToFixed(double{p.u} * texWidth * 65536.0);
                r.v = ToFixed(double{p.v} * texHeight * 65536.0);
            }
            if (vertexColours) {
                const uint32_t c = p.colour;
                r.a = static_cast<int32_t>((c >> 24) << 16);
                r.r = static_cast<int32_t>(c & 0xFF0000u);
                r.g = static_cast<int32_t>((c & 0xFF00u) << 8);
                r.b = static_cast<int32_t>((c & 0xFFu) << 16);
            }
        }
        filler(raster, bits, pitch, &block, &colourBlock);
        for (int32_t j = 3; j < n; ++j) {
            raster[1] = raster[j - 1];
            raster[2] = raster[j];
            filler(raster, bits, pitch, &block, &colourBlock);
        }
    }
}

}  // namespace Brio
