// The point-sampled textured fillers (T, TC, TV, TVC and their blended forms) of every format.
#include "framework/raster/filler_families.h"
#include "framework/raster/textured_fillers.h"

namespace Brio::raster {

void InstallPointFillers(TriangleFiller* table) { InstallTexturedAllFormats<false>(table); }

}  // namespace Brio::raster
