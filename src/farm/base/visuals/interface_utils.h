// Helpers screens and controls share: the game's scroll images, the career's locations, and the
// debug circles and arcs that show radii on the field.
#pragma once

#include <set>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {
class ScrollablePanel;
class ScrollBarControl;
}  // namespace quill::kestrel

namespace sun_vale::utils {

// A vertical bar takes "data/scroll_bar/{up,down,thumb}_{normal,active,selected,disabled}" of
// the group "common_interface" when the three normal images exist; otherwise, and for a
// horizontal bar, the bar keeps its own images.
void init_scroll_bar(quill::kestrel::ScrollBarControl& bar);
// The same with the left and right buttons and the horizontal thumb ("thumb_hor_...") too.
void init_scrollable_panel(quill::kestrel::ScrollablePanel& panel);

// The "name" of every "location." element of "xml/init_locations.xml", in text order; read on
// the first call, and again while it lists none.
std::set<std::string> location_names();
// Forgets the names read, so the next call reads the list then current (a new data folder).
void reset_location_names();

// Midpoint circle in the context's colour, each point a two-pixel line.
void draw_circle(Brio::Graphics& g, int center_x, int center_y, int radius);
// Points every degree from the first angle to the last, joined by lines; angle 0 lies left of
// the centre and angles grow clockwise. Nothing when the last angle is below the first.
void draw_arc(Brio::Graphics& g, const quill::math::Point2<float>& center, float radius, float first_angle,
              float last_angle);
// The unrounded point of draw_arc's circle at the angle (degrees).
quill::math::Point2<float> point_on_circle(const quill::math::Point2<float>& center, float radius, float angle);

}  // namespace sun_vale::utils
