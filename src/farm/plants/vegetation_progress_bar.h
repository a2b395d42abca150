// The progress bar that scripts fill and show over a plant.
#pragma once

#include "farm/plants/vegetation_progress_animation.h"

namespace sun_vale {

// Settings under "root/vegetations/<type>/custom_progress"; the visibility multiplies the
// alpha it is drawn with.
class VegetationProgressBar : public VegetationProgressAnimation {
public:
    explicit VegetationProgressBar(Vegetation* vegetation);

    void set_visibility(float visibility) { visibility_ = visibility; }
    float visibility() const { return visibility_; }
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha);

private:
    float visibility_ = 1.0f;
};

}  // namespace sun_vale
