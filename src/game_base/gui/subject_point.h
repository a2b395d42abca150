// A named point of the movement paths that small creatures walk along.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel_game::gui {

// Held by shared pointer; ways hold their points, so a point lives as long as a way names it.
class SubjectPoint {
public:
    using Point = math::Point2<int>;

    SubjectPoint(std::string name, const Point& position) : name_(std::move(name)), position_(position) {}

    const std::string& name() const { return name_; }
    const Point& position() const { return position_; }
    void set_position(const Point& position) { position_ = position; }

private:
    std::string name_;
    Point position_;
};

}  // namespace quill::kestrel_game::gui
