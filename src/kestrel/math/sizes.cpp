// Fitting sizes into boxes, and powers of two.
#include "kestrel/math/sizes.h"

namespace quill::kestrel {

void fit_size(const math::Dimensions2<int>& box, math::Dimensions2<int>& size, math::Point2<int>& offset) {
    // A size without area has no aspect to keep: it stays, centred.
    if (size.width <= 0 || size.height <= 0) {
        offset = math::Point2<int>((box.width - size.width) / 2, (box.height - size.height) / 2);
        return;
    }
    // At least one ratio makes its side fill the box exactly. A 200 x 100 size in a 100 x 100 box
    // gives sx 0.5 and sy 1, so s is 0.5, the size becomes 100 x 50 and the offset (0, 25).
    const float sx = static_cast<float>(box.width) / static_cast<float>(size.width);
    const float sy = static_cast<float>(box.height) / static_cast<float>(size.height);
    const float s = sy < sx ? sy : sx;
    // Adding 0.5 before the cast rounds to the nearest pixel. A very thin side can round to 0:
    // 1000 x 1 in a 100 x 100 box ends as 100 x 0.
    size.width = static_cast<int>(size.width * s + 0.5f);
    size.height = static_cast<int>(size.height * s + 0.5f);
    offset = math::Point2<int>((box.width - size.width) / 2, (box.height - size.height) / 2);
}

void fit_size(const math::Dimensions2<float>& box, math::Dimensions2<float>& size, math::Point2<float>& offset) {
    // The negated tests also catch NaN, which a plain `<= 0` would let through to the divisions.
    if (!(size.width > 0) || !(size.height > 0)) {
        offset = math::Point2<float>((box.width - size.width) * 0.5f, (box.height - size.height) * 0.5f);
        return;
    }
    const float sx = box.width / size.width;
    const float sy = box.height / size.height;
    const float s = sy < sx ? sy : sx;
    size.width *= s;
    size.height *= s;
    offset = math::Point2<float>((box.width - size.width) * 0.5f, (box.height - size.height) * 0.5f);
}

void next_power_of_two(std::uint32_t& value) {
    // Above 2^31 the shift would push the only bit out, leaving p at 0 and the loop without an
    // end.
    if (value > (1u << 31)) return;
    std::uint32_t p = 1;
    while (p < value) p <<= 1;
    value = p;
}

}  // namespace quill::kestrel
