// A plant state's linked decoration.
#include "farm/plants/vegetation_a3d_visual_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Plays one animation as a decoration that follows a plant. The constructor binds the offset and
// priority to the settings, and each draw takes scale and anchor from the plant, so nothing
// positional is kept between frames. The animation is looked up lazily: constructor, update and
// draw each call the loader, which does nothing once a lookup has been made.
VegetationA3dVisualObject::VegetationA3dVisualObject(const std::string& a3d_path, const std::string& group,
                                                     const std::string& settings_path, Vegetation* vegetation)
    : a3d_path_(a3d_path), group_(group), holder_(settings_path, true), vegetation_(vegetation) {
    load_render();
    using quill::properties::make_value_updater;
    offset_ = holder_.get_point("offset", quill::math::Point2<int>(0, 0), make_value_updater(&offset_));
    draw_priority_ = holder_.get_int("draw_priority", 0, make_value_updater(&draw_priority_));
}

VegetationA3dVisualObject::~VegetationA3dVisualObject() = default;

void VegetationA3dVisualObject::load_render() {
    if (looked_up_) return;
    // An explicit group wins; the plant is asked only when it is empty.
    const std::string group = group_.empty() && vegetation_ ? vegetation_->resource_group() : group_;
    if (group.empty()) return;
    // Set before the lookup, so a missing animation is not searched for again each frame; the
    // empty-group return above leaves it unset and allows a retry.
    looked_up_ = true;
    if (const AnimationHandle animation = SVResourceManager::instance().get_animation(group, a3d_path_)) {
        render_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
        render_->set_animation(animation);
    }
}

std::int32_t VegetationA3dVisualObject::draw_priority() {
    return (vegetation_ ? vegetation_->draw_priority() : 0) + draw_priority_;
}

void VegetationA3dVisualObject::update(float dt) {
    cache_draw_key();
    load_render();
    if (render_) render_->update(dt);
}

void VegetationA3dVisualObject::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("VegetationA3dVisualObject::draw");
    load_render();
    if (!render_ || !render_->has_animation() || !vegetation_) return;
    render_->scale = vegetation_->zoom();
    render_->set_color(color_.mRed, color_.mGreen, color_.mBlue, color_.mAlpha);
    const Vegetation::PointF anchor = vegetation_->anchor_position();
    // Adding 0.5 and truncating rounds a non-negative anchor, and the offset follows in whole
    // pixels, not scaled by the zoom: anchor 120.6 with offset -10 gives 111.
    const auto x = static_cast<std::int32_t>(anchor.x + 0.5f) + offset_.x;
    const auto y = static_cast<std::int32_t>(anchor.y + 0.5f) + offset_.y;
    render_->set_position(static_cast<float>(x), static_cast<float>(y));
    render_with_thirst(g, *render_, *vegetation_);
}

}  // namespace sun_vale
