// The rain's drops: build-up, fall, recycling, removal and drawing.
#include "farm/field/rain.h"

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/transform2d.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/math/engine_random.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Game rules round by adding one half and truncating toward zero.
std::int32_t rain_round(float value) { return Brio::TruncateToInt32(double(value) + 0.5); }

}  // namespace

// Each updater holds a pointer to a field of this object, so a later change in the document shows
// in the next drop filled or the next update.
Rain::Rain(const std::string& path) : KestrelPropertyHolder(path, true) {
    using quill::properties::make_value_updater;
    count_drops_ = get_int("count_drops", 0, make_value_updater(&count_drops_));
    angle_ = get_float("angle", 0.0f, make_value_updater(&angle_));
    accel_speed_ = get_float("accel_speed", 30.0f, make_value_updater(&accel_speed_));
    max_alpha_ = get_int("max_alpha", 255, make_value_updater(&max_alpha_));
    min_alpha_ = get_int("min_alpha", 255, make_value_updater(&min_alpha_));
    color_drops_ = get_color("color_drops", Brio::Color(255, 255, 255, 255), make_value_updater(&color_drops_));
    max_speed_ = get_int("max_speed", 1, make_value_updater(&max_speed_));
    min_speed_ = get_int("min_speed", 1, make_value_updater(&min_speed_));
    position_ = get_point("position", Point(), make_value_updater(&position_));
    dimensions_ = get_dimensions("dimensions", Dimensions(), make_value_updater(&dimensions_));
    // The two drop sizes get no updater and keep the values read here.
    drops_dim_width_ = get_float("drops_dim_width", 0.0f);
    drops_dim_height_ = get_float("drops_dim_height", 0.0f);
}

Rain::~Rain() = default;

boost::shared_ptr<Brio::Image> Rain::drop_image() {
    if (!image_) image_ = SVResourceManager::instance().get_image("common", "data/game/rain_drop");
    return image_;
}

// Sets everything but y, which the caller chooses: add_drop starts above the area, update restarts
// at its top edge. Recycled drops thus pick up the current settings.
void Rain::fill_drop(Drop& drop) {
    drop.x = quill::kestrel::random_float(float(position_.x), float(dimensions_.width));
    drop.width = drops_dim_width_;
    drop.angle = angle_;
    // Bounds given the wrong way round are taken in order, so the range is never empty and no
    // drop is faster than the ratio's top.
    drop.speed = quill::kestrel::random_int(std::min(min_speed_, max_speed_), std::max(min_speed_, max_speed_));
    // With both speed bounds at 0 the ratio becomes 0 / 1 instead of 0 / 0. The speed has been
    // drawn already, and the field keeps the 1.
    if (max_speed_ == 0) max_speed_ = 1;
    const float ratio = float(drop.speed) / float(std::max(min_speed_, max_speed_));
    drop.color = color_drops_;
    // Slow drops are fainter and shorter. With speeds from 200 to 400, a drop at 300 has ratio
    // 0.75: a maximum alpha of 200 gives 150, which a minimum of 180 lifts to 180. The clamp keeps
    // the result a valid colour byte.
    drop.color.mAlpha = std::clamp(std::max(min_alpha_, rain_round(float(max_alpha_) * ratio)), 0, 255);
    drop.height = ratio * drops_dim_height_;
}

void Rain::add_drop() {
    Drop& drop = drops_.emplace_back();
    fill_drop(drop);
    drop.y = -quill::kestrel::random_float(float(position_.y), float(dimensions_.height));
}

void Rain::update(float dt) {
    if (starting_) {
        // Grows once per call, whatever dt is. With an acceleration of 30 the third call has rate
        // 90, and a dt of 0.1 then adds 9 drops.
        rate_ += accel_speed_;
        const std::int32_t n = rain_round(rate_ * dt);
        for (std::int32_t i = 0; i < n; ++i) {
            // The limit is noticed on the attempt to add one drop too many, and that ends the
            // build-up. A count of 0 or less adds none.
            if (std::int64_t(drops_.size()) >= count_drops_) {
                starting_ = false;
                rate_ = 0.0f;
                break;
            }
            add_drop();
        }
    }
    // How many drops may disappear in this call. Only drops past the bottom use it up, and what
    // remains is not carried over.
    std::int32_t quota = 0;
    if (stopping_) {
        if (drops_.empty()) {
            stopping_ = false;
            rate_ = 0.0f;
        }
        rate_ += accel_speed_;
        quota = rain_round(rate_ * dt);
    }
    if (!drop_image()) return;

    const float right = float(dimensions_.width);
    const float bottom = float(dimensions_.height);
    // Survivors are moved forward over removed drops in the same vector, which keeps them oldest
    // first without erasing from the middle.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < drops_.size(); ++i) {
        Drop& drop = drops_[i];
        const float v = float(drop.speed) * dt;
        drop.y += v;
        drop.x += v * drop.angle;
        // A drop leaving one side comes back in at the other, so a slant does not empty part of
        // the area.
        if (drop.x > right) drop.x = 0.0f;
        if (drop.x < 0.0f) drop.x = right;
        if (drop.y > bottom) {
            if (quota > 0) {
                --quota;
                continue;
            }
            fill_drop(drop);
            drop.y = 0.0f;
        }
        if (kept != i) drops_[kept] = drop;
        ++kept;
    }
    // kept never exceeds the size, so this only cuts off the leftover tail.
    drops_.resize(kept);
}

void Rain::draw(Brio::Graphics& g) {
    const boost::shared_ptr<Brio::Image> image = drop_image();
    if (!image) return;
    const Brio::Rect source(0, 0, image->GetWidth(), image->GetHeight());
    for (const Drop& drop : drops_) {
        Brio::Transform2D transform;
        transform.Scale(drop.width, drop.height);
        transform.RotateRadians(drop.angle * 0.785f);
        // Colour and colorize flag are put back after each drop, so later drawing on the same
        // graphics is not tinted.
        const Brio::Color color = g.GetColor();
        const bool colorize = g.GetColorizeImages();
        g.SetColorizeImages(true);
        g.SetColor(drop.color);
        g.DrawImageTransformF(image.get(), transform, drop.x, drop.y, source);
        g.SetColor(color);
        g.SetColorizeImages(colorize);
    }
}

}  // namespace sun_vale
