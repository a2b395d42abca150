// Builds a colour table by binary search over the distinct values seen so far.
#include "framework/graphics/palette_builder.h"

#include <algorithm>
#include <cstring>

namespace Brio {

// Turns pixels into palette indices and maps a clipped, mirrored stretch back to its source; the
// two functions share no state. The palette search keeps its values sorted for lookup, with a
// parallel array giving each value's palette entry, so the palette itself stays in order of first
// appearance.
bool BuildPalette(const uint32_t* pixels, int32_t width, int32_t height, uint8_t* indices, uint32_t* palette) {
    if (width <= 0 || height <= 0) return true;
    size_t n = size_t(width) * size_t(height);
    uint32_t sorted[256];
    uint8_t sortedIndex[256];
    int count = 1;
    sorted[0] = pixels[0];
    sortedIndex[0] = 0;
    palette[0] = pixels[0];
    indices[0] = 0;
    for (size_t p = 1; p < n; ++p) {
        uint32_t value = pixels[p];
        uint32_t* at = std::lower_bound(sorted, sorted + count, value);
        int pos = int(at - sorted);
        if (pos < count && sorted[pos] == value) {
            indices[p] = sortedIndex[pos];
            continue;
        }
        if (count == 256) return false;
        // Both arrays shift alike, keeping each value beside its index: pixels 9, 4, 9 leave
        // sorted as 4, 9 and sortedIndex as 1, 0, with indices 0, 1, 0.
        std::memmove(sorted + pos + 1, sorted + pos, size_t(count - pos) * sizeof(uint32_t));
        std::memmove(sortedIndex + pos + 1, sortedIndex + pos, size_t(count - pos));
        sorted[pos] = value;
        sortedIndex[pos] = uint8_t(count);
        palette[count] = value;
        indices[p] = uint8_t(count);
        ++count;
    }
    return true;
}

bool MapMirroredStretch(const Rect& srcRect, const Rect& clip, const Rect& destRect, FRect& srcOut,
                        Rect& clippedDestOut) {
    Rect k = destRect.Intersection(clip);
    clippedDestOut = k;
    if (destRect.mWidth == 0 || destRect.mHeight == 0) return false;
    double fx = double(srcRect.mWidth) / destRect.mWidth;
    double fy = double(srcRect.mHeight) / destRect.mHeight;
    // Columns clipped off the right of dest come off the left of the source: source width 50, dest
    // 0 to 100 clipped to 0 to 30 gives fx 0.5, mX 35 and mWidth 15.
    srcOut.mX = fx * (double(destRect.mX) + destRect.mWidth - k.mX - k.mWidth) + srcRect.mX;
    srcOut.mY = fy * (double(k.mY) - destRect.mY) + srcRect.mY;
    srcOut.mWidth = srcRect.mWidth + fx * (double(k.mWidth) - destRect.mWidth);
    srcOut.mHeight = srcRect.mHeight + fy * (double(k.mHeight) - destRect.mHeight);
    return srcOut.mWidth > 0 && srcOut.mHeight > 0;
}

}  // namespace Brio
