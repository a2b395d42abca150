// The two display pixel formats the framework runs on.
#include "framework/graphics/native_display.h"

namespace Brio {

// Fills in the masks, widths and shifts of a 16-bit or a 32-bit display word; in both, a channel's
// mask is its bit count of ones moved up by its shift.
void NativeDisplay::SetFormat565() {
    mColorBitCount = 16;
    mRedMask = 0xF800;
    mGreenMask = 0x07E0;
    mBlueMask = 0x001F;
    mRedBits = 5;
    mGreenBits = 6;
    mBlueBits = 5;
    mRedShift = 11;
    mGreenShift = 5;
    mBlueShift = 0;
}

void NativeDisplay::SetFormat8888() {
    mColorBitCount = 32;
    mRedMask = 0x00FF0000;
    mGreenMask = 0x0000FF00;
    mBlueMask = 0x000000FF;
    mRedBits = mGreenBits = mBlueBits = 8;
    mRedShift = 16;
    mGreenShift = 8;
    mBlueShift = 0;
}

}  // namespace Brio
