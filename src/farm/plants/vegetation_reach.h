// How the plant functions that act around their plant measure the field: whole pixels, a pest's
// place rounded half up, a thing within reach when strictly closer than the radius.
#pragma once

#include <cstdint>

#include "quill/math/point2.h"

namespace Brio {
class Color;
class Graphics;
}  // namespace Brio

namespace sun_vale {

class Bug;
class Vegetation;

// The pest's field position, each coordinate trunc(v + 0.5).
quill::math::Point2<int> pest_field_point(const Bug& pest);
// Strictly closer than the reach (the distance truncated to whole pixels).
bool within_reach(const quill::math::Point2<int>& a, const quill::math::Point2<int>& b, double reach);
// The centre point of the plant's ridge; false when the plant stands on none.
bool plant_field_point(const Vegetation& plant, quill::math::Point2<int>& point);
// A circle outline in the colour; the context's colour is restored.
void draw_reach_circle(Brio::Graphics& g, const Brio::Color& colour, const quill::math::Point2<int>& centre,
                       std::int32_t radius);

}  // namespace sun_vale
