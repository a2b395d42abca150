// The rasteriser's 16.16 fixed-point operations, computed with explicit wrap so results are bit-exact.
#pragma once

#include <cstdint>

namespace Brio::raster {

// Two's-complement wrap of a 64-bit or 32-bit pattern; defined for every value.
inline int32_t Wrap32(uint32_t v) { return static_cast<int32_t>(v); }
inline int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

inline int32_t Add32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// Product modulo 2^64 followed by an arithmetic shift.
inline int64_t MulShift64(int64_t a, int64_t b, int shift) {
    uint64_t product = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);
    return static_cast<int64_t>(product) >> shift;
}

// 1/d in 32.32 fixed point; d is a non-zero 16.16 value.
inline int64_t Reciprocal(int32_t d) { return (int64_t{1} << 48) / d; }

// delta / d in 16.16, with the reciprocal of d already formed.
inline int32_t GradientR(int32_t delta, int64_t reciprocal) { return Low32(MulShift64(delta, reciprocal, 32)); }
inline int32_t Gradient(int32_t delta, int32_t d) { return GradientR(delta, Reciprocal(d)); }

// (s * t) >> 16 of two 16.16 values.
inline int32_t Scale(int32_t s, int32_t t) { return Low32((int64_t{s} * t) >> 16); }

// Smallest integer not below y; Snap is the same in 16.16.
inline int32_t Ceiling(int32_t y) { return Wrap32(static_cast<uint32_t>(y) + 0xFFFFu) >> 16; }
inline int32_t Snap(int32_t x) { return Wrap32((static_cast<uint32_t>(x) + 0xFFFFu) & 0xFFFF0000u); }

}  // namespace Brio::raster
