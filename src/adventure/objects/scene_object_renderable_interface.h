// What every renderable that pictures a scene object offers its object: place, opacity, scale,
// rotation, blending, size and a hit test.
#pragma once

#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace quill::wander_trail {

class SceneObjectRenderableInterface : public kestrel_game::BaseRenderable {
public:
    using Point = math::Point2<int>;
    using PointF = math::Point2<float>;
    using Dimensions = math::Dimensions2<int>;

    // Converts to floats.
    virtual void set_position(const Point& position) {
        set_position_f(PointF(static_cast<float>(position.x), static_cast<float>(position.y)));
    }
    // The top-left corner of the picture.
    virtual void set_position_f(const PointF& position) = 0;
    // Clamped into 0 to 1.
    virtual void set_alpha(float alpha) = 0;
    // A negative scale becomes 0.
    virtual void set_scale(float scale) = 0;
    virtual void set_rotation(float angle, float centre_x, float centre_y) = 0;
    // 0 normal, 1 additive, 2 multiplicative blending.
    virtual void set_draw_mode(int mode) = 0;
    // The cel of a picture cut into cels; ignored by default.
    virtual void set_cel(std::int32_t /*cel*/) {}
    virtual Point position() const = 0;
    virtual PointF position_f() const = 0;
    virtual Dimensions dimensions() const = 0;
    virtual float alpha() const = 0;
    virtual float scale() const = 0;
    virtual bool has_image() const = 0;
    // The point, relative to the position and turned back by the rotation, hits an opaque pixel.
    virtual bool hit_test(const Point& point) const = 0;
};

}  // namespace quill::wander_trail
