// Playing, drawing and hit testing of a scene object's 3D animation.
#include "adventure/objects/animation3d_scene_object_renderable.h"

#include <algorithm>
#include <cmath>

#include "kestrel/a3d/animation.h"

namespace quill::wander_trail {

Animation3dSceneObjectRenderable::Animation3dSceneObjectRenderable(
    const boost::shared_ptr<kestrel::a3d::Animation>& animation, std::int32_t level) {
    render_.set_animation(animation);
    render_.set_time(0);
    set_level(level);
}

bool Animation3dSceneObjectRenderable::is_looping() const {
    const auto& animation = render_.animation();
    return animation && animation->has_repeating_controller();
}

void Animation3dSceneObjectRenderable::set_position_f(const PointF& position) { render_.set_position(position); }

void Animation3dSceneObjectRenderable::set_alpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    render_.set_color(255, 255, 255, static_cast<int>(std::lround(alpha_ * 255.0f)));
}

void Animation3dSceneObjectRenderable::set_scale(float scale) { render_.scale = std::max(scale, 0.0f); }

SceneObjectRenderableInterface::Point Animation3dSceneObjectRenderable::position() const {
    const PointF& at = render_.position();
    return Point(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

SceneObjectRenderableInterface::Dimensions Animation3dSceneObjectRenderable::dimensions() const {
    if (!render_.has_animation()) return Dimensions(0, 0);
    const kestrel::a3d::FrameBox box = render_.out_box();
    return Dimensions(static_cast<int>(std::lround(box.right - box.left)),
                      static_cast<int>(std::lround(box.bottom - box.top)));
}

bool Animation3dSceneObjectRenderable::hit_test(const Point& point) const {
    if (!render_.has_animation()) return false;
    const PointF& at = render_.position();
    const math::Point2<std::int32_t> relative(static_cast<std::int32_t>(std::floor(point.x - at.x)),
                                              static_cast<std::int32_t>(std::floor(point.y - at.y)));
    return (render_.pixel_at(relative) >> 24) != 0;
}

void Animation3dSceneObjectRenderable::on_update(float seconds) {
    if (paused_ || !is_visible() || !render_.has_animation()) return;
    render_.update(seconds * speed_factor_);
}

void Animation3dSceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (render_.has_animation()) render_.render(g);
}

}  // namespace quill::wander_trail
