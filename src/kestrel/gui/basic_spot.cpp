// Spots: the rectangle.
#include "kestrel/gui/basic_spot.h"

namespace quill::kestrel {

// Moves and resizes a rectangle stored as four edges, calling the matching hook only after a real
// change, when the new edges are already in place.
void BasicSpot::set_position(const Point& position) {
    if (position == this->position()) return;
    // Taken before the edges move: a spot from 10 to 30 moved to x 50 must end at 70.
    const Dimensions size = dimensions();
    left_ = position.x;
    top_ = position.y;
    right_ = left_ + size.width;
    bottom_ = top_ + size.height;
    on_position_changed();
}

void BasicSpot::set_dimensions(const Dimensions& dimensions) {
    if (dimensions.width == right_ - left_ && dimensions.height == bottom_ - top_) return;
    right_ = left_ + dimensions.width;
    bottom_ = top_ + dimensions.height;
    on_dimensions_changed();
}

}  // namespace quill::kestrel
