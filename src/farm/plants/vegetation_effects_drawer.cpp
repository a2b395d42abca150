// The effects drawer: its phases, drawing and record.
#include "farm/plants/vegetation_effects_drawer.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <typeinfo>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/vegetation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps one record per effect name and moves it through a take and a lose phase, with at most one
// record on show. update reads the plant's levels, set_effect turns them into records and flags,
// and step advances the current phase, erases finished records and picks the next. draw chooses
// its render from the same flags. current_ points into effects_, so a record must not be erased
// while it is current.
QUILL_REGISTER_FACTORY(sun_vale::VegetationEffectsDrawer)

namespace sun_vale {

VegetationEffectsDrawer::~VegetationEffectsDrawer() = default;

void VegetationEffectsDrawer::update(float seconds) {
    if (vegetation_) {
        // The pointer from effects() is dereferenced unchecked: a plant attached here must have
        // its levels. Without a plant the existing records are still stepped.
        const Vegetation::EnvironmentEffect& levels = *vegetation_->effects();
        set_effect("defence", levels.defence);
        set_effect("without_water", levels.without_water);
        set_effect("hydro_veg_near", levels.hydro_veg_near);
    }
    step(seconds);
}

void VegetationEffectsDrawer::set_effect(const std::string& name, float level) {
    const auto found = effects_.find(name);
    if (level > 0.0f) {
        if (found == effects_.end()) add_effect(name);
    } else if (level <= 0.0f && found != effects_.end()) {
        // Marking it taken cuts a running or waiting take phase short, so step goes straight to
        // the lose phase. A level that turns positive again does not cancel this: the record first
        // plays out and is erased, then a new one starts.
        found->second.taken = true;
        found->second.lose_requested = true;
    }
}

VegetationEffectsDrawer::Render VegetationEffectsDrawer::load_render(const std::string& animation_name) {
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", "data/effects/vegetation/" + animation_name + ".a3d");
    if (!animation) return Render();
    Render render = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

void VegetationEffectsDrawer::add_effect(const std::string& name) {
    // An existing record is reset in place. Its address stays the same, so current_ remains valid
    // if it points here.
    Effect& effect = effects_[name];
    effect = Effect();
    effect.name = name;
    effect.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/vegetation/effects/" + name,
                                                                            quill::kestrel::kLangPropertyManagerId);
    // Without a configured name the default is built from the effect's: "defence" gives
    // "defence_take" and "defence_lose".
    effect.take_animation_name = effect.holder->get_string("on_effect_take_anim_name", name + "_take");
    effect.lose_animation_name = effect.holder->get_string("on_effect_lose_anim_name", name + "_lose");
    effect.take_render = load_render(effect.take_animation_name);
    effect.lose_render = load_render(effect.lose_animation_name);
}

bool VegetationEffectsDrawer::play_phase(const Render& render, float seconds) {
    // A phase without its animation ends at once: left running it would keep its record
    // current, and every later effect waiting, until the day ends.
    if (!render || !render->has_animation()) return true;
    // The end is tested before advancing, so the call that brings the render to its end still
    // returns false and the phase closes at the next step.
    if (render->play_time() <= render->time()) return true;
    render->update(seconds);
    return false;
}

void VegetationEffectsDrawer::step(float seconds) {
    if (current_) {
        Effect& effect = *current_;
        if (!effect.taken) {
            if (play_phase(effect.take_render, seconds)) {
                effect.taken = true;
                current_ = nullptr;
            }
        } else if (effect.lose_requested && !effect.lost) {
            if (play_phase(effect.lose_render, seconds)) {
                effect.lost = true;
                current_ = nullptr;
            }
        }
    }
    // Nothing is erased while a phase runs. When one has just ended, the same call goes on to
    // clean up and choose.
    if (current_) return;
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& effect = it->second;
        if (effect.lose_requested && effect.lost) {
            it = effects_.erase(it);
            continue;
        }
        // A record that is taken and still on is not chosen but stays in the map, which keeps
        // set_effect from starting it again. The chosen one begins to play at the next step.
        if (!current_ && (!effect.taken || (effect.lose_requested && !effect.lost))) current_ = &effect;
        ++it;
    }
}

void VegetationEffectsDrawer::draw(Brio::Graphics& g, const quill::math::Point2<int>& point) {
    if (!current_) return;
    const Effect& effect = *current_;
    const Render* render = nullptr;
    // Follows the flags as step does, so the render shown is the one being advanced.
    if (!effect.lose_requested) {
        if (!effect.taken) render = &effect.take_render;
    } else if (!effect.lost) {
        render = &effect.lose_render;
    }
    if (!render || !*render) return;
    (*render)->set_position(static_cast<float>(point.x), static_cast<float>(point.y));
    (*render)->render(g);
}

void VegetationEffectsDrawer::clear() {
    // Reset before the map is emptied, as it points at one of the records.
    current_ = nullptr;
    effects_.clear();
}

quill::io::OStream& VegetationEffectsDrawer::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(effects_.size()));
    // Renders, their play times and the choice of current_ are not written; a loaded phase that
    // was under way starts again.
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
    const quill::io::Object* plant = vegetation_;
    // A type name is passed even for a null plant, when there is no object to take it from.
    out.write_object(plant, plant ? quill::dynamic_type_name(typeid(*plant)) : quill::type_name<Vegetation>());
    return out;
}

quill::io::IStream& VegetationEffectsDrawer::load(quill::io::IStream& in) {
    clear();
    std::int32_t version = 0;
    in.read_int(version);
    std::int32_t count = 0;
    in.read_count(count, false);
    // The stream is tested in each round, so a large count in a damaged record cannot keep the
    // loop going after a failed read.
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string key;
        std::int32_t record_version = 0;
        Effect effect;
        in.read_string(key);
        in.read_int(record_version);
        in.read_string(effect.name);
        in.read_string(effect.take_animation_name);
        in.read_string(effect.lose_animation_name);
        in.read_bool(effect.taken);
        in.read_bool(effect.lose_requested);
        in.read_bool(effect.lost);
        // A record read only in part is dropped before it reaches the map.
        if (!in) break;
        effect.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            "root/vegetation/effects/" + effect.name, quill::kestrel::kLangPropertyManagerId);
        effect.take_render = load_render(effect.take_animation_name);
        effect.lose_render = load_render(effect.lose_animation_name);
        effects_[key] = std::move(effect);
    }
    if (!in) return in;
    // The drawer is written inside its plant's record: the plant's is a reference back to it. A
    // drawer its plant holds already knows it and keeps it.
    quill::io::Object* plant = in.read_back_reference();
    // The cast gives null if the reference is to something other than a plant.
    if (in && !vegetation_) vegetation_ = dynamic_cast<Vegetation*>(plant);
    return in;
}

}  // namespace sun_vale
