// Drawing and hit testing of a scene object's image and shadow.
#include "adventure/objects/scene_object_renderable.h"

#include <cmath>

#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

// The offset sits in a Point of its own, so the property updater can change it without reaching
// into this object. With no shadow or no live holder it stays (0, 0), and a shadow set later uses
// that offset.
SceneObjectRenderable::SceneObjectRenderable(const ImagePtr& image, const ImagePtr& shadow,
                                             const std::weak_ptr<kestrel::KestrelPropertyHolder>& holder,
                                             std::int32_t level)
    : picture_(image, level), shadow_(shadow, level), shadow_offset_(std::make_shared<Point>(0, 0)) {
    set_level(level);
    const std::shared_ptr<kestrel::KestrelPropertyHolder> node = holder.lock();
    if (shadow && node) {
        // The updater keeps only this weak reference: once the renderable is gone, lock() gives
        // null and a changed property is ignored.
        const std::weak_ptr<Point> offset = shadow_offset_;
        *shadow_offset_ = node->get_point(
            "shadow_offset", Point(0, 0),
            properties::make_property_value_updater<math::Point2<int>>([offset](math::Point2<int> value) {
                if (const auto target = offset.lock()) *target = value;
            }));
    }
    place_shadow();
}

// Puts the shadow at the picture's corner plus the offset and turns it about the same point of the
// scene. With the picture at (100, 50), offset (6, 8) and centre (20, 20), the shadow goes to
// (106, 58) with centre (14, 12); both centres are the point (120, 70).
void SceneObjectRenderable::place_shadow() {
    const PointF at = picture_.position_float();
    shadow_.set_position(
        PointF(at.x + static_cast<float>(shadow_offset_->x), at.y + static_cast<float>(shadow_offset_->y)));
    // The shadow turns about the object's own centre, which lies the other way from its corner.
    shadow_.set_rotation_about(angle_, centre_.x - static_cast<float>(shadow_offset_->x),
                               centre_.y - static_cast<float>(shadow_offset_->y));
}

// The picture moves first, because place_shadow reads its new position.
void SceneObjectRenderable::set_position_f(const PointF& position) {
    picture_.set_position(position);
    place_shadow();
}

void SceneObjectRenderable::set_alpha(float alpha) {
    picture_.set_alpha(alpha);
    shadow_.set_alpha(alpha);
}

void SceneObjectRenderable::set_scale(float scale) {
    picture_.set_scale(scale);
    shadow_.set_scale(scale);
}

void SceneObjectRenderable::set_rotation(float angle, float centre_x, float centre_y) {
    // Stored before place_shadow, which reads both; hit_test needs them later to turn a point
    // back.
    angle_ = angle;
    centre_ = PointF(centre_x, centre_y);
    picture_.set_rotation_about(angle, centre_x, centre_y);
    place_shadow();
}

void SceneObjectRenderable::set_cel(std::int32_t cel) { cel_ = cel; }

void SceneObjectRenderable::set_draw_mode(int mode) {
    picture_.set_draw_mode(mode);
    shadow_.set_draw_mode(mode);
}

// Takes the point back into image pixels by undoing the position, then the rotation, then the
// scale. With the picture at (100, 50), scale 2 and no rotation, (107, 53) becomes (7, 3) and then
// pixel (3, 1).
bool SceneObjectRenderable::hit_test(const Point& point) const {
    const ImagePtr& image = picture_.image();
    if (!image) return false;
    const Point at = picture_.position();
    Point p(point.x - at.x, point.y - at.y);
    if (angle_ != 0) {
        const float c = std::cos(-angle_);
        const float s = std::sin(-angle_);
        const float dx = static_cast<float>(p.x) - centre_.x;
        const float dy = static_cast<float>(p.y) - centre_.y;
        p = Point(static_cast<int>(std::lround(centre_.x + dx * c - dy * s)),
                  static_cast<int>(std::lround(centre_.y + dx * s + dy * c)));
    }
    // A scaled picture is drawn from its corner: the point is scaled back the same way.
    const float scale = picture_.scale();
    // Nothing is visible at scale 0, and the division below needs a positive scale.
    if (scale <= 0) return false;
    if (scale != 1) {
        // Rounds down, not towards zero: at scale 2 a point at -1 gives -0.5 and then -1, still
        // outside, where truncation would give column 0.
        p = Point(static_cast<int>(std::floor(static_cast<float>(p.x) / scale)),
                  static_cast<int>(std::floor(static_cast<float>(p.y) / scale)));
    }
    return kestrel_game::utils::is_visible_at(*image, p);
}

void SceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (shadow_.image()) {
        // The designer may have moved the shadow since the last frame.
        place_shadow();
        shadow_.draw(g);
    }
    if (picture_.image()) picture_.draw(g);
}

}  // namespace quill::wander_trail
