// Memory image blits: normal and mirrored, opaque-run, over, grey and colour paths, and additive.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"

namespace Brio {
namespace {

// Where one blit reads and writes: n columns of rows rows; the source is walked left to right and
// the destination left to right, or right to left when mirrored.
struct BlitGeometry {
    int32_t rows;
    int32_t columns;
    size_t srcStart;  // first source pixel of the first row
    size_t srcPitch;  // source pixels per row
    uint32_t* dstStart;
    ptrdiff_t dstStep;  // +1, or -1 when mirrored
    size_t dstPitch;
};

template <class Fetch, class Op>
void RunRows(const BlitGeometry& g, Fetch fetch, Op op) {
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t s = g.srcStart + size_t(r) * g.srcPitch;
        uint32_t* d = g.dstStart + size_t(r) * g.dstPitch;
        for (int32_t i = 0; i < g.columns; ++i, d += g.dstStep) op(*d, fetch(s + size_t(i)));
    }
}

// The opaque path: runs of equal alpha class are copied, skipped or blended together.
template <class Fetch>
void RunOpaque(const BlitGeometry& g, Fetch fetch, const uint8_t* runs) {
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t s = g.srcStart + size_t(r) * g.srcPitch;
        uint32_t* d = g.dstStart + size_t(r) * g.dstPitch;
        int32_t i = 0;
        while (i < g.columns) {
            int32_t run = runs[s + size_t(i)];
            if (run < 1) run = 1;
            if (run > g.columns - i) run = g.columns - i;
            const uint32_t alpha = fetch(s + size_t(i)) >> 24;
            if (alpha == 255) {
                for (int32_t k = 0; k < run; ++k, d += g.dstStep) *d = fetch(s + size_t(i + k));
            } else if (alpha == 0) {
                d += g.dstStep * run;
            } else {
                for (int32_t k = 0; k < run; ++k, d += g.dstStep) {
                    const uint32_t px = fetch(s + size_t(i + k));
                    *d = 0xFF000000u | draw::SplitBlend(*d, px, px >> 24);
                }
            }
            i += run;
        }
    }
}

// Additive: each channel saturates; the destination keeps its alpha.
template <bool kWhite, bool kAlpha>
struct AddOp {
    uint32_t cR = 255, cG = 255, cB = 255;
    void operator()(uint32_t& d, uint32_t s) const {
        const uint32_t sA = s >> 24;
        const uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        uint32_t r, g, b;
        if constexpr (kWhite && !kAlpha) {
            r = sr, g = sg, b = sb;
        } else if constexpr (kWhite) {
            r = (sr * sA) >> 8, g = (sg * sA) >> 8, b = (sb * sA) >> 8;
        } else if constexpr (!kAlpha) {
            r = (sr * cR) >> 8, g = (sg * cG) >> 8, b = (sb * cB) >> 8;
        } else {
            r = (sr * cR * sA) >> 16, g = (sg * cG * sA) >> 16, b = (((sb * cB) >> 8) * sA) >> 8;
        }
        d = (d & 0xFF000000u) | (draw::Saturate(((d >> 16) & 0xFF) + r) << 16) |
            (draw::Saturate(((d >> 8) & 0xFF) + g) << 8) | draw::Saturate((d & 0xFF) + b);
    }
};

template <class Op>
void Run(const BlitGeometry& g, MemoryImage& source, Op op) {
    draw::WithFetch(source, [&](auto fetch) { RunRows(g, fetch, op); });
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
    g.dstStep = mirror ? -1 : 1;
    g.dstStart = dest.GetBits() + size_t(area.mY) * g.dstPitch + size_t(mirror ? area.mX + area.mWidth - 1 : area.mX);

    const bool white = color == Color::White;
    if (drawMode == 1) {
        source->UpdateAlphaFlags();
        const bool alpha = source->mHasAlpha;
        const uint32_t kA = uint32_t(color.mAlpha);
        const uint32_t cR = kA * uint32_t(color.mRed) / 255, cG = kA * uint32_t(color.mGreen) / 255,
                       cB = kA * uint32_t(color.mBlue) / 255;
        if (white && !alpha) Run(g, *source, AddOp<true, false>{});
        else if (white) Run(g, *source, AddOp<true, true>{});
        else if (!alpha) Run(g, *source, AddOp<false, false>{cR, cG, cB});
        else Run(g, *source, AddOp<false, true>{cR, cG, cB});
    } else if (white && !dest.mHasTrans && !dest.mHasAlpha) {
        const uint8_t* runs = source->GetRLAlphaData();
        draw::WithFetch(*source, [&](auto fetch) { RunOpaque(g, fetch, runs); });
    } else if (white) {
        Run(g, *source, draw::OverOp{});
    } else if (color.mRed == color.mGreen && color.mGreen == color.mBlue) {
        Run(g, *source, draw::GreyOp{uint32_t(color.mRed), uint32_t(color.mAlpha)});
    } else {
        const draw::ColourOp op{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                                uint32_t(color.mAlpha)};
        Run(g, *source, op);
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
