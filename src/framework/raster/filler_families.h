// Installers that put each filler family into its slots of the filler table.
#pragma once

#include "framework/raster/raster_types.h"

namespace Brio::raster {

// Each writes its family's fillers into the 128-slot table, in every format group.
void InstallGouraudFillers(TriangleFiller* table);
void InstallPointFillers(TriangleFiller* table);
void InstallBilinearFillers(TriangleFiller* table);

}  // namespace Brio::raster
