// Base of the display interfaces: the display's pixel format, which the image tables are built for.
#pragma once

#include <cstdint>

namespace Brio {

class NativeDisplay {
public:
    virtual ~NativeDisplay() = default;

    int32_t mColorBitCount = 0;
    uint32_t mRedMask = 0, mGreenMask = 0, mBlueMask = 0;
    // Bits per channel (1 to 8) and the position of each channel's lowest bit in a display word.
    int32_t mRedBits = 0, mGreenBits = 0, mBlueBits = 0;
    int32_t mRedShift = 0, mGreenShift = 0, mBlueShift = 0;

    // Sets the format of a 5-6-5 or a 32-bit (8-8-8) display.
    void SetFormat565();
    void SetFormat8888();
};

}  // namespace Brio
