// The polygon entry for memory-image textures and the graphics core's colour and rectangle.
#include "framework/graphics/raster_polygon_image.h"

#include "framework/graphics/color.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/rect.h"
#include "framework/raster/raster_polygon.h"
#include "framework/raster/triangle_fillers.h"

namespace Brio {

void RasterPolygon(const PolygonVertex* vertices, int32_t count, MemoryImage* texture, const Color& colour,
                   int32_t drawMode, const Rect& clip, void* bits, uint32_t pitch, int32_t format, bool filtered,
                   bool vertexColours) {
    if (drawMode != 0) return;
    // The main routine fills the table at start-up; this makes sure of it for any other caller.
    InitTriangleFillers();
    RasterSourceImage source{};
    if (texture) {
        texture->UpdateAlphaFlags();
        source.hasTransparent = texture->mHasTrans;
        source.hasTranslucent = texture->mHasAlpha;
        if (count < 3) return;
        source.texels = texture->GetBits();
        source.width = texture->GetWidth();
        source.height = texture->GetHeight();
    }
    const RasterColor block{colour.mAlpha, colour.mRed, colour.mGreen, colour.mBlue};
    RasterPolygonToBits(vertices, count, texture ? &source : nullptr, block, drawMode, clip.mX, clip.mY, clip.mWidth,
                        clip.mHeight, bits, pitch, format, filtered, vertexColours);
}

}  // namespace Brio
