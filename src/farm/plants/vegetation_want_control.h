// The bubble over a plant that shows what it wants. Settings under
// "root/vegetations/<type>/want_control". The least the plant uses so far: updated and drawn at
// a point.
#pragma once

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

class Vegetation;

class VegetationWantControl : public quill::kestrel::KestrelPropertyHolder {
public:
    explicit VegetationWantControl(Vegetation* vegetation);

    void update(float dt);
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point);

private:
    Vegetation* vegetation_;
};

}  // namespace sun_vale
