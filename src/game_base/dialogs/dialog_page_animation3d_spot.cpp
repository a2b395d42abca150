// The 3D animation spot: bindings, loading, drawing with opacity and the pixel hit test.
#include "game_base/dialogs/dialog_page_animation3d_spot.h"

#include <algorithm>

#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/math/round.h"

namespace quill::kestrel_game::gui {

// Plays one 3D animation as a dialog spot. The property bindings fill the fields, and a new
// animation name only drops the render; the next draw or hit test calls load, which fetches the
// animation from the resources and gives it a fresh render. Updates advance that render, drawing
// places and fades it, and the hit test reads the frame at the render's current time, so the
// clickable shape follows the playback.
DialogPageAnimation3dSpot::DialogPageAnimation3dSpot(const boost::shared_ptr<DialogResources>& resources,
                                                     kestrel::Control* owner, const std::string& path,
                                                     const std::string& manager_id, bool editable)
    : resources_(resources), editable_(editable) {
    using namespace spot_binding;
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&box_, owner, path, false, manager_id);
    kestrel::KestrelPropertyHolder& spot = *spot_holder_;
    bind_bool(spot, "unload_resource_on_die", false, [this](bool unload) { unload_resource_on_die_ = unload; });
    bind_page_keys(spot, die_on_page_, &common_resource_, false);
    bind_text(spot, "animation", "", [this](std::string name) { set_animation_name(name); });
    bind_point(spot, "position", Point(0, 0), [this](Point point) { set_position(point); });
}

DialogPageAnimation3dSpot::~DialogPageAnimation3dSpot() = default;

void DialogPageAnimation3dSpot::set_animation_name(const std::string& name) {
    animation_name_ = name;
    render_.reset();
}

// Leaves render_ null when there are no resources or the name gives no animation, so callers test
// render_ again afterwards.
void DialogPageAnimation3dSpot::load() {
    render_.reset();
    if (!resources_) return;
    const boost::shared_ptr<kestrel::a3d::Animation> animation =
        resources_->get_animation(animation_name_, common_resource_);
    if (!animation) return;
    render_ = std::make_shared<kestrel::a3d::AnimationRender>();
    render_->set_animation(animation);
}

void DialogPageAnimation3dSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    if (render_) render_->update(seconds);
}

void DialogPageAnimation3dSpot::on_draw(Brio::Graphics& g) {
    if (!render_) {
        load();
        // The frame is measured at time 0 and only right after a load, so the designer's box does
        // not follow later frames. Edges at -10 and 54 give a width of 64.
        if (render_ && editable_) {
            const kestrel::a3d::FrameBox frame = render_->animation()->dimensions(0.0f);
            spot_holder_->set_dimensions(math::Dimensions2<int>{math::round_to_int(frame.right - frame.left),
                                                                math::round_to_int(frame.bottom - frame.top)});
        }
    }
    const float opacity = alpha();
    // Written as a negated comparison so that a NaN opacity also draws nothing.
    if (!render_ || !(opacity > 0.0f)) return;
    render_->set_position(static_cast<float>(position().x), static_cast<float>(position().y));
    // Opacity above 1 is capped, and the added 0.5 rounds to the nearest step: 0.5 gives 127.5 +
    // 0.5 = 128.
    render_->set_color(255, 255, 255, static_cast<int>(std::min(opacity, 1.0f) * 255.0f + 0.5f));
    render_->render(g);
}

void DialogPageAnimation3dSpot::on_page_end() {
    if (unload_resource_on_die_ && resources_) resources_->release_resource(animation_name_, common_resource_);
}

bool DialogPageAnimation3dSpot::contains(const Point& point) {
    if (!render_) load();
    if (!render_) return false;
    const math::Point2<float> inside(static_cast<float>(point.x - position().x),
                                     static_cast<float>(point.y - position().y));
    // Only the top eight bits of the pixel decide the hit; the spot's own opacity is not consulted
    // here.
    return (render_->animation()->get_pixel(inside, render_->time(), true, 1.0f) >> 24) != 0;
}

}  // namespace quill::kestrel_game::gui
