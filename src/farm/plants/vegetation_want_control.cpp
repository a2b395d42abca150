// The want bubble.
#include "farm/plants/vegetation_want_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/vegetation_progress_animation.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Draws a bubble with the wanted thing in it, both scaled by one factor so that the bubble gets
// the set height. The bubble, offset and height come from settings bound in the constructor, whose
// updaters change them later; the wanted animation comes from set_wanted_animation. Update
// advances both renders, and draw shows neither until both are there.
VegetationWantControl::VegetationWantControl(Vegetation* vegetation)
    : KestrelPropertyHolder(vegetation_node_path(*vegetation, "want_control"), true), vegetation_(vegetation) {
    using quill::properties::make_value_updater;
    get_string("anim_bg_name", "think",
               quill::properties::make_property_value_updater<const std::string&>(
                   [this](const std::string& anim_name) { set_background_name(anim_name); }));
    offset_ = get_vector("offset", Vector(0, 0), make_value_updater(&offset_));
    register_drawer_height_selecter(name());
    height_ = get_float("height", 100.0f, make_value_updater(&height_));
}

VegetationWantControl::~VegetationWantControl() = default;

void VegetationWantControl::set_background_name(const std::string& anim_name) {
    // Dropped before the lookup, so a name without an animation leaves no bubble and draw does
    // nothing, rather than showing the old one.
    background_.reset();
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", "data/think_a3d/" + anim_name + ".a3d");
    if (!animation) return;
    background_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    background_->set_animation(animation);
}

void VegetationWantControl::set_wanted_animation(const AnimationPtr& animation) {
    if (!animation) {
        wanted_.reset();
        return;
    }
    // Making a new render would start the animation over when the same want is set again.
    if (wanted_ && wanted_->animation() == animation) return;
    wanted_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    wanted_->set_animation(animation);
}

void VegetationWantControl::update(float seconds) {
    if (background_) background_->update(seconds);
    if (wanted_) wanted_->update(seconds);
}

void VegetationWantControl::draw(Brio::Graphics& g, const quill::math::Point2<int>& point) {
    quill::ProfileScope scope("VegetationWantControl::draw");
    if (!background_ || !wanted_ || !background_->has_animation()) return;
    quill::kestrel::a3d::Animation& bubble = *background_->animation();
    const quill::kestrel::a3d::FrameBox box = bubble.dimensions(50.0f);
    const float own_height = box.bottom - box.top;
    // A height of 100 and a box 250 high give 0.4; a box without height gives 1 instead of a
    // division by zero.
    const float s = own_height > 0.0f ? height_ / own_height : 1.0f;
    const float x = static_cast<float>(point.x + offset_.x);
    const float y = static_cast<float>(point.y + offset_.y);
    background_->scale = s;
    background_->set_position(x, y);
    background_->render(g);
    // The wanted thing hangs at the bubble's first named track; a bubble without one keeps it
    // at its own origin.
    quill::math::Point2<float> hang(0.0f, 0.0f);
    // Taken at the bubble's current time, so the wanted thing follows the track as it moves. The
    // position is in unscaled units: 10 across at scale 0.4 adds 4 to x.
    if (!bubble.tracks().empty()) hang = bubble.object_position(bubble.tracks().begin()->first, background_->time());
    wanted_->scale = s;
    wanted_->set_position(x + hang.x * s, y + hang.y * s);
    wanted_->render(g);
}

}  // namespace sun_vale
