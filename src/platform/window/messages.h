// Window message numbers, parameter packing and the flags carried in message parameters.
#pragma once

#include <cstdint>

namespace platform::window {

class Window;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// One message as the pump hands it out: target window (null for a thread message such as
// WM_QUIT), number, the two parameters, the tick time in ms and the cursor in client coordinates.
struct Message {
    Window* window = nullptr;
    std::uint32_t message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    std::uint32_t time = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Message numbers keep their well-known values: demo files and window procedures rely on them.
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CREATE = 0x0001;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_MOVE = 0x0003;
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
constexpr std::uint32_t WM_ENABLE = 0x000A;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_QUERYOPEN = 0x0013;
constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
constexpr std::uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr std::uint32_t WM_ENDSESSION = 0x0016;
constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr std::uint32_t WM_SETCURSOR = 0x0020;
constexpr std::uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
constexpr std::uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
// Key messages lie from WM_KEYFIRST to WM_KEYLAST, mouse messages from WM_MOUSEFIRST to
// WM_MOUSELAST, both ends included.
constexpr std::uint32_t WM_KEYFIRST = 0x0100;
constexpr std::uint32_t WM_KEYLAST = 0x0108;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_SYSCHAR = 0x0106;
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_MOUSEFIRST = 0x0200;
constexpr std::uint32_t WM_MOUSELAST = 0x020D;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
// The cursor rested over the window for the hover time; it left the window.
constexpr std::uint32_t WM_MOUSEHOVER = 0x02A1;
constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr std::uint32_t WM_USER = 0x0400;
constexpr std::uint32_t WM_APP = 0x8000;
// Numbers handed out for registered names (register_window_message), to the last one.
constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;
constexpr std::uint32_t kLastRegisteredMessage = 0xFFFF;

// System commands (wparam of WM_SYSCOMMAND).
constexpr WParam SC_CLOSE = 0xF060;
constexpr WParam SC_SCREENSAVE = 0xF140;
constexpr WParam SC_MONITORPOWER = 0xF170;

// Button and modifier flags in the wparam of mouse messages.
namespace mouse_flag {
constexpr WParam Left = 0x0001;
constexpr WParam Right = 0x0002;
constexpr WParam Shift = 0x0004;
constexpr WParam Control = 0x0008;
constexpr WParam Middle = 0x0010;
}  // namespace mouse_flag

// wparam of WM_SIZE.
namespace size_kind {
constexpr WParam Restored = 0;
constexpr WParam Minimized = 1;
constexpr WParam Maximized = 2;
}  // namespace size_kind

// Low word of the wparam of WM_ACTIVATE.
namespace activation {
constexpr WParam Inactive = 0;
constexpr WParam Active = 1;
}  // namespace activation

// Hit-test code in the low word of WM_SETCURSOR's lparam.
constexpr LParam kHitClient = 1;

// Bits of the lparam of key messages, above the 16-bit repeat count.
namespace key_bit {
constexpr LParam Extended = LParam(1) << 24;
constexpr LParam AltDown = LParam(1) << 29;
constexpr LParam WasDown = LParam(1) << 30;
constexpr LParam Released = LParam(1) << 31;
}  // namespace key_bit

// One notch of the mouse wheel.
constexpr int kWheelDelta = 120;

// Two 16-bit halves packed into one parameter, low first (as the window messages carry points).
constexpr LParam make_lparam(int low, int high) {
    return LParam((std::uint32_t(std::uint16_t(low)) | (std::uint32_t(std::uint16_t(high)) << 16)));
}
constexpr WParam make_wparam(int low, int high) { return WParam(std::uint32_t(make_lparam(low, high))); }
constexpr std::uint16_t low_word(std::uintptr_t value) { return std::uint16_t(value & 0xFFFF); }
constexpr std::uint16_t high_word(std::uintptr_t value) { return std::uint16_t((value >> 16) & 0xFFFF); }
// Signed coordinates of a point parameter (a captured mouse may lie left of or above the window).
constexpr int x_param(LParam value) { return std::int16_t(low_word(std::uintptr_t(value))); }
constexpr int y_param(LParam value) { return std::int16_t(high_word(std::uintptr_t(value))); }
// Signed wheel distance in the high word of WM_MOUSEWHEEL's wparam.
constexpr int wheel_delta(WParam value) { return std::int16_t(high_word(value)); }

}  // namespace platform::window
