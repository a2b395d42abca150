// A named point of the movement paths that small creatures walk along, kept in a property node.
#pragma once

#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel {
class RectanglePropertyHolder;
}

namespace quill::kestrel_game::gui {

// Held by shared pointer; ways hold their points, so a point lives as long as a way names it.
// The node's rectangle ("position" is its top-left corner, "dimensions" its size) decides where
// the point is: its centre.
class SubjectPoint {
public:
    using Point = math::Point2<int>;

    // Bound to the node at `node_path` of the document `manager_id`: the rectangle defaults to
    // (0, 0) and 15 x 15, "deep_level" to 100; both follow later changes of the node.
    SubjectPoint(std::string name, const std::string& manager_id, const std::string& node_path);
    // A point of no document, standing where it is put.
    SubjectPoint(std::string name, const Point& position);
    ~SubjectPoint();
    SubjectPoint(const SubjectPoint&) = delete;
    SubjectPoint& operator=(const SubjectPoint&) = delete;

    const std::string& name() const { return name_; }
    const Point& position() const { return position_; }
    int deep_level() const { return deep_level_; }
    // Moves the centre there, through the node when the point has one.
    void set_position(const Point& centre);
    // The node's holder; null for a point of no document.
    kestrel::RectanglePropertyHolder* rectangle() const { return rectangle_.get(); }

private:
    void on_rect_position_changed(const Point& corner);

    std::string name_;
    Point position_;
    int deep_level_ = 100;
    std::unique_ptr<kestrel::RectanglePropertyHolder> rectangle_;
};

}  // namespace quill::kestrel_game::gui
