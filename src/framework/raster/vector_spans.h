// AVX2 forms of the 888 span loops (PointSpan888, BilinearSpan888), chosen at load time where the
// processor has the instructions; they draw the same words as the loops they replace.
#pragma once

#include <cstdint>

namespace Brio::raster {

// The arguments of PointSpan888 and BilinearSpan888, in their order, and the rows of texels whole
// within count (count / width).
using SpanForm = void (*)(uint32_t* dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du, uint32_t dv,
                          const uint32_t* texels, uint32_t width, uint32_t count, uint32_t fr, uint32_t fg, uint32_t fb,
                          uint32_t x, uint32_t rows);

// The AVX2 form of a span loop, or null where the processor lacks AVX2, the build cannot make it
// or the vector forms are switched off.
template <bool kBlended, bool kModulated>
SpanForm VectorPointSpan();
template <bool kBlended, bool kModulated>
SpanForm VectorBilinearSpan();

// Test control: whether the vector forms are used (where the processor has them).
void SetVectorSpans(bool on);
bool VectorSpansOn();

}  // namespace Brio::raster
