// The exact-colour palette builder and the mirrored-stretch rectangle mapping.
#pragma once

#include <cstdint>

#include "framework/graphics/rect.h"

namespace Brio {

// True when the pixels hold at most 256 distinct words: palette entry i is then the i-th distinct
// value in order of first appearance and each index byte names its pixel's entry. On false the
// outputs are partly written and must not be used. palette holds 256 words.
bool BuildPalette(const uint32_t* pixels, int32_t width, int32_t height, uint8_t* indices, uint32_t* palette);

// Maps the part of dest that survives clip back to the source of a mirrored stretch: the source
// is read from its right end. False when the mapped source is empty.
bool MapMirroredStretch(const Rect& srcRect, const Rect& clip, const Rect& destRect, FRect& srcOut,
                        Rect& clippedDestOut);

}  // namespace Brio
