// Memory image blits: normal and mirrored, opaque-run, over, grey and colour paths, and additive.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/memory_image_row_plan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Brio {
namespace {

using BlitGeometry = draw::BlitGeometry<uint32_t>;
template <class Op, class OpaqueOp>
using RunPlan = draw::RunPlan<Op, OpaqueOp>;

template <class Op, class OpaqueOp>
void Run(const BlitGeometry& g, MemoryImage& source, bool mirror, const RunPlan<Op, OpaqueOp>& plan) {
    const bool palette = draw::ReadsThroughPalette(source);
    std::vector<uint32_t> scratch(palette ? size_t(g.columns) : 0);
    const uint32_t* table = source.mColorTable.get();
    const uint8_t* indices = source.mColorIndices.get();
    // Paths that leave transparent pixels alone follow the row plan.
    if (plan.classify.skipTransparent) {
        const uint32_t* bits = palette ? nullptr : source.GetBits();
        if (size_t(g.columns) <= draw::kNarrowBlit) {
            if (mirror) draw::BlendWholeRows<true>(g, bits, plan, scratch, table, indices);
            else draw::BlendWholeRows<false>(g, bits, plan, scratch, table, indices);
            return;
        }
        const RowPlan& rows = source.GetRowPlan();
        if (mirror) draw::BlendPlannedRows<true>(g, bits, rows, plan, scratch, table, indices);
        else draw::BlendPlannedRows<false>(g, bits, rows, plan, scratch, table, indices);
        return;
    }
    const uint8_t* runs = source.GetRLAlphaData();
    const uint32_t* bits = palette ? nullptr : source.GetBits();
    if (mirror) draw::BlendRows<true>(g, bits, runs, plan, scratch, table, indices);
    else draw::BlendRows<false>(g, bits, runs, plan, scratch, table, indices);
}

// Every pixel through one op; the runs only spare the transparent ones when skip is set.
template <class Op>
void RunAll(const BlitGeometry& g, MemoryImage& source, bool mirror, Op op, bool skipTransparent) {
    Run(g, source, mirror, RunPlan<Op, Op>{op, op, skipTransparent, false});
}

void BlitImage(MemoryImage& dest, Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
               int32_t drawMode, bool mirror) {
    if (drawMode != 0 && drawMode != 1) return;
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;

    // A source rectangle reaching outside its image is held to it, the picture kept in place.
    const Rect held = draw::ClipToImage(rect, *source);
    if (held.mWidth <= 0 || held.mHeight <= 0) return;
    // Positions in 64 bits: damaged data may place the blit near the 32-bit limits.
    const int64_t cutLeft = int64_t(held.mX) - rect.mX;
    const int64_t cutRight = (int64_t(rect.mX) + rect.mWidth) - (int64_t(held.mX) + held.mWidth);
    const int64_t px = x + (mirror ? cutRight : cutLeft), py = y + (int64_t(held.mY) - rect.mY);
    rect = held;

    // Both the normal and the additive blit clip to the destination.
    const Rect area = Rect::Intersect(px, py, rect.mWidth, rect.mHeight, Rect(0, 0, dest.GetWidth(), dest.GetHeight()));
    if (area.mWidth <= 0 || area.mHeight <= 0) return;
    const int64_t firstSourceColumn =
        mirror ? rect.mX + rect.mWidth - 1 - (area.mX + area.mWidth - 1 - px) : rect.mX + (area.mX - px);
    BlitGeometry g{};
    g.rows = area.mHeight;
    g.columns = area.mWidth;
    g.srcPitch = size_t(source->GetWidth());
    g.srcStart = size_t(rect.mY + (area.mY - py)) * g.srcPitch + size_t(firstSourceColumn);
    g.dstPitch = size_t(dest.GetWidth());
    g.dstStart = dest.GetBits() + size_t(area.mY) * g.dstPitch + size_t(area.mX);

    const bool white = color == Color::White;
    if (drawMode == 1) {
        source->UpdateAlphaFlags();
        const bool alpha = source->mHasAlpha;
        const uint32_t kA = uint32_t(color.mAlpha);
        const uint32_t cR = kA * uint32_t(color.mRed) / 255, cG = kA * uint32_t(color.mGreen) / 255,
                       cB = kA * uint32_t(color.mBlue) / 255;
        // Without translucent pixels the source's alpha is not read, so transparent pixels add too.
        if (white && !alpha) RunAll(g, *source, mirror, draw::AddOp<true, false>{}, false);
        else if (white) RunAll(g, *source, mirror, draw::AddOp<true, true>{}, true);
        else if (!alpha) RunAll(g, *source, mirror, draw::AddOp<false, false>{cR, cG, cB}, false);
        else RunAll(g, *source, mirror, draw::AddOp<false, true>{cR, cG, cB}, true);
    } else if (white && !dest.mHasTrans && !dest.mHasAlpha) {
        Run(g, *source, mirror, RunPlan<draw::OpaqueDestOp, draw::OpaqueDestOp>{{}, {}, true, true});
    } else if (white) {
        Run(g, *source, mirror, RunPlan<draw::OverOp<>, draw::OverOpaqueOp>{{}, {}, true, false});
    } else if (color.mRed == color.mGreen && color.mGreen == color.mBlue) {
        RunAll(g, *source, mirror, draw::GreyOp<>{uint32_t(color.mRed), uint32_t(color.mAlpha)}, true);
    } else {
        RunAll(g, *source, mirror,
               draw::ColourOp<>{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                                uint32_t(color.mAlpha)},
               true);
    }
    dest.MarkBitsChanged();
}

}  // namespace

void MemoryImage::Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    BlitImage(*this, src, x, y, srcRect, color, drawMode, false);
}

void MemoryImage::BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                            int32_t drawMode) {
    BlitImage(*this, src, x, y, srcRect, color, drawMode, true);
}

}  // namespace Brio
