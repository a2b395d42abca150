// A small drawable element that a control places at a rectangle of its own and draws itself.
#pragma once

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {

// Spots have no widget, parent or input: the owning control positions, updates and draws them.
class BasicSpot {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;
    using Box = math::Box2<int>;

    BasicSpot() = default;
    virtual ~BasicSpot() = default;
    BasicSpot(const BasicSpot&) = delete;
    BasicSpot& operator=(const BasicSpot&) = delete;

    virtual void on_draw(Brio::Graphics& /*g*/) {}
    // Advances the spot; true when its picture changed.
    virtual bool update(float /*seconds*/) { return false; }
    virtual void on_position_changed() {}
    virtual void on_dimensions_changed() {}

    // on_draw, only while visible.
    void draw(Brio::Graphics& g) {
        if (visible_) on_draw(g);
    }

    // Moves the rectangle, keeping its size; tells on_position_changed even when the corner
    // stays, so owners can use it to refresh.
    void set_position(const Point& position);
    // Nothing when the size stays.
    void set_dimensions(const Dimensions& dimensions);
    // Nothing when all four values stay; else the position hook when the corner moved, then the
    // dimensions hook when the size changed.
    void set_rectangle(const Box& rectangle);
    const Box& rectangle() const { return rectangle_; }
    Point position() const { return Point(rectangle_.min_x, rectangle_.min_y); }
    Dimensions dimensions() const { return Dimensions{rectangle_.width(), rectangle_.height()}; }
    int left() const { return rectangle_.min_x; }
    int top() const { return rectangle_.min_y; }
    int right() const { return rectangle_.max_x; }
    int bottom() const { return rectangle_.max_y; }

    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    void hide() { visible_ = false; }

private:
    Box rectangle_;
    bool visible_ = true;
};

}  // namespace quill::kestrel
