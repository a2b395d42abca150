// The display-surface image's rotated blit: bilinear samples written in the surface's own layout.
#include "framework/ddraw/dd_image.h"

#include <algorithm>

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/rotation_rows.h"

namespace Brio {

using draw::Sample;
using surface::Target;

namespace {

// Channel sums in their ARGB places, as the formulas take them: blue, green << 8, red << 16.
struct Placed {
    // A sum is a channel byte scaled by 256, so each one sits eight bits above its usual ARGB
    // place: a full red sum of 0xFF00 becomes 0xFF000000.
    uint32_t b, g, r;
    explicit Placed(const Sample& s) : b(s.sum[2]), g(s.sum[1] << 8), r(s.sum[0] << 16) {}
};

// Any layout: each channel's top bits from its weighted sum, over the destination weighted by n.
struct GenericPixel {
    surface::Channel ch[3];
    bool white;
    uint32_t tint[3];  // channel + 1
    uint32_t operator()(uint32_t d, const Sample& s) const {
        const Placed p(s);
        const uint32_t n = 256 - s.alpha;
        const uint32_t sums[3] = {p.r, p.g, p.b};
        // The bit just above each placed channel. For a five-bit red, 32 - 5 = 27, and 0xFF000000
        // >> 27 gives 31, the channel's top value, which is then shifted to its place in the
        // pixel.
        const int drop[3] = {32, 24, 16};
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            // Using the channel plus one makes a tint of 255 multiply by 256, which exactly undoes
            // the shift by 8.
            const uint32_t sum = white ? sums[i] : (sums[i] >> 8) * tint[i];
            const uint32_t part = (sum >> (drop[i] - ch[i].count)) << ch[i].shift;
            // The second mask removes fraction bits that would otherwise spill into the channel
            // below. With alpha 0, n is 256 and the destination comes back unchanged.
            out |= part + ((((d & ch[i].mask) * n) >> 8) & ch[i].mask);
        }
        return out;
    }
};

// White on 5-6-5 or 5-5-5 with the channels in R-G-B order: the sample as bytes, the destination spread.
template <bool k565>
struct SpreadPixel {
    uint32_t operator()(uint32_t d, const Sample& s) const {
        constexpr uint32_t X = k565 ? 0x07E0F81Fu : 0x03E07C1Fu;
        const uint32_t S = ((s.sum[0] >> 8) << 16) | ((s.sum[1] >> 8) << 8) | (s.sum[2] >> 8);
        const uint32_t n = 256 - s.alpha;
        // Spreading leaves a gap above each channel, so one multiplication weights all three. The
        // weight is cut to 32 steps to fit those gaps: n = 256 becomes 32, and the shift by 5
        // gives the destination back exactly.
        const uint32_t E = (((n >> 3) * surface::Spread(d, X)) >> 5) & X;
        // Each sample byte is cut to its channel's top bits and moved to its place in the spread
        // layout, so the sums can be added before Fold packs them. Green in 5-6-5 goes from bits
        // 10-15 to bits 21-26.
        const uint32_t T = k565 ? E + ((S & 0xFC00u) << 11) + ((S >> 3) & 0x1Fu) + ((S >> 8) & 0xF800u)
                                : E + ((S >> 3) & 0x1Fu) + ((S >> 9) & 0x7C00u) + ((S & 0xF800u) << 10);
        return surface::Fold(T);
    }
};

// White on 32 bits in R-G-B order: red and blue blended together, green apart.
struct Pixel32 {
    uint32_t operator()(uint32_t d, const Sample& s) const {
        const Placed p(s);
        const uint32_t n = 256 - s.alpha;
        const uint32_t x1 = (p.b & 0xFF00u) + (d & 0xFFFF00FFu) * n;
        const uint32_t x2 = (p.g & 0xFFFF0000u) + (d & 0xFF00u) * n;
        const uint32_t x3 = ((p.r + p.b) & 0xFF00FF00u) + (d & 0xFF00FFu) * n;
        // x1 and x3 hold the same value in bits 16 to 23, so the exclusive-or cancels it there and
        // leaves the green from x2, while red and blue come from x3. The last shift removes the
        // scale of 256 and leaves the top byte zero.
        return (((x1 ^ x2) & 0xFF0000u) ^ x3) >> 8;
    }
};

// Additive: the colour always scales the sample; each channel saturates.
struct AddPixel {
    surface::Channel ch[3];
    uint32_t k[3];  // channel x alpha / 255
    uint32_t operator()(uint32_t d, const Sample& s) const {
        const uint64_t sum[3] = {s.sum[0], s.sum[1], s.sum[2]};
        uint32_t add[3];
        // Red is cut to its channel width before scaling, green and blue after it, so they round
        // differently. At k = 255 a full five-bit red gives 31 * 255 >> 8 = 30, while a full
        // five-bit blue gives 31.
        add[0] = uint32_t(((sum[0] >> (16 - ch[0].count)) * k[0]) >> 8);
        add[1] = uint32_t((sum[1] * k[1]) >> (24 - ch[1].count));
        add[2] = uint32_t((sum[2] * k[2]) >> (24 - ch[2].count));
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i)
            out |= std::min(add[i] + ((d & ch[i].mask) >> ch[i].shift), ch[i].top) << ch[i].shift;
        return out;
    }
};

}  // namespace

// Resolves the source, picks the route, and on the surface route plans the covered rows, locks,
// and runs one pixel rule over every row.
void DDImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                         int32_t drawMode, double angle, float centerX, float centerY) {
    Rect rect = srcRect;
    Image* source = src ? src->PixelOwner(&rect) : nullptr;
    if (!source) return;
    source->mUsedAsSource = true;
    UpdateAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D)
            d3d->DrawImageRotated(source, x, y, clip, color, drawMode, angle, centerX, centerY, rect, mGraphics);
        return;
    }
    // This stands before the memory route, so away from a 3D screen such an image gets no rotated
    // draw at all.
    if (mVideoOnly) return;
    if (UseMemoryRoute()) {
        MemoryImage::BltRotated(source, x, y, rect, clip, color, drawMode, angle, centerX, centerY);
        return;
    }
    auto* memorySource = dynamic_cast<MemoryImage*>(source);
    if (!memorySource) return;
    // A source rectangle reaching outside its image would read past it.
    if (rect.mX < 0 || rect.mY < 0 || int64_t(rect.mX) + rect.mWidth > memorySource->GetWidth() ||
        int64_t(rect.mY) + rect.mHeight > memorySource->GetHeight() || rect.mWidth <= 0 || rect.mHeight <= 0)
        return;
    draw::RotationRows rows;
    // Planning comes before the lock, so a draw with no rows to cover ends without touching the
    // surface.
    if (!rows.Plan(x, y, rect.mWidth, rect.mHeight, angle, centerX, centerY, draw::ClipToImage(clip, *this))) return;
    memorySource->UpdateAlphaFlags();
    if (!LockSurface()) return;
    Target t;
    // The rows were planned against this image's size, not the surface's, and the loop writes
    // without checking, so a smaller locked surface has to be refused.
    const bool drawn = surface::MakeTarget(mLockDesc, t) && t.width >= mWidth && t.height >= mHeight;
    if (drawn) {
        // The first member is the index of the rectangle's top left pixel: x 5, y 2 in an image 64
        // wide gives 2 * 64 + 5 = 133.
        const draw::SourceWindow window{size_t(rect.mY) * size_t(memorySource->GetWidth()) + size_t(rect.mX),
                                        size_t(memorySource->GetWidth()), rect.mWidth, rect.mHeight};
        const bool white = color == Color::White;
        const uint32_t alpha = uint32_t(std::clamp(color.mAlpha, 0, 255));
        const uint32_t c[3] = {uint32_t(std::clamp(color.mRed, 0, 255)), uint32_t(std::clamp(color.mGreen, 0, 255)),
                               uint32_t(std::clamp(color.mBlue, 0, 255))};
        // Only the normal kernel fades its weights by the colour's alpha.
        const uint32_t fade = drawMode == 0 && !white ? alpha : 256;
        const int64_t stepX = rows.StepX(), stepY = rows.StepY();
        auto draw = [&](auto pixel, auto op) {
            using P = decltype(pixel);
            draw::WithFetch(*memorySource, [&](const auto& pixels) {
                rows.Each([&](int32_t Y, int64_t px, int64_t py, int64_t first, int64_t last) {
                    // The column index i counts from the planned left edge, hence the offset by
                    // X0; first and last are both inclusive.
                    P* out = t.Row<P>(Y) + rows.X0();
                    for (int64_t i = first; i <= last; ++i) {
                        Sample sample;
                        // Where no sample is produced the destination pixel is left as it was.
                        if (draw::BilinearSample(pixels, window, px + i * stepX, py + i * stepY, fade, sample))
                            out[i] = P(op(uint32_t(out[i]), sample));
                    }
                });
            });
        };
        auto run = [&](auto op) {
            if (t.bits == 16) draw(uint16_t{}, op);
            else draw(uint32_t{}, op);
        };
        // Every mode other than 0 is drawn additively on this route. The factors fold the alpha
        // into the colour: alpha 128 and red 200 give 25600 / 255 = 100.
        if (drawMode != 0) {
            run(AddPixel{{t.ch[0], t.ch[1], t.ch[2]}, {alpha * c[0] / 255, alpha * c[1] / 255, alpha * c[2] / 255}});
        } else if (white && gRGBOrder && t.Is565()) {
            // The fast rules have the channel places built in and apply no tint, so they need
            // white, R-G-B order and a known layout. Everything else in mode 0 takes the generic
            // rule.
            run(SpreadPixel<true>{});
        } else if (white && gRGBOrder && t.Is555()) {
            run(SpreadPixel<false>{});
        } else if (white && gRGBOrder && t.bits == 32) {
            run(Pixel32{});
        } else {
            run(GenericPixel{{t.ch[0], t.ch[1], t.ch[2]}, white, {c[0] + 1, c[1] + 1, c[2] + 1}});
        }
    }
    UnlockSurface();
    if (drawn) DiscardMemoryBits();
}

}  // namespace Brio
