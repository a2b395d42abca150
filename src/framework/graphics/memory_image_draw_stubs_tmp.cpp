// Placeholder bodies of the memory image's drawing still being written.
#include "framework/graphics/memory_image.h"

namespace Brio {

void MemoryImage::FillRect(const Rect&, const Color&, int32_t) {}
void MemoryImage::ClearRect(const Rect&) {}
void MemoryImage::DrawLine(double, double, double, double, const Color&, int32_t) {}
void MemoryImage::DrawLineAA(double, double, double, double, const Color&, int32_t) {}
void MemoryImage::FillSpansWithCoverage(const Span*, int32_t, const Color&, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t) {}
void MemoryImage::Blt(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}
void MemoryImage::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t) {}
void MemoryImage::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t, double, float, float) {}
void MemoryImage::BltStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}
void MemoryImage::BltMirror(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}

} // namespace Brio
