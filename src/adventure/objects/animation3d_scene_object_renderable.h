// The picture of a scene object that plays a 3D animation.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

namespace Brio {
class Image;
}

#include "adventure/objects/scene_object_renderable_interface.h"
#include "kestrel/a3d/animation_render.h"

namespace quill::wander_trail {

// Advances while visible and not paused, by the elapsed time times the speed; a hidden one that
// is not paused stays at 0, and a change of visibility starts it again at 0.
class Animation3dSceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    Animation3dSceneObjectRenderable(const boost::shared_ptr<kestrel::a3d::Animation>& animation, std::int32_t level);

    void set_speed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }
    void set_paused(bool paused) { paused_ = paused; }
    void resume() { paused_ = false; }
    bool is_paused() const { return paused_; }
    void set_cel(std::int32_t cel) override { cel_ = cel; }
    std::int32_t cel() const { return cel_; }
    // The current frame drawn into a render-target image whose sides are the box's rounded up to
    // powers of two, the box's corner at the image's origin; empty without an animation.
    boost::shared_ptr<Brio::Image> snapshot();
    kestrel::a3d::AnimationRender& animation_render() { return render_; }
    void set_time(float seconds) { render_.set_time(seconds); }
    float time() const { return render_.time(); }
    // 0 without an animation.
    float play_time() const { return render_.play_time(); }
    // Whether any controller of the animation repeats.
    bool is_looping() const;
    const boost::shared_ptr<kestrel::a3d::Animation>& animation() const { return render_.animation(); }
    // The screen box of the current frame.
    kestrel::a3d::FrameBox out_box() const { return render_.out_box(); }

    void set_position_f(const PointF& position) override;
    void set_alpha(float alpha) override;
    void set_scale(float scale) override;
    void set_rotation(float /*angle*/, float /*centre_x*/, float /*centre_y*/) override {}
    void set_draw_mode(int mode) override { render_.draw_mode_override = mode; }
    Point position() const override;
    PointF position_f() const override { return render_.position(); }
    // The size of the current frame's box, rounded; (0, 0) without an animation.
    Dimensions dimensions() const override;
    float alpha() const override { return alpha_; }
    float scale() const override { return render_.scale; }
    bool has_image() const override { return render_.has_animation(); }
    // Inside the frame's box (left and top edges in, right and bottom out), then on an opaque
    // pixel of the frame.
    bool hit_test(const Point& point) const override;

protected:
    void on_update(float seconds) override;
    void on_visibility_changed() override { render_.set_time(0); }
    void on_draw(Brio::Graphics& g) override;

private:
    kestrel::a3d::AnimationRender render_;
    float speed_ = 1;
    float alpha_ = 1;
    bool paused_ = false;
    std::int32_t cel_ = 0;
};

}  // namespace quill::wander_trail
