// The shield plant function.
#include "farm/plants/shield_vegetation_function.h"

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

QUILL_REGISTER_FACTORY(sun_vale::ShieldVegetationFunction)

namespace sun_vale {

ShieldVegetationFunction::ShieldVegetationFunction() = default;

ShieldVegetationFunction::ShieldVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {
    read_settings();
}

ShieldVegetationFunction::~ShieldVegetationFunction() = default;

void ShieldVegetationFunction::read_settings() {
    if (!vegetation()) return;
    using quill::properties::make_value_updater;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/functions/shield", true);
    m_defence_k_ = holder_->get_float("m_defence_k", 0.0f, make_value_updater(&m_defence_k_));
    radius_ = holder_->get_int("radius", 0, make_value_updater(&radius_));
}

void ShieldVegetationFunction::apply_effects(Farm& /*pass*/) {
    Vegetation* plant = vegetation();
    quill::math::Point2<int> at;
    if (!plant || !plant_field_point(*plant, at) || !plant->ridge()->farm()) return;
    for (const auto& ridge : plant->ridge()->farm()->ridges()) {
        const auto& other = ridge->vegetation();
        if (other && within_reach(ridge->center_position(), at, radius_)) other->effects()->defence += m_defence_k_;
    }
}

void ShieldVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (vegetation() && plant_field_point(*vegetation(), at))
        draw_reach_circle(g, Brio::Color(0, 255, 0, 255), at, radius_);
}

quill::io::OStream& ShieldVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& ShieldVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    if (in.read_int(version)) read_settings();
    return in;
}

}  // namespace sun_vale
