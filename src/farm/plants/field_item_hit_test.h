// The click test shared by the items lying on the field (pest drops, prizes, quest items).
#pragma once

#include <cstdint>

#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

// A hit when the render's animation (when there is one) has a pixel of alpha 10 or more at the
// point's offset from the item's place, or when the point lies closer than the radius (the
// distance truncated to whole pixels).
bool field_item_hit_test(const quill::kestrel::a3d::AnimationRender* render,
                         const quill::math::Point2<int>& field_position, std::int32_t radius,
                         const quill::math::Point2<int>& point);

// Whole pixels between two points: the square root of the summed squares, truncated.
std::int64_t field_distance(const quill::math::Point2<int>& a, const quill::math::Point2<int>& b);

}  // namespace sun_vale
