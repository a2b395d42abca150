// Spots: the rectangle.
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {

// Keeps the spot's rectangle and calls the virtual hooks when it is set. The new rectangle is
// stored before a hook runs, so an override already reads the new values. Sizes are changed from
// the top left corner, which stays in place.
void BasicSpot::set_position(const Point& position) {
    const Dimensions size = dimensions();
    rectangle_ = Box(position, size);
    on_position_changed();
}

void BasicSpot::set_dimensions(const Dimensions& dimensions) {
    if (dimensions.width == rectangle_.width() && dimensions.height == rectangle_.height()) return;
    rectangle_.max_x = rectangle_.min_x + dimensions.width;
    rectangle_.max_y = rectangle_.min_y + dimensions.height;
    on_dimensions_changed();
}

void BasicSpot::set_rectangle(const Box& rectangle) {
    if (rectangle == rectangle_) return;
    // Both comparisons need the old rectangle, so they come before the assignment.
    const bool moved = rectangle.min_x != rectangle_.min_x || rectangle.min_y != rectangle_.min_y;
    const bool resized = rectangle.width() != rectangle_.width() || rectangle.height() != rectangle_.height();
    rectangle_ = rectangle;
    if (moved) on_position_changed();
    if (resized) on_dimensions_changed();
}

}  // namespace quill::kestrel
