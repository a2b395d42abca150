// The registered maker of the farm's controls.
#include "farm/field/farm_controls.h"

namespace sun_vale {

namespace {

FarmControlsMaker& registered_farm_controls_maker() {
    static FarmControlsMaker maker;
    return maker;
}

}  // namespace

void set_farm_controls_maker(FarmControlsMaker maker) { registered_farm_controls_maker() = std::move(maker); }

const FarmControlsMaker& farm_controls_maker() { return registered_farm_controls_maker(); }

}  // namespace sun_vale
