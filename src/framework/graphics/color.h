// A colour with alpha, as every drawing call of the framework passes it.
#pragma once

#include <cstdint>

namespace Brio {

class Color {
public:
    int32_t mRed = 0;
    int32_t mGreen = 0;
    int32_t mBlue = 0;
    int32_t mAlpha = 255;

    static const Color White;

    // Opaque black: the default colour is not transparent.
    Color() = default;
    Color(int32_t red, int32_t green, int32_t blue) : mRed(red), mGreen(green), mBlue(blue) {}
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    // From the packed form 0xAARRGGBB.
    explicit Color(uint32_t packed)
        : mRed((packed >> 16) & 255), mGreen((packed >> 8) & 255), mBlue(packed & 255), mAlpha((packed >> 24) & 255) {}
    // An opaque copy of another colour.
    static Color Opaque(const Color& other) { return Color(other.mRed, other.mGreen, other.mBlue); }

    // Unmasked on purpose: a channel outside 0..255 spills into its neighbours.
    uint32_t PackedARGB() const {
        return (uint32_t(mAlpha) << 24) | (uint32_t(mRed) << 16) | (uint32_t(mGreen) << 8) | uint32_t(mBlue);
    }

    int32_t GetRed() const { return mRed; }
    int32_t GetGreen() const { return mGreen; }
    int32_t GetBlue() const { return mBlue; }
    int32_t GetAlpha() const { return mAlpha; }

    bool operator==(const Color& o) const {
        return mRed == o.mRed && mGreen == o.mGreen && mBlue == o.mBlue && mAlpha == o.mAlpha;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

inline const Color Color::White{255, 255, 255, 255};

}  // namespace Brio
