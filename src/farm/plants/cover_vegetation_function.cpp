// The cover plant function.
#include "farm/plants/cover_vegetation_function.h"

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/properties/property_value_updater.h"

// Spreads a cover plant's effects over its surroundings in one pass over the farm's pests and one
// over its ridges. Both use the same centre and radius, which debug_draw shows as a circle. The
// strengths and the radius come from the settings and are updated in place through the holder.
QUILL_REGISTER_FACTORY(sun_vale::CoverVegetationFunction)

namespace sun_vale {

CoverVegetationFunction::CoverVegetationFunction() : SettingsVegetationFunction("functions/cover") {}

CoverVegetationFunction::CoverVegetationFunction(Vegetation* vegetation)
    : SettingsVegetationFunction(vegetation, "functions/cover") {
    // Called here and not left to the base constructor, where a virtual call would not reach this
    // class's override.
    read_settings();
}

CoverVegetationFunction::~CoverVegetationFunction() = default;

void CoverVegetationFunction::read_settings() {
    quill::kestrel::KestrelPropertyHolder* holder = open_settings();
    if (!holder) return;
    using quill::properties::make_value_updater;
    slow_k_ = holder->get_float("slow_k", 0.0f, make_value_updater(&slow_k_));
    without_water_k_ = holder->get_float("without_water_k", 0.0f, make_value_updater(&without_water_k_));
    radius_ = holder->get_int("radius", 0, make_value_updater(&radius_));
}

void CoverVegetationFunction::apply_effects(Farm& /*pass*/) {
    Vegetation* plant = vegetation();
    quill::math::Point2<int> at;
    // The farm is taken from the plant's ridge, not from the argument. plant_field_point is tested
    // first, and its success is taken to mean that the ridge exists.
    if (!plant || !plant_field_point(*plant, at) || !plant->ridge()->farm()) return;
    Farm& farm = *plant->ridge()->farm();
    for (const auto& pest : farm.bugs()) {
        // Added, not assigned, so covers combine: two in reach with a slow_k of 0.25 each add 0.5.
        // Nothing here resets the sum.
        if (pest && within_reach(pest_field_point(*pest), at, radius_)) *pest->slow_factor() += slow_k_;
    }
    for (const auto& ridge : farm.ridges()) {
        const auto& other = ridge->vegetation();
        if (other && within_reach(ridge->center_position(), at, radius_))
            other->effects()->without_water += without_water_k_;
    }
}

void CoverVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (vegetation() && plant_field_point(*vegetation(), at))
        draw_reach_circle(g, Brio::Color(0, 0, 0, 255), at, radius_);
}

}  // namespace sun_vale
