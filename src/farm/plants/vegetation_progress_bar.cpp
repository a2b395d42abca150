// The script's progress bar over a plant.
#include "farm/plants/vegetation_progress_bar.h"

#include "farm/plants/vegetation.h"

namespace sun_vale {

VegetationProgressBar::VegetationProgressBar(Vegetation* vegetation)
    : KestrelPropertyHolder("root/vegetations/" + vegetation->name() + "/custom_progress", true),
      vegetation_(vegetation) {}

void VegetationProgressBar::draw(Brio::Graphics& /*g*/, const quill::math::Point2<int>& /*point*/, float /*alpha*/) {}

}  // namespace sun_vale
