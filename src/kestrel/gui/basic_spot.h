// A small drawable element that a control places at a rectangle of its own and draws itself.
#pragma once

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {

class BasicSpot {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    BasicSpot() = default;
    virtual ~BasicSpot() = default;
    BasicSpot(const BasicSpot&) = delete;
    BasicSpot& operator=(const BasicSpot&) = delete;

    virtual void on_draw(Brio::Graphics& /*g*/) {}
    // Advances the spot; true when it changed.
    virtual bool update(float /*seconds*/) { return false; }
    virtual void on_position_changed() {}
    virtual void on_dimensions_changed() {}

    // Moves the rectangle, keeping its size.
    void set_position(const Point& position);
    void set_dimensions(const Dimensions& dimensions);
    Point position() const { return Point(left_, top_); }
    Dimensions dimensions() const { return Dimensions{right_ - left_, bottom_ - top_}; }
    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }

private:
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    bool visible_ = true;
};

}  // namespace quill::kestrel
