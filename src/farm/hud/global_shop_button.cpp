// The global shop balloon.
#include "farm/hud/global_shop_button.h"

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Puts a looping balloon on the map whose size follows the "height" property and whose look
// changes under the pointer. The constructor measures the plain balloon and builds four renders,
// any of which may be null when resources are missing; the update and draw steps skip null ones.
// Property updaters write straight into the fields, so a changed value takes effect the next time
// scale(), on_update() or on_draw() reads it. The pointer events set the hover flag that picks the
// balloon and shadow pair to draw, and a release inside the scaled rectangle runs the click
// handler.
std::shared_ptr<quill::kestrel::a3d::AnimationRender> balloon_render(const AnimationHandle& animation) {
    if (!animation) return nullptr;
    auto render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

AnimationHandle balloon_animation(const char* file) {
    if (!SVResourceManager::has_instance()) return AnimationHandle();
    return SVResourceManager::instance().get_animation(GlobalShopButton::kResourceGroup, file);
}

// Adding half before the cast rounds to the nearest pixel for sizes that are not negative: 41 at
// scale 1.5 is 61.5, which gives 62.
int rounded_scaled(int size, float scale) { return static_cast<int>(static_cast<float>(size) * scale + 0.5f); }

}  // namespace

GlobalShopButton::GlobalShopButton(const std::string& path) : Control(path, quill::kestrel::kCommonPropertyManagerId) {
    set_solid(true);
    if (const AnimationHandle animation = balloon_animation(kBalloon)) {
        // Only the plain balloon's frame at time 0 is measured; the highlighted one is drawn with
        // the same scale, so both looks should share one natural size.
        const quill::kestrel::a3d::FrameBox box = animation->dimensions(0.0f);
        const int height = static_cast<int>(std::lround(box.bottom - box.top));
        // A flat first frame would make the scale infinite: the default stays.
        if (height > 0) natural_height_ = height;
        balloon_ = balloon_render(animation);
    }
    balloon_selected_ = balloon_render(balloon_animation(kBalloonSelected));
    balloon_shadow_ = balloon_render(balloon_animation(kBalloonShadow));
    selected_shadow_ = balloon_render(balloon_animation(kBalloonSelectedShadow));

    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId);
    if (quill::properties::property_selecters()) {
        quill::properties::set_selecter(
            holder_->name(), "height", std::make_shared<quill::properties::ValueRangePropertyValueSelecter>(1, 1, 768));
    }
    using quill::properties::make_value_updater;
    // Without the property the control's own layout height is used: a height of 100 over a natural
    // height of 50 gives scale 2.
    height_ = holder_->get_int("height", dimensions().height, make_value_updater(&height_));
    shadow_ = holder_->get_bool("shadow", false, make_value_updater(&shadow_));
    shadow_offset_ = holder_->get_point("shadow_offset", Point(0, 0), make_value_updater(&shadow_offset_));
    shadow_zoom_ = holder_->get_float("shadow_zoom", 1.0f, make_value_updater(&shadow_zoom_));
}

GlobalShopButton::~GlobalShopButton() { holder_.reset(); }

// The rectangle grows from its top left corner, and its right and bottom edges lie outside. A 40
// by 50 control at (100, 200) with scale 1.5 takes x from 100 to 159 and y from 200 to 274.
bool GlobalShopButton::is_inside(const Point& point) const {
    const Point origin = absolute_position();
    const Dimensions size = dimensions();
    const float s = scale();
    const int width = rounded_scaled(size.width, s);
    const int height = rounded_scaled(size.height, s);
    return point.x >= origin.x && point.x < origin.x + width && point.y >= origin.y && point.y < origin.y + height;
}

quill::kestrel::VotingResult GlobalShopButton::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
           dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) ||
           dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event);
}

quill::kestrel::HandlingResult GlobalShopButton::on_event(const quill::kestrel::events::Event& event) {
    // An event that already has a handler changes nothing here, not even the hover flag.
    if (event.handler()) return false;
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    const bool inside = is_inside(cursor->position());
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        hovered_ = inside;
        return inside;
    }
    if (!inside) return false;
    // The handler may replace this balloon: nothing of it is used afterwards.
    if (dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) && click_handler_) click_handler_();
    // A press inside is claimed too, though only the release acts.
    return true;
}

void GlobalShopButton::on_update(float seconds) {
    time_ += seconds;
    const float s = scale();
    for (auto* render : {balloon_.get(), balloon_selected_.get()}) {
        if (!render) continue;
        render->set_time(time_);
        render->scale = s;
    }
    // While the shadow is off its renders are left alone, but time_ keeps running, so a shadow
    // switched on later takes the balloon's current time at the next update.
    if (!shadow_) return;
    for (auto* render : {balloon_shadow_.get(), selected_shadow_.get()}) {
        if (!render) continue;
        render->set_time(time_);
        // The shadow has its own zoom and does not follow the "height" scale.
        render->scale = shadow_zoom_;
        render->set_position(static_cast<float>(shadow_offset_.x), static_cast<float>(shadow_offset_.y));
    }
}

void GlobalShopButton::on_draw(Brio::Graphics& g) {
    // The look is chosen by the hover flag alone: when the chosen animation is missing, the other
    // one does not stand in for it.
    quill::kestrel::a3d::AnimationRender* body = hovered_ ? balloon_selected_.get() : balloon_.get();
    quill::kestrel::a3d::AnimationRender* shade = hovered_ ? selected_shadow_.get() : balloon_shadow_.get();
    if (body) body->render(g);
    if (shadow_ && shade) shade->render(g);
}

}  // namespace sun_vale
