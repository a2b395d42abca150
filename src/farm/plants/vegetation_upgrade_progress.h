// How far a plant has grown towards its next type, drawn over it.
#pragma once

#include "farm/plants/vegetation_progress_animation.h"

namespace sun_vale {

// Settings under "root/vegetations/<type>/progress_on_vegetation".
class VegetationUpgradeProgress : public VegetationProgressAnimation {
public:
    explicit VegetationUpgradeProgress(Vegetation* vegetation);
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha);
};

}  // namespace sun_vale
