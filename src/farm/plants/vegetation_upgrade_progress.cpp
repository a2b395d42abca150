// The upgrade progress over a plant.
#include "farm/plants/vegetation_upgrade_progress.h"

#include "quill/profile/profiler.h"

namespace sun_vale {

// Binds the shared progress animation to the settings key progress_on_vegetation and passes
// drawing straight on to the base's draw_progress inside a profiler scope.
VegetationUpgradeProgress::VegetationUpgradeProgress(Vegetation* vegetation)
    : VegetationProgressAnimation(vegetation, "progress_on_vegetation") {}

void VegetationUpgradeProgress::draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha) {
    quill::ProfileScope scope("VegetationUpgradeProgress::draw");
    draw_progress(g, point, alpha);
}

}  // namespace sun_vale
