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

// Where a blit's pixels come from: the source's pixel array, or (null bits) its colour table.
struct BlitSource {
    MemoryImage& image;
    const uint32_t* bits;
    explicit BlitSource(MemoryImage& source)
        : image(source), bits(draw::ReadsThroughPalette(source) ? nullptr : source.GetBits()) {}
};

template <class Op, class OpaqueOp>
void Run(const BlitGeometry& g, const BlitSource& from, bool mirror, const RunPlan<Op, OpaqueOp>& plan) {
    MemoryImage& source = from.image;
    const uint32_t* bits = from.bits;
    std::vector<uint32_t> scratch(bits ? 0 : size_t(g.columns));
    const uint32_t* table = source.mColorTable.get();
    const uint8_t* indices = source.mColorIndices.get();
    // Paths that leave transparent pixels alone follow the row plan.
    if (plan.classify.skipTransparent) {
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
    if (mirror) draw::BlendRows<true>(g, bits, runs, plan, scratch, table, indices);
    else draw::BlendRows<false>(g, bits, runs, plan, scratch, table, indices);
}

// Every pixel through one op; the runs only spare the transparent ones when skip is set.
template <class Op>
void RunAll(const BlitGeometry& g, const BlitSource& from, bool mirror, Op op, bool skipTransparent) {
    Run(g, from, mirror, RunPlan<Op, Op>{op, op, {skipTransparent}, false});
}

// The geometry of a blit of rect of source to (x, y) of dest, but for where dest's pixels begin:
// its first destination pixel is destAt words into them. False when it draws nothing.
bool PlaceBlit(const MemoryImage& dest, const MemoryImage& source, int32_t x, int32_t y, Rect rect, bool mirror,
               BlitGeometry& g, size_t& destAt) {
    // A source rectangle reaching outside its image is held to it, the picture kept in place.
    const Rect held = draw::ClipToImage(rect, source);
    if (held.mWidth <= 0 || held.mHeight <= 0) return false;
    // Positions in 64 bits: damaged data may place the blit near the 32-bit limits.
    const int64_t cutLeft = int64_t(held.mX) - rect.mX;
    const int64_t cutRight = (int64_t(rect.mX) + rect.mWidth) - (int64_t(held.mX) + held.mWidth);
    const int64_t px = x + (mirror ? cutRight : cutLeft), py = y + (int64_t(held.mY) - rect.mY);
    rect = held;

    // Both the normal and the additive blit clip to the destination.
    const Rect area = Rect::Intersect(px, py, rect.mWidth, rect.mHeight, Rect(0, 0, dest.GetWidth(), dest.GetHeight()));
    if (area.mWidth <= 0 || area.mHeight <= 0) return false;
    const int64_t firstSourceColumn =
        mirror ? rect.mX + rect.mWidth - 1 - (area.mX + area.mWidth - 1 - px) : rect.mX + (area.mX - px);
    g = BlitGeometry{};
    g.rows = area.mHeight;
    g.columns = area.mWidth;
    g.srcPitch = size_t(source.GetWidth());
    g.srcStart = size_t(rect.mY + (area.mY - py)) * g.srcPitch + size_t(firstSourceColumn);
    g.dstPitch = size_t(dest.GetWidth());
    destAt = size_t(area.mY) * g.dstPitch + size_t(area.mX);
    return true;
}

// Chooses the op of the colour and mode once and draws every geometry that forEach hands to the
// drawing it is given. Modes other than 0 and 1 draw nothing.
template <class ForEach>
void BlitEach(MemoryImage& dest, MemoryImage& source, const Color& color, int32_t drawMode, bool mirror,
              ForEach&& forEach) {
    const BlitSource from(source);
    const auto each = [&](auto op, bool skipTransparent) {
        forEach([&](const BlitGeometry& g) { RunAll(g, from, mirror, op, skipTransparent); });
    };
    const bool white = color == Color::White;
    if (drawMode == 1) {
        source.UpdateAlphaFlags();
        const bool alpha = source.mHasAlpha;
        const uint32_t kA = uint32_t(color.mAlpha);
        const uint32_t cR = kA * uint32_t(color.mRed) / 255, cG = kA * uint32_t(color.mGreen) / 255,
                       cB = kA * uint32_t(color.mBlue) / 255;
        // Without translucent pixels the source's alpha is not read, so transparent pixels add too.
        if (white && !alpha) each(draw::AddOp<true, false>{}, false);
        else if (white) each(draw::AddOp<true, true>{}, true);
        else if (!alpha) each(draw::AddOp<false, false>{cR, cG, cB}, false);
        else each(draw::AddOp<false, true>{cR, cG, cB}, true);
    } else if (white && !dest.mHasTrans && !dest.mHasAlpha) {
        forEach([&](const BlitGeometry& g) {
            Run(g, from, mirror, RunPlan<draw::OpaqueDestOp, draw::OpaqueDestOp>{{}, {}, {true}, true});
        });
    } else if (white) {
        forEach([&](const BlitGeometry& g) {
            Run(g, from, mirror, RunPlan<draw::OverOp<>, draw::OverOpaqueOp>{{}, {}, {true}, false});
        });
    } else if (color.mRed == color.mGreen && color.mGreen == color.mBlue) {
        each(draw::GreyOp<>{uint32_t(color.mRed), uint32_t(color.mAlpha)}, true);
    } else {
        each(draw::ColourOp<>{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                              uint32_t(color.mAlpha)},
             true);
    }
}

void BlitImage(MemoryImage& dest, Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
               int32_t drawMode, bool mirror) {
    if (drawMode != 0 && drawMode != 1) return;
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    BlitGeometry g;
    size_t destAt;
    if (!PlaceBlit(dest, *source, x, y, rect, mirror, g, destAt)) return;
    g.dstStart = dest.GetBits() + destAt;
    BlitEach(dest, *source, color, drawMode, mirror, [&](auto&& draw) { draw(g); });
    dest.MarkBitsChanged();
}

}  // namespace

void MemoryImage::Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) {
    BlitImage(*this, src, x, y, srcRect, color, drawMode, false);
}

void MemoryImage::BltMany(Image* src, const ImagePlacement* placements, size_t count, const Color& color,
                          int32_t drawMode) {
    if ((drawMode != 0 && drawMode != 1) || count == 0) return;
    Rect offset;
    MemoryImage* source = draw::ResolveSource(src, offset);
    if (!source) return;
    // Drawn onto itself, each blit must see the pixels the one before left.
    if (source == this) {
        for (size_t i = 0; i < count; ++i)
            BlitImage(*this, src, placements[i].x, placements[i].y, placements[i].src, color, drawMode, false);
        return;
    }
    const auto place = [&](size_t i, BlitGeometry& g, size_t& destAt) {
        const Rect& r = placements[i].src;
        const Rect rect(r.mX + offset.mX, r.mY + offset.mY, r.mWidth, r.mHeight);
        return PlaceBlit(*this, *source, placements[i].x, placements[i].y, rect, false, g, destAt);
    };
    // Nothing is fetched or marked changed unless some placement draws, as with single blits.
    size_t first = 0;
    BlitGeometry g;
    size_t destAt = 0;
    while (first < count && !place(first, g, destAt)) ++first;
    if (first == count) return;
    uint32_t* bits = GetBits();
    BlitEach(*this, *source, color, drawMode, false, [&](auto&& draw) {
        for (size_t i = first; i < count; ++i) {
            if (!place(i, g, destAt)) continue;
            g.dstStart = bits + destAt;
            draw(g);
        }
    });
    MarkBitsChanged();
}

void MemoryImage::BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                            int32_t drawMode) {
    BlitImage(*this, src, x, y, srcRect, color, drawMode, true);
}

}  // namespace Brio
