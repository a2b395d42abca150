// Identifiers of the DirectDraw stand-in: result codes, flags, pixel formats and surface descriptions.
#pragma once

#include <cstdint>

namespace platform::ddraw {

// Results as the display code expects them of DirectDraw: 0 is success, failures are negative.
using Result = std::int32_t;

enum : Result {
    kOk = 0,
    kGenericFailure = -1,
    kInvalidParams = -2,
    kInvalidPixelFormat = -3,
    kInvalidRect = -4,
    kSurfaceLost = -5,
    kSurfaceBusy = -6,
    kNotLocked = -7,
    kOutOfMemory = -8,
    kOutOfVideoMemory = -9,
    kVerticalBlankInProgress = -10,
    kUnsupported = -11,
    kExclusiveRefused = -12,
    kNoExclusiveMode = -13,
    kInvalidMode = -14,
    kNoCooperativeLevel = -15,
    kPrimaryExists = -16,
    kNoColorKey = -17,
    kNotFlippable = -18,
    kNoWindow = -19,
};

inline bool failed(Result r) { return r < 0; }

// A readable text for any result; unknown codes give a text with the number.
const char* result_text(Result r);

// Bits per pixel (16, 24 or 32) and the channel masks; the top byte of a 32-bit pixel is unused.
struct PixelFormat {
    int bit_count = 0;
    std::uint32_t red_mask = 0;
    std::uint32_t green_mask = 0;
    std::uint32_t blue_mask = 0;

    bool operator==(const PixelFormat& o) const {
        return bit_count == o.bit_count && red_mask == o.red_mask && green_mask == o.green_mask &&
               blue_mask == o.blue_mask;
    }
    bool operator!=(const PixelFormat& o) const { return !(*this == o); }
};

constexpr PixelFormat kFormat565{16, 0xF800, 0x07E0, 0x001F};
constexpr PixelFormat kFormat555{16, 0x7C00, 0x03E0, 0x001F};
constexpr PixelFormat kFormat888{32, 0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr PixelFormat kFormat24{24, 0x00FF0000, 0x0000FF00, 0x000000FF};

// Surface capabilities.
enum : std::uint32_t {
    kCapsPrimary = 1u << 0,
    kCapsOffscreenPlain = 1u << 1,
    kCapsSystemMemory = 1u << 2,
    kCapsVideoMemory = 1u << 3,
    kCapsFlip = 1u << 4,
    kCapsComplex = 1u << 5,
    kCapsBackBuffer = 1u << 6,
};

// Which fields of a description are given.
enum : std::uint32_t {
    kDescCaps = 1u << 0,
    kDescWidth = 1u << 1,
    kDescHeight = 1u << 2,
    kDescBackBufferCount = 1u << 3,
    kDescPixelFormat = 1u << 4,
    kDescPitch = 1u << 5,
};

// What a surface is asked to be, and what a lock or a query answers about it.
struct SurfaceDesc {
    std::uint32_t flags = 0;
    std::uint32_t caps = 0;
    int width = 0;
    int height = 0;
    int back_buffer_count = 0;
    // Bytes from one row to the next; set by lock and by get_desc.
    int pitch = 0;
    // The first pixel while locked; null otherwise.
    void* memory = nullptr;
    PixelFormat format;
};

// Lock flags. A surface has one lock at a time; the wait flag only tells it the caller may wait.
enum : std::uint32_t {
    kLockWait = 1u << 0,
    kLockReadOnly = 1u << 1,
    kLockWriteOnly = 1u << 2,
};

// Blit flags.
enum : std::uint32_t {
    kBltWait = 1u << 0,
    // Source pixels equal to the source's colour key are left out.
    kBltKeySrc = 1u << 1,
    // The effects record is read (arithmetic stretching; no effect beyond the stretch itself here).
    kBltDdFx = 1u << 2,
    // Fills the destination rectangle with the effects record's fill colour; no source.
    kBltColorFill = 1u << 3,
};

enum : std::uint32_t {
    kFxArithStretchY = 1u << 0,
};

// The blit effects record.
struct BltFx {
    std::uint32_t fx = 0;
    std::uint32_t fill_color = 0;
};

// left, top, right, bottom: right and bottom are one past the last pixel.
struct RectL {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Cooperative levels.
enum : std::uint32_t {
    kCoopNormal = 1u << 0,
    kCoopExclusive = 1u << 1,
    kCoopFullScreen = 1u << 2,
};

// Waits for the vertical blank: the start of the next one.
enum : std::uint32_t {
    kWaitBlankBegin = 1u << 0,
};

}  // namespace platform::ddraw
