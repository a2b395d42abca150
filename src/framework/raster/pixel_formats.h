// The four destination pixel formats of the rasteriser: opaque write and blend of each.
#pragma once

#include <cstdint>

namespace Brio::raster {

// Colours inside a filler travel as 0x00RRGGBB words; blends take the contribution P and alpha a.
inline uint32_t Red(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t c) { return c & 0xFF; }
inline uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// 32-bit destination with its own alpha: the source is composited over it.
struct Format8888 {
    using Pixel = uint32_t;
    static constexpr bool kWide = true;

    static void Opaque(Pixel* p, uint32_t s) { *p = 0xFF000000u | s; }

    static void Blend(Pixel* p, uint32_t src, uint32_t a) {
        uint32_t d = *p;
        uint32_t da = d >> 24;
        uint32_t inv = 256 - a;
        if (da == 255 && a != 0) {
            // Opaque destination: g = 256, so out = P + floor(floor(D * 255 / 256) * (256 - a) / 256),
            // where floor(D * 255 / 256) is D less one for every non-zero channel. Red and blue are
            // weighted together; no channel exceeds 254, so nothing carries.
            const uint32_t nonZero = ((((d & 0x7F7F7Fu) + 0x7F7F7Fu) | d) >> 7) & 0x010101u;
            const uint32_t dim = (d & 0xFFFFFFu) - nonZero;
            const uint32_t rb = (((dim & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu;
            const uint32_t g = (((dim & 0xFF00u) * inv) >> 8) & 0xFF00u;
            *p = 0xFF000000u | (src + rb + g);
            return;
        }
        uint32_t cover = 256 - (((256 - da) * inv) >> 8);
        if (cover == 0) {
            *p = 0;
            return;
        }
        uint32_t r = (Red(src) * 256 + ((Red(d) * da) >> 8) * inv) / cover;
        uint32_t g = (Green(src) * 256 + ((Green(d) * da) >> 8) * inv) / cover;
        uint32_t b = (Blue(src) * 256 + ((Blue(d) * da) >> 8) * inv) / cover;
        *p = ((cover - 1) << 24) | Rgb(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
    }
};

// 32-bit destination treated as opaque; alpha always written 255.
struct Format888 {
    using Pixel = uint32_t;
    static constexpr bool kWide = true;

    static void Opaque(Pixel* p, uint32_t s) { *p = 0xFF000000u | s; }

    static void Blend(Pixel* p, uint32_t src, uint32_t a) {
        uint32_t d = *p;
        uint32_t w = 255 - a;
        // Red and blue weighted together, 16 bits apart; P_c <= a keeps each channel in its byte.
        uint32_t rb = (((d & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        uint32_t g = (((d & 0xFF00u) * w) >> 8) & 0xFF00u;
        *p = 0xFF000000u | (src + rb + g);
    }
};

// 16-bit 5-6-5 destination.
struct Format565 {
    using Pixel = uint16_t;
    static constexpr bool kWide = false;

    static void Opaque(Pixel* p, uint32_t s) {
        *p = static_cast<uint16_t>(((s >> 8) & 0xF800) | ((s >> 5) & 0x07E0) | ((s >> 3) & 0x001F));
    }

    static void Blend(Pixel* p, uint32_t src, uint32_t a) {
        uint32_t d = *p;
        uint32_t w = (255 - a) >> 3;
        uint32_t r = (Red(src) >> 3) + (((d >> 11) * w) >> 5);
        uint32_t g = (Green(src) >> 2) + ((((d >> 5) & 0x3F) * w) >> 5);
        uint32_t b = (Blue(src) >> 3) + (((d & 0x1F) * w) >> 5);
        *p = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
};

// 16-bit 5-5-5 destination; bit 15 is always written 0.
struct Format555 {
    using Pixel = uint16_t;
    static constexpr bool kWide = false;

    static void Opaque(Pixel* p, uint32_t s) {
        *p = static_cast<uint16_t>(((s >> 9) & 0x7C00) | ((s >> 6) & 0x03E0) | ((s >> 3) & 0x001F));
    }

    static void Blend(Pixel* p, uint32_t src, uint32_t a) {
        uint32_t d = *p;
        uint32_t w = (255 - a) >> 3;
        uint32_t r = (Red(src) >> 3) + ((((d >> 10) & 0x1F) * w) >> 5);
        uint32_t g = (Green(src) >> 3) + ((((d >> 5) & 0x1F) * w) >> 5);
        uint32_t b = (Blue(src) >> 3) + (((d & 0x1F) * w) >> 5);
        *p = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
};

}  // namespace Brio::raster
