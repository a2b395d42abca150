// Placeholder bodies of the memory image's drawing still being written.
#include "framework/graphics/memory_image.h"

namespace Brio {

void MemoryImage::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t) {}
void MemoryImage::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t, double, float, float) {}
void MemoryImage::BltStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}

} // namespace Brio
