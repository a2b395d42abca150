// The by-name state renderable: its settings, when it may be left, and its record.
#include "farm/plants/by_name_vegetation_state_renderable.h"

#include "farm/plants/vegetation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Shows a plant state through one animation that the plant looks up by name, so this object keeps
// the name and no render of its own. Settings arrive through a holder whose updaters write
// straight into the fields. Binding them needs both the plant and the animation name, which is why
// the second constructor and load do it last. can_leave builds on is_finished and resets the
// playback when it agrees.
QUILL_REGISTER_FACTORY(sun_vale::ByNameVegetationStateRenderable)

namespace sun_vale {

ByNameVegetationStateRenderable::ByNameVegetationStateRenderable() = default;

ByNameVegetationStateRenderable::ByNameVegetationStateRenderable(Vegetation* vegetation,
                                                                 const std::string& animation_name, bool interruptible)
    : VegetationStateRenderable(vegetation), animation_name_(animation_name), interruptible_(interruptible) {
    bind_settings();
}

ByNameVegetationStateRenderable::~ByNameVegetationStateRenderable() = default;

void ByNameVegetationStateRenderable::bind_settings() {
    if (!vegetation()) return;
    using quill::properties::make_value_updater;
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/renderables/" + animation_name_, true);
    offset_ = settings_holder_->get_point("offset", Offset(0, 0), make_value_updater(&offset_));
    draw_priority_ = settings_holder_->get_int("draw_priority", 0, make_value_updater(&draw_priority_));
    loop_ = settings_holder_->get_bool("loop", false, make_value_updater(&loop_));
}

const VegetationStateRenderable::Render& ByNameVegetationStateRenderable::animation(const std::string& group) {
    // Static because the method returns a reference, which must outlive the call.
    static const Render none;
    if (!vegetation()) return none;
    return vegetation()->animation(group, animation_name_);
}

bool ByNameVegetationStateRenderable::is_finished() {
    if (loop_) return false;
    const Render& render = animation(std::string());
    if (!render || !render->has_animation()) return true;
    // The end itself still counts as playing: with a play time of 2.0, a time of 2.0 gives false
    // and 2.1 gives true.
    return render->time() > render->play_time();
}

bool ByNameVegetationStateRenderable::can_leave() {
    // One of the three is enough to leave. A looping animation is not finished at any time, so it
    // needs the brake or the interruptible flag.
    if (!is_finished() && !force_brake() && !interruptible_) return false;
    // A granted leave changes state: after the rewind, a second call on an uninterruptible
    // one-shot finds it unfinished and refuses.
    if (const Render& render = animation(std::string())) render->set_time(0.0f);
    set_force_brake(false);
    return true;
}

std::set<std::string> ByNameVegetationStateRenderable::resources() {
    std::set<std::string> paths;
    if (vegetation()) paths.insert(vegetation()->a3d_path(animation_name_));
    return paths;
}

void ByNameVegetationStateRenderable::preload(const std::string& group) { animation(group); }

quill::io::OStream& ByNameVegetationStateRenderable::save(quill::io::OStream& out) const {
    VegetationStateRenderable::save(out);
    out.write_int(std::int32_t{0});
    out.write_std_string(animation_name_);
    out.write_bool(interruptible_);
    return out;
}

quill::io::IStream& ByNameVegetationStateRenderable::load(quill::io::IStream& in) {
    VegetationStateRenderable::load(in);
    std::int32_t version = 0;
    // A failed read stops the chain, and the settings are not bound to a half-read name.
    if (!in.read_int(version) || !in.read_string(animation_name_) || !in.read_bool(interruptible_)) return in;
    bind_settings();
    return in;
}

}  // namespace sun_vale
