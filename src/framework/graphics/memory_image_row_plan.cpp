// The row plan: runs of one alpha class turned into the pieces a blit draws.
#include "framework/graphics/memory_image_row_plan.h"

#include <algorithm>

namespace Brio {

namespace {

enum RowPlanClass { kRowPlanClear, kRowPlanOpaque, kRowPlanPartial };

int RowPlanClassOf(uint32_t word) {
    const uint32_t alpha = word >> 24;
    return alpha == 0 ? kRowPlanClear : alpha == 255 ? kRowPlanOpaque : kRowPlanPartial;
}

}  // namespace

RowPlan::RowPlan(const uint8_t* runs, int32_t width, int32_t height, const uint32_t* bits, const uint32_t* table,
                 const uint8_t* indices)
    : mRuns(runs) {
    const size_t w = size_t(std::max(width, 0)), h = size_t(std::max(height, 0));
    mRowStart.reserve(h + 1);
    mRowStart.push_back(0);
    auto pixel = [&](size_t i) { return bits ? bits[i] : table[indices[i]]; };
    for (size_t row = 0; row < h; ++row) {
        const size_t base = row * w;
        // The span being gathered for the blend, [spanStart, spanEnd); empty when equal.
        size_t spanStart = 0, spanEnd = 0;
        auto padding = [&] { return (kVector - (spanEnd - spanStart) % kVector) % kVector; };
        auto flush = [&] {
            if (spanEnd > spanStart) mPieces.push_back({uint32_t(spanStart), uint32_t(spanEnd), kBlend});
            spanStart = spanEnd = 0;
        };
        size_t i = 0;
        while (i < w) {
            // One run of a class, joined across the table's cap of 255.
            const int cls = RowPlanClassOf(pixel(base + i));
            size_t end = i;
            do end += std::min<size_t>(std::max<uint8_t>(runs[base + end], 1), w - end);
            while (end < w && RowPlanClassOf(pixel(base + end)) == cls);
            const size_t n = end - i;
            const bool pending = spanEnd > spanStart;
            if (cls == kRowPlanOpaque && n >= kLongRun) {
                // At most 7 of at least 16 pixels go to the span.
                const size_t pad = pending ? padding() : 0;
                spanEnd += pad;
                flush();
                mPieces.push_back({uint32_t(i + pad), uint32_t(end), kOpaque});
            } else if (cls == kRowPlanClear && (!pending || n >= kLongRun || end == w)) {
                // A gap; the span before it takes its padding where the gap is wider than that.
                if (pending && n > padding()) spanEnd += padding();
                flush();
            } else if (pending) {
                spanEnd = end;
            } else {
                spanStart = i;
                spanEnd = end;
            }
            i = end;
        }
        flush();
        mRowStart.push_back(uint32_t(mPieces.size()));
    }
    mPieces.shrink_to_fit();
}

}  // namespace Brio
