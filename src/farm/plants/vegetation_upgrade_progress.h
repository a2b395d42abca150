// The upgrade progress drawn over a plant: an animation played to the share of the upgrade time
// gone. Settings under "root/vegetations/<type>/progress_on_vegetation". The least the plant uses
// so far: made for the plant, told its progress, drawn at a point.
#pragma once

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

class Vegetation;

class VegetationUpgradeProgress : public quill::kestrel::KestrelPropertyHolder {
public:
    explicit VegetationUpgradeProgress(Vegetation* vegetation);

    // 0 to 1.
    void set_progress(float progress) { progress_ = progress; }
    float progress() const { return progress_; }
    // The animation at the point with the alpha (0 to 1).
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha);

private:
    float progress_ = 0.0f;
    Vegetation* vegetation_;
};

}  // namespace sun_vale
