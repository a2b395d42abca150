// The picture of a scene object whose resource the scene does not have: it draws nothing and
// is never hit.
#pragma once

#include "adventure/objects/scene_object_renderable_interface.h"

namespace quill::wander_trail {

// Setters do nothing; it stands at (0, 0), 1 by 1, opaque, unscaled, and counts as a picture.
class EmptySceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    void set_position_f(const PointF& /*position*/) override {}
    void set_alpha(float /*alpha*/) override {}
    void set_scale(float /*scale*/) override {}
    void set_rotation(float /*angle*/, float /*centre_x*/, float /*centre_y*/) override {}
    void set_draw_mode(int /*mode*/) override {}
    Point position() const override { return Point(0, 0); }
    PointF position_f() const override { return PointF(0, 0); }
    Dimensions dimensions() const override { return Dimensions(1, 1); }
    float alpha() const override { return 1; }
    float scale() const override { return 1; }
    bool has_image() const override { return true; }
    bool hit_test(const Point& /*point*/) const override { return false; }

protected:
    void on_draw(Brio::Graphics& /*g*/) override {}
};

}  // namespace quill::wander_trail
