// The want bubble over a plant.
#include "farm/plants/vegetation_want_control.h"

#include "farm/plants/vegetation.h"

namespace sun_vale {

VegetationWantControl::VegetationWantControl(Vegetation* vegetation)
    : KestrelPropertyHolder("root/vegetations/" + vegetation->name() + "/want_control", true),
      vegetation_(vegetation) {}

void VegetationWantControl::update(float /*dt*/) {}

void VegetationWantControl::draw(Brio::Graphics& /*g*/, const quill::math::Point2<int>& /*point*/) {}

}  // namespace sun_vale
