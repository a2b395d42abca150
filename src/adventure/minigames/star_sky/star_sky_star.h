// One star of the star sky: its name (the file name of its picture in the star folder) and the
// rectangle its properties give it, in the control's coordinates.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::wander_trail {

class StarSkyStar {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    explicit StarSkyStar(const std::string& name) : name_(name) {}

    const std::string& name() const { return name_; }
    const Point& position() const { return position_; }
    const Dimensions& dimensions() const { return dimensions_; }
    void set_position(const Point& position) { position_ = position; }
    void set_dimensions(const Dimensions& dimensions) { dimensions_ = dimensions; }
    // The position plus half the size, each half by integer division.
    Point centre() const { return Point(position_.x + dimensions_.width / 2, position_.y + dimensions_.height / 2); }
    bool contains(const Point& p) const {
        return p.x >= position_.x && p.x < position_.x + dimensions_.width && p.y >= position_.y &&
               p.y < position_.y + dimensions_.height;
    }

private:
    std::string name_;
    Point position_{0, 0};
    Dimensions dimensions_{10, 10};
};

}  // namespace quill::wander_trail
