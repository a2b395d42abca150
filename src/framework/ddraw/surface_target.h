// A locked display surface as the surface kernels see it: rows, channel masks and the spread forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/graphics/rect.h"
#include "platform/ddraw/ddraw_types.h"

namespace Brio::surface {

// Red, green and blue, in that order.
struct Channel {
    uint32_t mask = 0;
    int32_t shift = 0;
    int32_t count = 0;  // bits
    uint32_t top = 0;   // the largest channel value, 2^count - 1
};

struct Target {
    uint8_t* memory = nullptr;
    int32_t pitch = 0;  // bytes per row
    int32_t bits = 0;   // 16 or 32
    int32_t width = 0;
    int32_t height = 0;
    Channel ch[3];
    // The spread mask of a 5-6-5 or 5-5-5 surface (green moved to the upper half word); 0 for others.
    uint32_t spread = 0;

    // Row y, addressed by words as pitch / 2 or pitch / 4 words per row.
    template <class P>
    P* Row(int32_t y) const {
        return reinterpret_cast<P*>(memory) + ptrdiff_t(y) * ptrdiff_t(pitch / int32_t(sizeof(P)));
    }
    size_t Stride() const { return size_t(pitch / (bits / 8)); }
    Rect Bounds() const { return Rect(0, 0, width, height); }
    bool Is565() const { return bits == 16 && ch[0].mask == 0xF800 && ch[1].mask == 0x07E0 && ch[2].mask == 0x001F; }
    bool Is555() const { return bits == 16 && ch[0].mask == 0x7C00 && ch[1].mask == 0x03E0 && ch[2].mask == 0x001F; }
};

inline Channel MakeChannel(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (!mask) return c;
    c.shift = __builtin_ctz(mask);
    c.count = 32 - __builtin_clz(mask) - c.shift;
    c.top = (c.count >= 32) ? 0xFFFFFFFFu : ((1u << c.count) - 1);
    return c;
}

// False for a surface the kernels cannot draw on (a depth other than 16 or 32 bits).
inline bool MakeTarget(const platform::ddraw::SurfaceDesc& desc, Target& t) {
    if (!desc.memory || (desc.format.bit_count != 16 && desc.format.bit_count != 32)) return false;
    t.memory = static_cast<uint8_t*>(desc.memory);
    t.pitch = desc.pitch;
    t.bits = desc.format.bit_count;
    t.width = desc.width;
    t.height = desc.height;
    t.ch[0] = MakeChannel(desc.format.red_mask);
    t.ch[1] = MakeChannel(desc.format.green_mask);
    t.ch[2] = MakeChannel(desc.format.blue_mask);
    t.spread = t.Is565() ? 0x07E0F81Fu : t.Is555() ? 0x03E07C1Fu : 0u;
    // Channels of 1 to 8 bits only: the conversions shift by 8 - bits.
    for (const Channel& c : t.ch)
        if (c.count < 1 || c.count > 8) return false;
    return true;
}

// A 16-bit value with green moved up, so three channels scale with one multiplication.
inline uint32_t Spread(uint32_t v, uint32_t x) { return ((v & 0xFFFFu) * 0x10001u) & x; }
inline uint32_t Fold(uint32_t t) { return (t | (t >> 16)) & 0xFFFFu; }

}  // namespace Brio::surface
