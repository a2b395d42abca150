// The effects drawer's records and their saved form.
#include "farm/plants/vegetation_effects_drawer.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::VegetationEffectsDrawer)

namespace sun_vale {

void VegetationEffectsDrawer::update(float /*dt*/) {}

void VegetationEffectsDrawer::draw(Brio::Graphics& /*g*/, const quill::math::Point2<int>& /*point*/) {}

quill::io::OStream& VegetationEffectsDrawer::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(effects_.size()));
    for (const auto& [key, effect] : effects_) {
        out.write_std_string(key);
        out.write_int(std::int32_t{0});
        out.write_std_string(effect.name);
        out.write_std_string(effect.take_animation_name);
        out.write_std_string(effect.lose_animation_name);
        out.write_bool(effect.taken);
        out.write_bool(effect.lose_requested);
        out.write_bool(effect.lost);
    }
    return out;
}

quill::io::IStream& VegetationEffectsDrawer::load(quill::io::IStream& in) {
    effects_.clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!in.read_int(version) || !in.read_count(count, false)) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        Effect effect;
        std::int32_t effect_version = 0;
        in.read_string(key);
        in.read_int(effect_version);
        in.read_string(effect.name);
        in.read_string(effect.take_animation_name);
        in.read_string(effect.lose_animation_name);
        in.read_bool(effect.taken);
        in.read_bool(effect.lose_requested);
        in.read_bool(effect.lost);
        if (!in) return in;
        effects_[key] = effect;
    }
    return in;
}

}  // namespace sun_vale
