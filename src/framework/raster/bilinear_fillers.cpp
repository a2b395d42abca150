// The bilinear textured fillers (TF, TCF, TVF, TVCF and their blended forms) of every format.
#include "framework/raster/filler_families.h"
#include "framework/raster/textured_fillers.h"

namespace Brio::raster {

void InstallBilinearFillers(TriangleFiller* table) { InstallTexturedAllFormats<true>(table); }

}  // namespace Brio::raster
