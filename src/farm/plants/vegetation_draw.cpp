// The plant's looks: its animations, where and how large it is drawn, its states, the drawing
// with the cross-fade after an upgrade, the pour hit test, the shop's frame and preloading.
#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_a3d_visual_object.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_progress_bar.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "farm/plants/vegetation_upgrade_progress.h"
#include "farm/plants/vegetation_want_control.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Turns a plant's current state into what is drawn and hit on its ridge. The state name selects a
// renderable, the renderable gives an animation, and height_ against that animation's measured
// height gives the zoom that scales the offset from the ridge centre. Drawing, the pour test and
// the shop step all go through the same cached renderable. After an upgrade previous_look_ holds
// the old plant, and upgrade_fade_ sets how far the two are blended until the old one is released.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_vegetation("vegetation/@debug_draw_vegetation", false);
const quill::kestrel::ConfigValueReadOnly<bool> export_vegetation_zoom("vegetation/@export_vegetation_zoom", false);
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_pour_mask("vegetation/@debug_draw_pour_mask", false);
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_prior("debug/@debug_draw_prior", false);

// The channel "Vegetation" writes "vegetation.log", emptied when it first opens.
quill::LogChannel& vegetation_log() {
    // The three objects are allocated once and never deleted, so the channel can still be used
    // while other statics are being destroyed.
    static quill::LogFileBuf* buffer = new quill::LogFileBuf();
    static quill::LogStream* stream = new quill::LogStream(buffer, "vegetation.log", quill::kModeTrunc);
    static quill::LogChannel* channel = new quill::LogChannel(stream, "Vegetation", quill::kLogInfo, 4);
    return *channel;
}

// Adds a half and cuts toward zero: 2.5 becomes 3, and -2.7 becomes -2.
std::int32_t vegetation_draw_round(float value) { return static_cast<std::int32_t>(std::trunc(value + 0.5f)); }

// linked_objects returns a reference, so a state without a renderable needs an empty list that
// outlives the call.
const Vegetation::LinkedObjects& no_linked_vegetation_objects() {
    static const Vegetation::LinkedObjects none;
    return none;
}

}  // namespace

std::string Vegetation::art_folder() const { return own_folder_ ? folder_ + "/" + name_ : folder_; }

std::string Vegetation::a3d_path(const std::string& animation_name) const {
    return art_folder() + "/" + animation_name + ".a3d";
}

// The cache is keyed by the animation name alone: once one has loaded, later calls get the same
// render whatever location they pass. An empty location falls back to the farm's.
const Vegetation::Render& Vegetation::animation(const std::string& location, const std::string& animation_name) {
    const auto found = animations_.find(animation_name);
    if (found != animations_.end()) return found->second;
    if (name_.empty()) return no_animation_;
    std::string group = location;
    if (group.empty()) {
        if (Farm* f = farm()) group = f->location();
    }
    if (group.empty()) return no_animation_;
    const AnimationHandle loaded = SVResourceManager::instance().get_animation(group, a3d_path(animation_name));
    // A failed load stores nothing, so the next call tries again.
    if (!loaded) return no_animation_;
    Render render = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(loaded);
    return animations_[animation_name] = render;
}

Vegetation::Render Vegetation::state_animation(const std::string& location) {
    const RenderablePtr& renderable = state_renderable();
    if (!renderable) return Render();
    return renderable->animation(location.empty() ? location_ : location);
}

// Measured at time 0, so the size does not change as the animation plays. Only a successful
// measurement is cached, and set_state does not clear it: later states keep the size measured
// first.
Vegetation::DimensionsF Vegetation::a3d_anim_dimensions() {
    if (anim_dimensions_cached_) return anim_dimensions_;
    const Render render = state_animation(location_);
    if (render && render->has_animation()) {
        const quill::kestrel::a3d::FrameBox box = render->animation()->dimensions(0.0f);
        anim_dimensions_ = DimensionsF(box.right - box.left, box.bottom - box.top);
        anim_dimensions_cached_ = true;
    }
    return anim_dimensions_;
}

// With height_ 90 and an animation 180 high the zoom is 0.5. draw_upgrade changes height_, so the
// zoom follows the scale of the fade.
float Vegetation::zoom() {
    const float h = a3d_anim_dimensions().height;
    // An unmeasured animation draws at its own size.
    return h > 0.0f ? height_ / h : 1.0f;
}

Vegetation::PointF Vegetation::draw_offset() {
    const float z = zoom();
    const Render render = state_animation(location_);
    // The pivot is read at the render's current time, so an animated track moves the plant. It is
    // negated to bring the pivot onto the ridge centre: zoom 0.5 and pivot (40, 100) give (-20,
    // -50). The fallback image_offset_ is scaled but keeps its sign.
    if (render && render->has_animation() && render->animation()->has_track("pivot_point")) {
        const PointF pivot = render->animation()->object_position("pivot_point", render->time());
        return PointF(-z * pivot.x, -z * pivot.y);
    }
    return PointF(z * static_cast<float>(image_offset_.x), z * static_cast<float>(image_offset_.y));
}

Vegetation::PointF Vegetation::anchor_position() {
    const PointF offset = draw_offset();
    const PointF centre = ridge_ ? ridge_->center_position_f() : PointF(0.0f, 0.0f);
    return PointF(centre.x + offset.x, centre.y + offset.y);
}

// The sum is rounded, not its parts: a centre of 100.4 and an offset of 20.4 give 121, where
// rounding each first would give 120.
Vegetation::Point Vegetation::position() {
    const PointF anchor = anchor_position();
    return Point(vegetation_draw_round(anchor.x), vegetation_draw_round(anchor.y));
}

// A current state that cannot be left makes the request drop, not wait, so the caller has to ask
// again. The new name is not checked: one without a renderable is accepted and draws no state.
void Vegetation::set_state(const std::string& state) {
    if (state == state_) return;
    const auto current = renderables_.find(state_);
    if (current != renderables_.end() && current->second && !current->second->can_leave()) return;
    state_ = state;
}

// The lookup is repeated only when the state name changes, and a missing renderable is remembered
// as empty. Code that replaces the current state's entry in renderables_ must also clear
// state_cached_.
const Vegetation::RenderablePtr& Vegetation::state_renderable() {
    if (!state_cached_ || state_ != cached_state_) {
        cached_state_ = state_;
        state_cached_ = true;
        const auto found = renderables_.find(state_);
        cached_renderable_ = found != renderables_.end() ? found->second : RenderablePtr();
    }
    return cached_renderable_;
}

void Vegetation::set_force_brake_by_state(const std::string& /*state*/, bool on) {
    if (const RenderablePtr& renderable = state_renderable()) renderable->set_force_brake(on);
}

const Vegetation::LinkedObjects& Vegetation::linked_objects() {
    const RenderablePtr& renderable = state_renderable();
    return renderable ? renderable->linked_objects() : no_linked_vegetation_objects();
}

void Vegetation::update_state_renderable(float dt) {
    // The old look goes on animating while it fades out.
    if (previous_look_) previous_look_->update_state_renderable(dt);
    if (const RenderablePtr& renderable = state_renderable()) renderable->update(dt);
    products_.update_renders(dt);
}

// The top edge of the ridge: a centre at y 200 and a height of 60 give 170.
std::int32_t Vegetation::draw_priority() {
    if (!ridge_) return 0;
    return ridge_->center_position().y - ridge_->dimensions().height / 2;
}

void Vegetation::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("Vegetation::draw");
    // Cleared on each draw and set only where the badge is really painted, so it stays false
    // throughout the cross-fade.
    badge_drawn_ = false;
    if (previous_look_) {
        const float f = upgrade_fade_;
        // The old look grows as it vanishes: with f at 0.25 it has alpha 0.25 and scale 1.75,
        // while the new one has alpha 0.75 and scale 1. The badge, bars and effects below are left
        // out meanwhile.
        previous_look_->draw_upgrade(g, f, 2.0f - f);
        draw_upgrade(g, 1.0f - f, 1.0f);
        return;
    }
    const Point p = position();
    if (const RenderablePtr& renderable = state_renderable()) renderable->draw(g);
    products_.draw(g, p, Brio::Color(255, 255, 255, 255));
    // The overlays sit on the ridge centre, which does not move with the animation's pivot as the
    // products' point does.
    const Point centre = ridge_ ? ridge_->center_position() : Point(0, 0);
    if (!wants_water_ && upgrade_ready_) {
        // Fetched at first need; if nothing comes back, the badge is skipped and the next draw
        // tries again.
        if (!upgrade_icon_)
            upgrade_icon_ = SVResourceManager::instance().get_image("common", "data/game/upgrade_vegetation");
        if (upgrade_icon_) {
            g.DrawImage(upgrade_icon_.get(), centre.x - upgrade_icon_->GetWidth() / 2,
                        centre.y - upgrade_icon_->GetHeight() / 2);
            badge_drawn_ = true;
        }
    }
    if (want_control_) want_control_->draw(g, centre);
    if (upgrade_progress_) upgrade_progress_->draw(g, centre, always_update_show_ ? 1.0f : upgrade_progress_alpha_);
    if (progress_bar_) progress_bar_->draw(g, centre, 1.0f);
    drawer_.draw(g, centre);
    if (debug_draw_vegetation.value()) {
        quill::ProfileScope debug_scope("Vegetation::debug_draw_vegetation");
        for (const FunctionPtr& function : function_list_) function->debug_draw(g);
    }
    if (debug_draw_prior.value()) {
        const Brio::Color kept = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 255));
        g.FillRect(centre.x, draw_priority(), 5, 5);
        g.SetColor(kept);
    }
    if (debug_draw_pour_mask.value()) {
        if (const boost::shared_ptr<Brio::Image>& mask = pour_mask()) {
            // Colour and colourising belong to the shared graphics object, so both are put back
            // for whatever draws next.
            const Brio::Color kept = g.GetColor();
            const bool kept_colourise = g.GetColorizeImages();
            g.SetColorizeImages(true);
            g.SetColor(Brio::Color(255, 255, 255, 100));
            g.DrawImage(mask.get(), centre.x - mask_offset_.x, centre.y - mask_offset_.y);
            g.SetColorizeImages(kept_colourise);
            g.SetColor(kept);
        }
    }
}

// Serves both plants of the cross-fade. The height is always taken from base_height_, so scales do
// not build up from frame to frame. Alpha is expected from 0 to 1: 0.25 becomes 64.
void Vegetation::draw_upgrade(Brio::Graphics& g, float alpha, float scale) {
    quill::ProfileScope scope("Vegetation::draw_upgrade");
    const Point p = position();
    height_ = base_height_ * scale;
    colour_.mAlpha = vegetation_draw_round(alpha * 255.0f);
    if (const RenderablePtr& renderable = state_renderable()) renderable->draw(g);
    products_.draw(g, p, Brio::Color(255, 255, 255, 255));
}

// Loaded at first use and kept. A plant without a name has no mask, and a failed load is tried
// again at the next call.
const boost::shared_ptr<Brio::Image>& Vegetation::pour_mask() {
    if (!pour_mask_ && !name_.empty())
        pour_mask_ = SVResourceManager::instance().get_image(location_, "data/vegetations/masks/" + name_);
    return pour_mask_;
}

// Any one of three tests is enough: a nearly opaque mask pixel, the renderable's own hit test, or
// the ridge rectangle.
bool Vegetation::inside_for_pour(const Point& p, Ridge& ridge) {
    if (const boost::shared_ptr<Brio::Image>& mask = pour_mask()) {
        const Point centre = ridge.center_position();
        // Moves the field point into mask pixels: centre (200, 300), offset (40, 60) and point
        // (210, 290) give (50, 50).
        const std::int32_t mx = p.x - centre.x + mask_offset_.x;
        const std::int32_t my = p.y - centre.y + mask_offset_.y;
        // The bounds come first so that GetPixel is asked only for pixels inside the mask.
        if (mx >= 0 && my >= 0 && mx < mask->GetWidth() && my < mask->GetHeight() &&
            mask->GetPixel(mx, my).mAlpha >= 250)
            return true;
    }
    if (const RenderablePtr& renderable = state_renderable()) {
        if (renderable->hit_test(PointF(static_cast<float>(p.x), static_cast<float>(p.y)))) return true;
    }
    const Ridge::Point& corner = ridge.position();
    const Ridge::Dimensions& size = ridge.dimensions();
    // The right and bottom edges are excluded, so a point on the border of two touching ridges
    // belongs to one of them.
    return p.x >= corner.x && p.x < corner.x + size.width && p.y >= corner.y && p.y < corner.y + size.height;
}

void Vegetation::in_shop_update(float dt) {
    drawable_.update(dt);
    {
        quill::ProfileScope scope("Vegetation::in_shop_update()");
        update_state_renderable(dt);
    }
    if (upgrade_fade_ > 0.0f) {
        upgrade_fade_ -= dt;
        // Clamped at zero, and the old look is released with it, which returns draw to its
        // ordinary path: 0.02 less a step of 0.05 ends the fade.
        if (upgrade_fade_ < 0.0f) {
            upgrade_fade_ = 0.0f;
            previous_look_.reset();
        }
    }
    for (const auto& linked : linked_objects()) linked->update(dt);
}

void Vegetation::load_resources(const std::string& location) {
    // Every state is preloaded, not just the current one, so that a later change of state finds
    // its resources requested already.
    for (const auto& [state, renderable] : renderables_) {
        if (renderable) renderable->preload(location);
    }
    if (export_vegetation_zoom.value()) {
        // An unmeasured animation is logged with zoom 0, where zoom() would answer 1, so the log
        // tells it from a true zoom of 1.
        const float h = a3d_anim_dimensions().height;
        vegetation_log().open() << "name:" << name_ << "\theight:" << height_
                                << "\tzoom:" << (h > 0.0f ? height_ / h : 0.0f) << "\n"
                                << std::flush;
    }
}

std::set<std::string> Vegetation::resources() {
    // A set, so a resource shared by several states is listed once.
    std::set<std::string> all;
    for (const auto& [state, renderable] : renderables_) {
        if (!renderable) continue;
        const std::set<std::string> some = renderable->resources();
        all.insert(some.begin(), some.end());
    }
    return all;
}

}  // namespace sun_vale
