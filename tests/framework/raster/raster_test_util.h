// Small destination and texture buffers for rasteriser tests.
#pragma once

#include "framework/raster/raster_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brio::rastertest {

// A destination of width x height pixels of 32 or 16 bits, with a pitch of its own.
struct Surface {
    int width;
    int height;
    bool wide;
    int stride;  // pixels per row
    std::vector<uint32_t> wideBits;
    std::vector<uint16_t> narrowBits;

    // extraStride adds unused pixels to each row, so the pitch can exceed the width. Only the
    // chosen buffer is filled, and a 16-bit surface keeps just the low half of fill.
    Surface(int w, int h, bool isWide, uint32_t fill, int extraStride = 0)
        : width(w), height(h), wide(isWide), stride(w + extraStride) {
        if (wide) wideBits.assign(static_cast<std::size_t>(stride) * h, fill);
        else narrowBits.assign(static_cast<std::size_t>(stride) * h, static_cast<uint16_t>(fill));
    }
    void* Bits() { return wide ? static_cast<void*>(wideBits.data()) : static_cast<void*>(narrowBits.data()); }
    uint32_t Pitch() const { return static_cast<uint32_t>(stride * (wide ? 4 : 2)); }
    // Steps by stride, not width, and widens a 16-bit pixel with zeros above it; x and y are not
    // checked.
    uint32_t At(int x, int y) const {
        std::size_t i = static_cast<std::size_t>(y) * stride + x;
        return wide ? wideBits[i] : narrowBits[i];
    }
};

// Turns plain numbers into 16.16 fixed point, 0.5 becoming 32768. Each colour byte lands in bits
// 16 to 23: alpha 100 becomes 100 << 16, while red is already in place and needs only its mask.
inline RasterVertex Vertex(double x, double y, double u = 0, double v = 0, uint32_t colour = 0) {
    RasterVertex r{};
    r.x = static_cast<int32_t>(x * 65536);
    r.y = static_cast<int32_t>(y * 65536);
    r.u = static_cast<int32_t>(u * 65536);
    r.v = static_cast<int32_t>(v * 65536);
    r.a = static_cast<int32_t>((colour >> 24) << 16);
    r.r = static_cast<int32_t>(colour & 0xFF0000);
    r.g = static_cast<int32_t>((colour & 0xFF00) << 8);
    r.b = static_cast<int32_t>((colour & 0xFF) << 16);
    return r;
}

// Keeps a pointer into texels, so the vector must outlive the result and must not be resized
// meanwhile.
inline RasterTexture Texture(const std::vector<uint32_t>& texels, int width, int height) {
    RasterTexture t{};
    t.texels = texels.data();
    t.width = width;
    t.height = height;
    t.count = width * height;
    return t;
}

}  // namespace Brio::rastertest
