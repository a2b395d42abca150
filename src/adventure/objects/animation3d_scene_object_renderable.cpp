// Playing, drawing and hit testing of a scene object's 3D animation.
#include "adventure/objects/animation3d_scene_object_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/math/sizes.h"

namespace quill::wander_trail {

// Presents a 3D animation as a scene object's picture. Position, scale, colour and time live in
// render_, and the size, hit test, drawing and snapshot all work from it, so they agree on the
// current frame. The object may exist without an animation; it then has no size, takes no hits and
// draws nothing.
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
    // An alpha of 0.5 gives 127.5, rounded to 128. alpha_ keeps the unrounded value for alpha().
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
    const kestrel::a3d::FrameBox box = render_.out_box();
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    // The box test comes first, so pixel_at is asked only about points within the frame.
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    const PointF& at = render_.position();
    // The offset is from the position, not from the box's corner, and may be negative. floor
    // rounds those down as well: point 10 with the position at 10.5 gives -1, where a plain cast
    // would give 0.
    const math::Point2<std::int32_t> relative(static_cast<std::int32_t>(std::floor(point.x - at.x)),
                                              static_cast<std::int32_t>(std::floor(point.y - at.y)));
    // The top byte is the alpha, so a faintly visible pixel counts as a hit too.
    return (render_.pixel_at(relative) >> 24) != 0;
}

void Animation3dSceneObjectRenderable::on_update(float seconds) {
    if (paused_ || !render_.has_animation()) return;
    if (is_visible()) render_.update(seconds * speed_);
    else render_.set_time(0);
}

boost::shared_ptr<Brio::Image> Animation3dSceneObjectRenderable::snapshot() {
    if (!render_.has_animation()) return {};
    const kestrel::a3d::FrameBox box = render_.out_box();
    // Rounding up keeps the last partial pixel: a width of 100.2 becomes 101, then 128. The floor
    // of 0 comes before the cast, as a negative value has no unsigned form.
    std::uint32_t width = static_cast<std::uint32_t>(std::max(std::ceil(box.right - box.left), 0.0f));
    std::uint32_t height = static_cast<std::uint32_t>(std::max(std::ceil(box.bottom - box.top), 0.0f));
    kestrel::next_power_of_two(width);
    kestrel::next_power_of_two(height);
    auto image = boost::make_shared<Brio::RTImage>(Brio::ImageHost::GetProcessHost());
    image->Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // Kept because the position is changed for the drawing. With the position at 50 and the box's
    // left edge at 40, the frame is drawn at 10, which puts that edge at 0.
    const PointF kept = render_.position();
    // The box is where the frame lands at the current position: moved so its corner is at 0.
    render_.set_position(PointF(kept.x - box.left, kept.y - box.top));
    {
        Brio::Graphics g(image.get());
        g.BeginDraw();
        render_.render(g);
        g.EndDraw();
    }
    // Without this the object would stay at the snapshot's position on the screen.
    render_.set_position(kept);
    return image;
}

void Animation3dSceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (render_.has_animation()) render_.render(g);
}

}  // namespace quill::wander_trail
