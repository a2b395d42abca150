// The filler table and its one-time initialisation.
#include "framework/raster/triangle_fillers.h"

#include "framework/raster/filler_families.h"

#include <mutex>

namespace Brio {

// Fillers are looked up here by format group plus flag sum, and one guarded pass writes the slots,
// so it must run before any lookup.
TriangleFiller gTriangleFillers[128] = {};

void EmptyTriangleFiller(const RasterVertex*, void*, uint32_t, const RasterTexture*, const RasterColor*) {}

void InitTriangleFillers() {
    static std::once_flag once;
    // Concurrent callers wait here until the running pass ends.
    std::call_once(once, [] {
        for (int group : {RASTER_GROUP_8888, RASTER_GROUP_888, RASTER_GROUP_565, RASTER_GROUP_555}) {
            // Neither 4 nor 16 is set in these indices: 565 slot 75 is 64 + 8 + 2 + 1.
            for (int index : {0, 1, 2, 3, 8, 9, 10, 11}) gTriangleFillers[group + index] = &EmptyTriangleFiller;
        }
        raster::InstallGouraudFillers(gTriangleFillers);
        raster::InstallPointFillers(gTriangleFillers);
        raster::InstallBilinearFillers(gTriangleFillers);
    });
}

}  // namespace Brio
