// The gathering flights' shared arc, tint and scale.
#include "farm/effects/gather_flight.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/shop/product_storage_obj.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Runs the flight shared by the gathering effects: tuning is read first, start then builds the
// curve and the render, and each update lets the subclass advance the curve before step applies
// its progress to the picture. The render doubles as the sign that there is something to fly, so a
// flight without one finishes at once. Landing refreshes the product storage when a farm is known.
// The destination inside that storage is worked out here as well.
void GatherFlight::read_tuning(quill::kestrel::KestrelPropertyHolder& tuning, bool start_speed, bool curve_shape) {
    curve.set_height(tuning.get_float("curve", 85.0f));
    curve.set_duration(tuning.get_float("time", 0.75f));
    if (curve_shape) {
        curve.set_bias(tuning.get_float("bias", 0.0f));
        curve.set_tension(tuning.get_float("tens", 0.0f));
        curve.set_continuity(tuning.get_float("cont", 0.0f));
    } else {
        curve.set_bias(0.0f);
        curve.set_tension(0.0f);
        curve.set_continuity(0.0f);
    }
    accel = tuning.get_float("accel", 0.098f);
    if (start_speed) speed = tuning.get_float("start_speed", 0.1f);
    min_alpha = tuning.get_float("min_alpha", 0.0f);
    min_scale = tuning.get_float("min_scale", 0.0f);
}

void GatherFlight::start(const Point& from, const Point& to,
                         const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation, float scale) {
    start_point = from;
    end = to;
    curve.set_start(InterpolatorManager::Vector(static_cast<float>(from.x), static_cast<float>(from.y)));
    curve.set_end(InterpolatorManager::Vector(static_cast<float>(to.x), static_cast<float>(to.y)));
    curve.rebuild();
    start_scale = scale;
    // The curve is built by now, but render stays null, and GatherEffectController::update takes
    // that as the end of the flight.
    if (!animation) return;
    render = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    render->scale = start_scale;
    render->set_position(static_cast<float>(from.x), static_cast<float>(from.y));
}

bool GatherFlight::step(float seconds) {
    // Needs a render; update checks for one before it calls this.
    render->update(seconds);
    const float p = curve.progress();
    // The tint stays white and only alpha falls, to min_alpha of 255 at the end. With min_alpha
    // 0.2, half way gives 255 - 102 = 153 and the end gives 51.
    render->set_color(255, 255, 255, 255 - static_cast<int>(p * (1.0f - min_alpha) * 255.0f + 0.5f));
    // Runs evenly from start_scale to 1 - min_scale: from 1.0 with min_scale 0.4, it is 0.8 half
    // way and 0.6 at the end.
    render->scale = start_scale - p * (start_scale - (1.0f - min_scale));
    const InterpolatorManager::Vector at = curve.current_point();
    render->set_position(at.x, at.y);
    return curve.is_finished();
}

void GatherFlight::draw(Brio::Graphics& g) {
    if (render) render->render(g);
}

void GatherEffectController::update(float seconds) {
    if (is_finished()) return;
    // This way out skips the storage refresh below, as nothing has landed.
    if (!flight_.render) {
        set_finished();
        return;
    }
    // Must come before step, which reads the curve's progress and tells whether it has ended.
    advance(seconds);
    if (!flight_.step(seconds)) return;
    if (farm_) farm_->product_storage().update_progress();
    set_finished();
}

void GatherEffectController::draw(Brio::Graphics& g) { flight_.draw(g); }

quill::io::OStream& GatherEffectController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return Controller::save(out);
}

quill::io::IStream& GatherEffectController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    // No flight data is stored, so the loaded controller is ended whatever the saved flag says.
    set_finished();
    return in;
}

quill::math::Point2<int> product_storage_target(Farm& farm) {
    ProductStorageObj& storage = farm.product_storage();
    std::int32_t level = 0;
    // With level 1 at 50 of 50 and level 2 at 20 of 100, the loop stops at 2. A level without
    // settings is passed over and never becomes the answer, while a full one is remembered in case
    // no later level has room.
    for (std::int32_t n = 1; n <= storage.level(); ++n) {
        const auto settings = storage.level_settings(n);
        if (!settings) continue;
        level = n;
        if (settings->fill < settings->max_capacity) break;
    }
    const auto settings = storage.level_settings(level);
    if (!settings) return quill::math::Point2<int>(0, 0);
    // Integer halves: a level at (100, 50) measuring 81 by 40 gives (140, 70).
    return quill::math::Point2<int>(settings->position.x + settings->dimensions.width / 2,
                                    settings->position.y + settings->dimensions.height / 2);
}

}  // namespace sun_vale
