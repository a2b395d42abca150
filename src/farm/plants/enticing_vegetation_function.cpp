// The enticing plant function.
#include "farm/plants/enticing_vegetation_function.h"

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/properties/property_value_updater.h"

// Steers pests by giving them a target on the plant's ridge. update walks the farm's pests and
// compares the plant's value with the priority a pest already has, so several luring plants settle
// their claims through the pest and need not know of each other. on_change_dead undoes the luring,
// finding its pests by the ridge they were sent to. Radius, value and offset come from
// read_settings and follow later edits.
QUILL_REGISTER_FACTORY(sun_vale::EnticingVegetationFunction)

namespace sun_vale {

EnticingVegetationFunction::EnticingVegetationFunction() : SettingsVegetationFunction("enticing") {}

EnticingVegetationFunction::EnticingVegetationFunction(Vegetation* vegetation)
    : SettingsVegetationFunction(vegetation, "enticing") {
    // Called here because a virtual call from the base constructor would not reach this class's
    // override.
    read_settings();
}

EnticingVegetationFunction::~EnticingVegetationFunction() = default;

void EnticingVegetationFunction::read_settings() {
    quill::kestrel::KestrelPropertyHolder* holder = open_settings();
    if (!holder) return;
    using quill::properties::make_value_updater;
    enticing_radius_ = holder->get_int("enticing_radius", 0, make_value_updater(&enticing_radius_));
    enticing_value_ = holder->get_int("enticing_value", 0, make_value_updater(&enticing_value_));
    enticing_offset_ = holder->get_vector("enticing_offset", Vector(0, 0), make_value_updater(&enticing_offset_));
}

void EnticingVegetationFunction::update(float /*dt*/) {
    Vegetation* plant = vegetation();
    quill::math::Point2<int> at;
    if (!plant || !plant_field_point(*plant, at) || !plant->ridge()->farm()) return;
    const quill::math::Point2<int> target(at.x + enticing_offset_.x, at.y + enticing_offset_.y);
    for (const auto& pest : plant->ridge()->farm()->bugs()) {
        // Reach is measured from the plant, not from the target: with the plant at (100, 50) and
        // an offset of (10, -5), pests near (100, 50) are sent to (110, 45). The comparison is
        // strict, so equal lures don't take pests from each other.
        if (pest && within_reach(pest_field_point(*pest), at, enticing_radius_) &&
            pest->target_priority() < enticing_value_)
            pest->set_target(plant->ridge(), target, enticing_value_);
    }
}

void EnticingVegetationFunction::on_change_dead() {
    Vegetation* plant = vegetation();
    if (!plant || !plant->is_dead() || !plant->ridge() || !plant->ridge()->farm()) return;
    for (const auto& pest : plant->ridge()->farm()->bugs()) {
        Ridge* lure = pest ? pest->target_object() : nullptr;
        // The plant is found through its ridge, so it must still stand there when this runs;
        // otherwise its pests keep their target.
        if (lure && lure->vegetation().get() == plant) pest->clear_target();
    }
}

void EnticingVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (!vegetation() || !plant_field_point(*vegetation(), at)) return;
    const Brio::Color black(0, 0, 0, 255);
    draw_reach_circle(g, black, at, enticing_radius_);
    draw_reach_circle(g, black, quill::math::Point2<int>(at.x + enticing_offset_.x, at.y + enticing_offset_.y), 3);
}

}  // namespace sun_vale
