// Field distances of the plant functions.
#include "farm/plants/vegetation_reach.h"

#include <cmath>

#include "farm/base/visuals/interface_utils.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/field_item_hit_test.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"

namespace sun_vale {

quill::math::Point2<int> pest_field_point(const Bug& pest) {
    const Bug::PointF p = pest.position();
    // 10.5 gives 11. For negative coordinates the cut goes toward zero, so -3.7 gives -3.
    return quill::math::Point2<int>(static_cast<int>(std::trunc(p.x + 0.5f)), static_cast<int>(std::trunc(p.y + 0.5f)));
}

bool within_reach(const quill::math::Point2<int>& a, const quill::math::Point2<int>& b, double reach) {
    // A distance of exactly 50 is outside a reach of 50. With a reach of 0 or less nothing is
    // within it, not even the same point.
    return static_cast<double>(field_distance(a, b)) < reach;
}

bool plant_field_point(const Vegetation& plant, quill::math::Point2<int>& point) {
    Ridge* ridge = plant.ridge();
    // The point is left untouched here, so the caller must look at the result before using it.
    if (!ridge) return false;
    point = ridge->center_position();
    return true;
}

void draw_reach_circle(Brio::Graphics& g, const Brio::Color& colour, const quill::math::Point2<int>& centre,
                       std::int32_t radius) {
    // Kept as a copy, because the next call changes the context's colour.
    const Brio::Color former = g.GetColor();
    g.SetColor(colour);
    utils::draw_circle(g, centre.x, centre.y, radius);
    g.SetColor(former);
}

}  // namespace sun_vale
