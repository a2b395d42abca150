// Pixel helpers shared by the memory image's software drawing: source resolution and blends.
#pragma once

#include "framework/graphics/memory_image.h"
#include "framework/raster/raster_types.h"

#include <cstdint>

namespace Brio::draw {

// The memory image that holds a source's pixels: a view is replaced by its parent, with rect
// moved by the view's offset. Marks the image as used as a source. Null when no memory image holds them.
inline MemoryImage* ResolveSource(Image* source, Rect& rect) {
    MemoryImage* image = source ? dynamic_cast<MemoryImage*>(source->PixelOwner(&rect)) : nullptr;
    if (image) image->mUsedAsSource = true;
    return image;
}

// Read source pixel i (in the source image's memory order) of a 32-bit or a palletized image.
struct DirectFetch {
    const uint32_t* bits;
    uint32_t operator()(size_t i) const { return bits[i]; }
    uint32_t operator[](size_t i) const { return bits[i]; }
};
struct PaletteFetch {
    const uint32_t* table;
    const uint8_t* indices;
    uint32_t operator()(size_t i) const { return table[indices[i]]; }
    uint32_t operator[](size_t i) const { return table[indices[i]]; }
};

// A palletized image with neither a pixel array nor a packed copy is read through its colour
// table, so drawing from it does not unpack a pixel array.
inline bool ReadsThroughPalette(const MemoryImage& image) {
    return !image.mBits && !image.mPackedBits && image.mColorTable && image.mColorIndices;
}

// Calls body with the fetch that reads source's pixels, so each loop is built once per store.
template <class Body>
void WithFetch(MemoryImage& source, Body&& body) {
    if (ReadsThroughPalette(source)) body(PaletteFetch{source.mColorTable.get(), source.mColorIndices.get()});
    else body(DirectFetch{source.GetBits()});
}

// The rasteriser's format code for a memory image as destination.
inline int32_t DestinationFormat(const MemoryImage& image) {
    return image.mForcedMode && !image.mHasAlpha && !image.mHasTrans ? RASTER_FORMAT_888 : RASTER_FORMAT_8888;
}

inline uint32_t Saturate(uint32_t v) { return v > 255 ? 255 : v; }

// Split blend: red and blue on the 0x00FF00FF word, green apart, each product shifted before adding.
inline uint32_t SplitBlend(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t inv = 256 - w;
    const uint32_t rb = ((((d & 0xFF00FFu) * inv) >> 8) + (((s & 0xFF00FFu) * w) >> 8)) & 0xFF00FFu;
    const uint32_t g = ((((d & 0xFF00u) * inv) >> 8) + (((s & 0xFF00u) * w) >> 8)) & 0xFF00u;
    return rb | g;
}

// Composite alpha of drawing weight a (0..255) over destination alpha dA: the new alpha and the
// source weight w; false when the new alpha is 0 (the pixel becomes 0).
inline bool CompositeAlpha(uint32_t dA, uint32_t a, uint32_t& newA, uint32_t& w) {
    if (dA == 255) {  // the common opaque destination, without the divisions
        newA = 255;
        w = a;
        return true;
    }
    newA = dA + ((255 - dA) * a) / 255;
    if (newA == 0) {
        w = 0;
        return false;
    }
    w = (a * 255) / newA;
    return true;
}

// The alpha-over blend of the fills, lines and spans: colour c (0x00RRGGBB) with weight a.
inline uint32_t AlphaOver(uint32_t d, uint32_t c, uint32_t a) {
    uint32_t newA, w;
    if (!CompositeAlpha(d >> 24, a, newA, w)) return 0;
    const uint32_t inv = 256 - w;
    const uint32_t r = (((d >> 16) & 0xFF) * inv + ((c >> 16) & 0xFF) * w) >> 8;
    const uint32_t g = (((d >> 8) & 0xFF) * inv + ((c >> 8) & 0xFF) * w) >> 8;
    const uint32_t b = ((d & 0xFF) * inv + (c & 0xFF) * w) >> 8;
    return (newA << 24) | (r << 16) | (g << 8) | b;
}

// The blit paths of the normal draw mode, one source word s onto destination word d.
struct OverOp {
    void operator()(uint32_t& d, uint32_t s) const {
        const uint32_t sA = s >> 24;
        if (sA == 0) return;
        uint32_t newA, w;
        CompositeAlpha(d >> 24, sA, newA, w);
        d = (newA << 24) | SplitBlend(d, s, w);
    }
};

struct GreyOp {
    uint32_t k, kA;
    void operator()(uint32_t& d, uint32_t s) const {
        const uint32_t t = ((s >> 24) * kA) / 255;
        if (t == 0) return;
        uint32_t newA, w;
        if (!CompositeAlpha(d >> 24, t, newA, w)) return;
        const uint32_t inv = 256 - w;
        const uint32_t scaled = (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const uint32_t red = (((scaled >> 16) & 0xFF) * w + ((d >> 16) & 0xFF) * inv) >> 8;
        const uint32_t blue = (((scaled & 0xFF) * w) >> 8) + (((d & 0xFF) * inv) >> 8);
        const uint32_t green = (((d >> 8) & 0xFF) * inv + ((((s >> 8) & 0xFF) * w * k) >> 8)) >> 8;
        d = (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
    }
};

struct ColourOp {
    uint32_t kR, kG, kB, kA;
    void operator()(uint32_t& d, uint32_t s) const {
        const uint32_t t = ((s >> 24) * kA) / 255;
        if (t == 0) return;
        uint32_t newA, w;
        if (!CompositeAlpha(d >> 24, t, newA, w)) return;
        const uint32_t inv = 256 - w;
        const uint32_t red = (((s >> 16) & 0xFF) * w * kR + ((d >> 16) & 0xFF) * inv * 256) >> 16;
        const uint32_t green = (((((s >> 8) & 0xFF) * w * kG) >> 8) + ((d >> 8) & 0xFF) * inv) >> 8;
        const uint32_t blue = (((s & 0xFF) * w * kB) >> 16) + (((d & 0xFF) * inv) >> 8);
        d = (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
    }
};

// rect held to the image's bounds.
inline Rect ClipToImage(const Rect& rect, const Image& image) {
    return rect.Intersection(Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

}  // namespace Brio::draw
