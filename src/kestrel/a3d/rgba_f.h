// Colours as four floats, the value of colour tracks, and their conversion to framework colours.
#pragma once

#include <cstdint>

#include "framework/graphics/color.h"

namespace quill::kestrel::a3d {

struct RgbaF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    RgbaF() = default;
    RgbaF(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    bool operator==(const RgbaF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const RgbaF& o) const { return !(*this == o); }
};

// a + (b - a) * u per channel.
inline RgbaF lerp(const RgbaF& a, const RgbaF& b, float u) {
    return RgbaF(a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u);
}

// A channel of 0..1 as 0..255, rounded and truncated but not clamped: a track may drive a colour
// above 1 on purpose. Values beyond the int range saturate.
std::int32_t channel_255(float value);

// (r, g, b) of a float colour as 0..255 channels with alpha 255; the float alpha is not used.
Brio::Color color_of(const RgbaF& value);

// The packed 0xAARRGGBB form with every channel clamped to 0..255, so a channel driven above
// 255 never spills into its neighbour.
std::uint32_t packed_clamped(const Brio::Color& color);

}  // namespace quill::kestrel::a3d
