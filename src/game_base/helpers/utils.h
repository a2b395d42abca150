// Small helpers the game layers share: pixel hit tests, names that end in a number, and plane
// geometry.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Color;
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel_game::utils {

// Pixel tests. A point is inside when 0 <= x < width and 0 <= y < height.
// False when the point is outside; else stores the pixel's alpha (0 to 255).
bool pixel_alpha(Brio::Image& image, const math::Point2<int>& point, int& alpha);
// Outside, or alpha below 255.
bool is_not_opaque_at(Brio::Image& image, const math::Point2<int>& point);
// Outside, or alpha 0.
bool is_transparent_at(Brio::Image& image, const math::Point2<int>& point);
// Inside and alpha not 0: the common hit test, a click counts only on a visible pixel.
bool is_visible_at(Brio::Image& image, const math::Point2<int>& point);

// True when the name ends in decimal digits after at least one other character; the number
// (leading zeros allowed, capped at the int range) goes to *number when given.
bool name_number(const std::string& name, int* number = nullptr);
// Cuts the trailing number and an underscore right before it: location_12 and level3 give
// location and level. Names without a trailing number, or made only of digits, stay.
void strip_name_number(std::string& name);

// The angle atan2(a.x - b.x, a.y - b.y) in radians: 0 when b lies straight above a on screen,
// -pi/2 when to the right, pi/2 to the left, pi below.
float direction_angle(const math::Point2<int>& a, const math::Point2<int>& b);
// Scales v to the length; a zero vector has no direction and stays as it is.
void set_length(math::Vector2<float>& v, float length);
// A line from `from` to `to` with a head of two strokes 10 long, turned 22.5 degrees either
// side, in the colour; the context's colour is restored afterwards.
void draw_arrow(const math::Point2<int>& from, const math::Point2<int>& to, Brio::Graphics& graphics,
                const Brio::Color& color);

}  // namespace quill::kestrel_game::utils
