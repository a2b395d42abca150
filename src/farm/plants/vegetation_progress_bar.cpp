// The script progress bar over a plant.
#include "farm/plants/vegetation_progress_bar.h"

#include "quill/profile/profiler.h"

namespace sun_vale {

VegetationProgressBar::VegetationProgressBar(Vegetation* vegetation)
    : VegetationProgressAnimation(vegetation, "custom_progress") {}

void VegetationProgressBar::draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha) {
    quill::ProfileScope scope("VegetationProgressBar::draw");
    // Vegetation::update() sets the visibility to 1 or 0, so a hidden bar still passes through
    // here and is drawn with alpha 0.
    draw_progress(g, point, visibility_ * alpha);
}

}  // namespace sun_vale
