// The shield plant function.
#include "farm/plants/shield_vegetation_function.h"

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/properties/property_value_updater.h"

// Raises the defence of the plants around this one by an amount and radius read from its settings
// node. The values are read on construction with a plant or on load, and apply_effects uses them
// in each pass; debug_draw circles the same point with the same radius.
QUILL_REGISTER_FACTORY(sun_vale::ShieldVegetationFunction)

namespace sun_vale {

ShieldVegetationFunction::ShieldVegetationFunction() : SettingsVegetationFunction("functions/shield") {}

ShieldVegetationFunction::ShieldVegetationFunction(Vegetation* vegetation)
    : SettingsVegetationFunction(vegetation, "functions/shield") {
    // The virtual call is made here, not in the base constructor, where this override would not
    // yet be in force.
    read_settings();
}

ShieldVegetationFunction::~ShieldVegetationFunction() = default;

void ShieldVegetationFunction::read_settings() {
    quill::kestrel::KestrelPropertyHolder* holder = open_settings();
    if (!holder) return;
    using quill::properties::make_value_updater;
    m_defence_k_ = holder->get_float("m_defence_k", 0.0f, make_value_updater(&m_defence_k_));
    radius_ = holder->get_int("radius", 0, make_value_updater(&radius_));
}

void ShieldVegetationFunction::apply_effects(Farm& /*pass*/) {
    Vegetation* plant = vegetation();
    quill::math::Point2<int> at;
    // The order matters: the ridge is followed only after the plant is known and plant_field_point
    // has succeeded.
    if (!plant || !plant_field_point(*plant, at) || !plant->ridge()->farm()) return;
    for (const auto& ridge : plant->ridge()->farm()->ridges()) {
        const auto& other = ridge->vegetation();
        // The bonus is added, so two shields of 0.25 in reach give 0.5. Without
        // Vegetation::reset_effects between passes the sum would keep growing.
        if (other && within_reach(ridge->center_position(), at, radius_)) other->effects()->defence += m_defence_k_;
    }
}

void ShieldVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (vegetation() && plant_field_point(*vegetation(), at))
        draw_reach_circle(g, Brio::Color(0, 255, 0, 255), at, radius_);
}

}  // namespace sun_vale
