// The script's progress bar over a plant: an animation played to the progress the script set,
// with a visibility. Settings under "root/vegetations/<type>/custom_progress". The least the
// plant uses so far: made for the plant, told its progress and visibility, drawn at a point.
#pragma once

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

class Vegetation;

class VegetationProgressBar : public quill::kestrel::KestrelPropertyHolder {
public:
    explicit VegetationProgressBar(Vegetation* vegetation);

    void set_progress(float progress) { progress_ = progress; }
    float progress() const { return progress_; }
    // 0 to 1, multiplied into the alpha of the drawing.
    void set_visibility(float visibility) { visibility_ = visibility; }
    float visibility() const { return visibility_; }
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha);

private:
    float visibility_ = 1.0f;
    float progress_ = 0.0f;
    Vegetation* vegetation_;
};

}  // namespace sun_vale
