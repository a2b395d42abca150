// Float colours to framework colours.
#include "kestrel/a3d/rgba_f.h"

#include <algorithm>

namespace quill::kestrel::a3d {

// Converts float colours to integer channels and packs those into 32 bits. channel_255 adds a half
// and truncates, so 0.5 gives 128; NaN gives 0 and values beyond the 32-bit range stop at its
// limits, because casting them would be undefined.
std::int32_t channel_255(float value) {
    const double scaled = static_cast<double>(value * 255.0f + 0.5f);
    if (!(scaled > -2147483648.0)) return scaled != scaled ? 0 : INT32_MIN;
    if (scaled >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(scaled);
}

Brio::Color color_of(const RgbaF& value) {
    return Brio::Color(channel_255(value.r), channel_255(value.g), channel_255(value.b), 255);
}

std::uint32_t packed_clamped(const Brio::Color& color) {
    auto clamp = [](std::int32_t c) { return static_cast<std::uint32_t>(std::clamp(c, 0, 255)); };
    // Clamping first keeps a channel from spilling into its neighbours: alpha 255, red 300, green
    // -5, blue 16 packs to 0xFFFF0010.
    return (clamp(color.mAlpha) << 24) | (clamp(color.mRed) << 16) | (clamp(color.mGreen) << 8) | clamp(color.mBlue);
}

}  // namespace quill::kestrel::a3d
