// Matrix and textured-triangle blits of the memory image, drawn by the software rasteriser.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/raster_polygon_image.h"

namespace Brio {

void RasterImageMatrix(MemoryImage* source, const Rect& rect, float x, float y, const Matrix3x3& matrix,
                       const Color& color, int32_t drawMode, const Rect& clip, void* bits, uint32_t pitch,
                       int32_t format, bool smooth) {
    const float W = static_cast<float>(source->GetWidth());
    const float H = static_cast<float>(source->GetHeight());
    const float sw = static_cast<float>(rect.mWidth), sh = static_cast<float>(rect.mHeight);
    const float sx = static_cast<float>(rect.mX), sy = static_cast<float>(rect.mY);
    PolygonVertex v[4] = {
        {-sw / 2, -sh / 2, sx / W, sy / H, 0xFFFFFFFF},
        {sw / 2, -sh / 2, (sx + sw) / W, sy / H, 0xFFFFFFFF},
        {-sw / 2, sh / 2, sx / W, (sy + sh) / H, 0xFFFFFFFF},
        {sw / 2, sh / 2, (sx + sw) / W, (sy + sh) / H, 0xFFFFFFFF},
    };
    for (PolygonVertex& p : v) {
        const float tx = matrix.m00 * p.x + matrix.m01 * p.y + matrix.m02;
        const float ty = matrix.m10 * p.x + matrix.m11 * p.y + matrix.m12;
        // Half a pixel puts pixel centres on the rasteriser's sampling points.
        p.x = tx + x - 0.5f;
        p.y = ty + y - 0.5f;
    }
    RasterPolygon(v, 4, source, color, drawMode, clip, bits, pitch, format, smooth, false);
}

void MemoryImage::BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                            int32_t drawMode, const Rect& srcRect, bool smooth) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    // The rasteriser writes wherever the clip says: hold it to this image.
    RasterImageMatrix(source, rect, x, y, matrix, color, drawMode, draw::ClipToImage(clip, *this), GetBits(),
                      static_cast<uint32_t>(mWidth) * 4, draw::DestinationFormat(*this), smooth);
    // The rasteriser has no additive form: nothing was drawn, so nothing is reported changed.
    if (drawMode == 0) MarkBitsChanged();
}

void MemoryImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                                  const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    float ox = 0, oy = 0, ow = 1, oh = 1;
    Rect probe(0, 0, texture ? texture->GetWidth() : 0, texture ? texture->GetHeight() : 0);
    MemoryImage* source = draw::ResolveSource(texture, probe);
    if (texture && texture->mParent) {
        // A view's texture coordinates are mapped into the part of its owner it shows.
        const Image* top = texture->PixelOwner();
        const float pw = static_cast<float>(top->GetWidth()), ph = static_cast<float>(top->GetHeight());
        ox = static_cast<float>(probe.mX) / pw;
        oy = static_cast<float>(probe.mY) / ph;
        ow = static_cast<float>(probe.mWidth) / pw;
        oh = static_cast<float>(probe.mHeight) / ph;
    }
    const Rect bounded = draw::ClipToImage(clip, *this);
    uint32_t* bits = GetBits();
    const int32_t format = draw::DestinationFormat(*this);
    for (int32_t t = 0; vertices && t < triCount; ++t) {
        PolygonVertex v[3];
        bool coloured = false;
        for (int i = 0; i < 3; ++i) {
            const TriVertex& in = vertices[t * 3 + i];
            v[i] = {in.x + tx, in.y + ty, ox + in.u * ow, oy + in.v * oh, in.color};
            coloured = coloured || in.color != 0;
        }
        RasterPolygon(v, 3, source, color, drawMode, bounded, bits, static_cast<uint32_t>(mWidth) * 4, format, smooth,
                      coloured);
    }
    if (drawMode == 0) MarkBitsChanged();
}

}  // namespace Brio
