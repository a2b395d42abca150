// Clicks on items lying on the field.
#include "farm/plants/field_item_hit_test.h"

#include <cmath>

#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"

namespace sun_vale {

namespace {

// Decides whether a click meets an item, first by the animation's pixel under the point, then by
// plain distance. A transparent pixel doesn't reject the click, so small or thin pictures stay
// easy to hit near their place.
constexpr std::uint32_t kFieldItemHitAlpha = 10;

}  // namespace

std::int64_t field_distance(const quill::math::Point2<int>& a, const quill::math::Point2<int>& b) {
    // Widened before subtracting, since the difference of two ints may not fit in an int.
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return static_cast<std::int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

bool field_item_hit_test(const quill::kestrel::a3d::AnimationRender* render,
                         const quill::math::Point2<int>& field_position, std::int32_t radius,
                         const quill::math::Point2<int>& point) {
    if (render && render->has_animation()) {
        const quill::math::Point2<float> offset(static_cast<float>(point.x) - static_cast<float>(field_position.x),
                                                static_cast<float>(point.y) - static_cast<float>(field_position.y));
        const std::uint32_t colour = render->animation()->get_pixel(offset, render->time(), true, 1.0f);
        if ((colour >> 24) >= kFieldItemHitAlpha) return true;
    }
    // Truncation favours the click: 14 across and 14 down is 19.8, counted as 19, and hits a
    // radius of 20.
    return field_distance(point, field_position) < radius;
}

}  // namespace sun_vale
