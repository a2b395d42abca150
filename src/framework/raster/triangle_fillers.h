// The 128-slot table of triangle fillers, indexed by format group plus drawing flags.
#pragma once

#include "framework/raster/raster_types.h"

namespace Brio {

// Null until InitTriangleFillers has run; read-only afterwards.
extern TriangleFiller gTriangleFillers[128];

// Fills gTriangleFillers. Safe to call more than once and from several threads.
void InitTriangleFillers();

// The filler that draws nothing (untextured triangles without vertex colours).
void EmptyTriangleFiller(const RasterVertex* vertices, void* bits, uint32_t pitch, const RasterTexture* texture,
                         const RasterColor* colour);

}  // namespace Brio
