// Memory image stretched blits: the fast nearest-neighbour and the smooth two-pass resamplers.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/palette_builder.h"

#include <cmath>
#include <vector>

namespace Brio {
namespace {

// A fractional source rectangle mapped from the drawn part of the destination.
struct SourceArea {
    double x, y, width, height;
};

// Nearest neighbour: each sample through the normal blit path of the colour. Mirrored, the samples
// of a row land from right to left.
template <bool kMirror = false, class Op>
void FastStretch(MemoryImage& dest, MemoryImage& source, const Rect& drawn, const SourceArea& area, Op op) {
    const int32_t sw = source.GetWidth(), sh = source.GetHeight();
    const double stepX = area.width / drawn.mWidth, stepY = area.height / drawn.mHeight;
    std::vector<int32_t> columns(size_t(drawn.mWidth));
    double px = area.x;
    // Held to the image before conversion: rounding, or a source far outside, never reads past it.
    auto held = [](double p, int32_t n) { return int32_t(std::clamp(p, 0.0, double(n - 1))); };
    for (int32_t i = 0; i < drawn.mWidth; ++i, px += stepX) columns[size_t(i)] = held(px, sw);
    uint32_t* bits = dest.GetBits();
    // Each row's samples are gathered first, so the blend runs over plain words.
    std::vector<uint32_t> samples(size_t(drawn.mWidth));
    draw::WithFetch(source, [&](auto pixels) {
        double py = area.y;
        for (int32_t j = 0; j < drawn.mHeight; ++j, py += stepY) {
            const size_t row = size_t(held(py, sh)) * size_t(sw);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = pixels[row + size_t(columns[i])];
            uint32_t* out = bits + size_t(drawn.mY + j) * size_t(dest.GetWidth()) + size_t(drawn.mX);
            draw::BlendRunChecked<kMirror>(out, samples.data(), samples.size(), op);
        }
    });
}

// Four 32-bit sums per cell: blue, green, red, alpha.
struct Cell {
    uint32_t sum[4];
};

void AddWeighted(Cell& cell, const uint32_t* channels, uint32_t weight) {
    for (int c = 0; c < 4; ++c) cell.sum[c] += channels[c] * weight;
}

// One resampling pass along an axis: "count" source lines of the region, starting at line "first"
// of the fractional area [start, start + length), into "cells" destination cells (cell 1 is the
// first drawn line). add(line, cell, weight) accumulates source line into a cell.
template <class Add>
void ResamplePass(double start, double length, int32_t first, int32_t count, int32_t drawn, uint32_t unit,
                  bool lastRepeats, Add add) {
    const int32_t cells = drawn + 4;
    if (length >= drawn) {
        const double v = double(drawn) / length;
        for (int32_t i = 0; i < count; ++i) {
            const double left = v * (first - start) + 1 + v * i;
            if (!(left > -1.0 && left < double(cells))) continue;  // before converting: may be far off
            const int32_t cell = int32_t(left), next = int32_t(left + v);
            if (cell < 0 || cell >= cells) continue;
            if (cell == next) {
                add(i, cell, uint32_t(v * unit));
            } else {
                add(i, cell, uint32_t((next - left) * unit));
                if (cell + 1 < cells) add(i, cell + 1, uint32_t((left + v - next) * unit));
            }
        }
        return;
    }
    const double step = drawn == 1 ? length / drawn : (length - 1) / (drawn - 1);
    for (int32_t k = 0; k < drawn; ++k) {
        const double position = start + step * k;
        // A source line far outside the region reaches no cell; skipped before converting.
        if (!(position > double(first) - 2 && position < double(first) + count + 1)) continue;
        const int32_t p = int32_t(position);
        const double f = position - p;
        const uint32_t weight = uint32_t((1 - f) * unit);
        const int32_t line = p - first;
        int32_t below = line + 1;
        if (lastRepeats && below == count) below = line;
        if (line >= 0 && line < count) add(line, 1 + k, weight);
        if (below >= 0 && below < count) add(below, 1 + k, unit - weight);
    }
}

void SmoothStretch(MemoryImage& dest, MemoryImage& source, const Rect& drawn, const SourceArea& area,
                   const Color& color, int32_t drawMode) {
    // The source region in doubles, held to the image before conversion.
    const double left = std::floor(area.x), top = std::floor(area.y);
    if (!(left < source.GetWidth() && top < source.GetHeight())) return;
    const int32_t x0 = int32_t(std::max(0.0, left)), y0 = int32_t(std::max(0.0, top));
    const int32_t regionW = int32_t(std::min(std::ceil(area.width + (area.x - left)), double(source.GetWidth() - x0)));
    const int32_t regionH = int32_t(std::min(std::ceil(area.height + (area.y - top)), double(source.GetHeight() - y0)));
    if (regionW < 1 || regionH < 1) return;
    const bool palette = draw::ReadsThroughPalette(source);
    const size_t cellsAcross = size_t(drawn.mWidth) + 4;

    std::vector<Cell> across(size_t(regionH) * cellsAcross, Cell{});
    draw::WithFetch(source, [&](auto pixels) {
        for (int32_t r = 0; r < regionH; ++r) {
            const size_t sourceRow = size_t(y0 + r) * size_t(source.GetWidth()) + size_t(x0);
            Cell* out = &across[size_t(r) * cellsAcross];
            ResamplePass(area.x, area.width, x0, regionW, drawn.mWidth, 257, false,
                         [&](int32_t column, int32_t cell, uint32_t weight) {
                             const uint32_t p = pixels[sourceRow + size_t(column)];
                             const uint32_t channels[4] = {p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24};
                             AddWeighted(out[cell], channels, weight);
                         });
        }
    });
    std::vector<Cell> down((size_t(drawn.mHeight) + 4) * cellsAcross, Cell{});
    ResamplePass(area.y, area.height, y0, regionH, drawn.mHeight, 256, true,
                 [&](int32_t row, int32_t cell, uint32_t weight) {
                     const Cell* in = &across[size_t(row) * cellsAcross];
                     Cell* out = &down[size_t(cell) * cellsAcross];
                     for (size_t c = 0; c < cellsAcross; ++c) AddWeighted(out[c], in[c].sum, weight);
                 });

    // The colour scales each resampled channel and the alpha (white leaves them as they are), so a
    // tinted or faded sprite looks the same whichever resampler draws it.
    const bool white = color == Color::White;
    const uint32_t tint[4] = {uint32_t(color.mBlue), uint32_t(color.mGreen), uint32_t(color.mRed),
                              uint32_t(color.mAlpha)};
    uint32_t* bits = dest.GetBits();
    for (int32_t j = 0; j < drawn.mHeight; ++j) {
        const Cell* cells = &down[size_t(j + 1) * cellsAcross + 1];
        uint32_t* out = bits + size_t(drawn.mY + j) * size_t(dest.GetWidth()) + size_t(drawn.mX);
        for (int32_t i = 0; i < drawn.mWidth; ++i) {
            uint32_t value[4];
            for (int c = 0; c < 4; ++c) value[c] = std::min<uint32_t>(cells[i].sum[c] >> 16, 255);
            if (!white)
                for (int c = 0; c < 4; ++c) value[c] = draw::Div255(value[c] * tint[c]);
            const uint32_t a = value[3];
            if (a == 0) continue;
            if (drawMode == 3 && !palette) {
                out[i] = (a << 24) | (value[2] << 16) | (value[1] << 8) | value[0];
                continue;
            }
            const uint32_t d = out[i];
            const uint32_t dA = d >> 24;
            auto mix = [a](uint32_t dc, uint32_t c) { return ((dc * (256 - a)) >> 8) + ((c * a) >> 8); };
            out[i] = ((dA + draw::Div255((255 - dA) * a)) << 24) | (mix((d >> 16) & 0xFF, value[2]) << 16) |
                     (mix((d >> 8) & 0xFF, value[1]) << 8) | mix(d & 0xFF, value[0]);
        }
    }
}

}  // namespace

void MemoryImage::BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int32_t drawMode, bool fast) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source || destRect.mWidth <= 0 || destRect.mHeight <= 0) return;
    // The clip is held to this image as well, so nothing is written outside it.
    const Rect drawn = draw::ClipToImage(destRect.Intersection(clip), *this);
    if (drawn.mWidth <= 0 || drawn.mHeight <= 0) return;
    // Differences in doubles: the destination may reach the 32-bit limits.
    const double sx = double(rect.mWidth) / destRect.mWidth, sy = double(rect.mHeight) / destRect.mHeight;
    const SourceArea area{sx * (double(drawn.mX) - destRect.mX) + rect.mX,
                          sy * (double(drawn.mY) - destRect.mY) + rect.mY,
                          rect.mWidth + sx * (double(drawn.mWidth) - destRect.mWidth),
                          rect.mHeight + sy * (double(drawn.mHeight) - destRect.mHeight)};
    if (!(area.width > 0 && area.height > 0)) return;
    if (source->GetWidth() <= 0 || source->GetHeight() <= 0) return;
    if (fast) {
        // A coloured fast stretch takes the grey or colour path of the normal blit for each sample.
        if (color == Color::White) FastStretch(*this, *source, drawn, area, draw::OverOp<>{});
        else if (color.mRed == color.mGreen && color.mGreen == color.mBlue)
            FastStretch(*this, *source, drawn, area, draw::GreyOp<>{uint32_t(color.mRed), uint32_t(color.mAlpha)});
        else
            FastStretch(*this, *source, drawn, area,
                        draw::ColourOp<>{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                                         uint32_t(color.mAlpha)});
    } else {
        SmoothStretch(*this, *source, drawn, area, color, drawMode);
    }
    MarkBitsChanged();
}

void MemoryImage::BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                     const Color& color, int32_t drawMode, bool) {
    // Nearest neighbour whatever the fast flag, as on display surfaces; normal and additive only.
    if (drawMode != 0 && drawMode != 1) return;
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source || destRect.mWidth <= 0 || destRect.mHeight <= 0) return;
    if (source->GetWidth() <= 0 || source->GetHeight() <= 0) return;
    FRect mapped;
    Rect drawn;
    // The clip is held to this image as well, so nothing is written outside it.
    if (!MapMirroredStretch(rect, draw::ClipToImage(clip, *this), destRect, mapped, drawn)) return;
    if (drawn.mWidth <= 0 || drawn.mHeight <= 0) return;
    const SourceArea area{mapped.mX, mapped.mY, mapped.mWidth, mapped.mHeight};
    const bool white = color == Color::White;
    if (drawMode == 1) {
        source->UpdateAlphaFlags();
        const uint32_t kA = uint32_t(color.mAlpha);
        const uint32_t cR = kA * uint32_t(color.mRed) / 255, cG = kA * uint32_t(color.mGreen) / 255,
                       cB = kA * uint32_t(color.mBlue) / 255;
        if (white && !source->mHasAlpha) FastStretch<true>(*this, *source, drawn, area, draw::AddOp<true, false>{});
        else if (white) FastStretch<true>(*this, *source, drawn, area, draw::AddOp<true, true>{});
        else if (!source->mHasAlpha)
            FastStretch<true>(*this, *source, drawn, area, draw::AddOp<false, false>{cR, cG, cB});
        else FastStretch<true>(*this, *source, drawn, area, draw::AddOp<false, true>{cR, cG, cB});
    } else if (white) {
        FastStretch<true>(*this, *source, drawn, area, draw::OverOp<>{});
    } else if (color.mRed == color.mGreen && color.mGreen == color.mBlue) {
        FastStretch<true>(*this, *source, drawn, area, draw::GreyOp<>{uint32_t(color.mRed), uint32_t(color.mAlpha)});
    } else {
        FastStretch<true>(*this, *source, drawn, area,
                          draw::ColourOp<>{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                                           uint32_t(color.mAlpha)});
    }
    MarkBitsChanged();
}

}  // namespace Brio
