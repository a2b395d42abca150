// The upgrade progress over a plant.
#include "farm/plants/vegetation_upgrade_progress.h"

#include "farm/plants/vegetation.h"

namespace sun_vale {

VegetationUpgradeProgress::VegetationUpgradeProgress(Vegetation* vegetation)
    : KestrelPropertyHolder("root/vegetations/" + vegetation->name() + "/progress_on_vegetation", true),
      vegetation_(vegetation) {}

void VegetationUpgradeProgress::draw(Brio::Graphics& /*g*/, const quill::math::Point2<int>& /*point*/,
                                     float /*alpha*/) {}

}  // namespace sun_vale
