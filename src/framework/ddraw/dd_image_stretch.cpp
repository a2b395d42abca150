// The display-surface image's stretched blits: DirectDraw's stretch, the nearest-neighbour kernels, the smooth stretch.
#include "framework/ddraw/dd_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/palette_builder.h"
#include "platform/ddraw/surface.h"

namespace Brio {

namespace dd = platform::ddraw;
using surface::Target;

namespace {

// The target's channel layout regrouped by property: mask, shift, bit count and largest value,
// indexed by channel.
struct Mask3 {
    uint32_t m[3];
    uint32_t s[3];
    uint32_t n[3];
    uint32_t top[3];
    explicit Mask3(const Target& t) {
        for (int i = 0; i < 3; ++i)
            m[i] = t.ch[i].mask, s[i] = uint32_t(t.ch[i].shift), n[i] = uint32_t(t.ch[i].count), top[i] = t.ch[i].top;
    }
};

// The kernels' per-pixel rules for a native premultiplied sample s over d.
struct StretchOverWhite {
    Mask3 l;
    // The sample is already multiplied by its alpha, so it is added whole and only the destination
    // is weighted. At alpha 255 the weight is 1, which the shift and mask reduce to nothing; at
    // alpha 0 the destination is picked untouched.
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t n = 256 - (s >> 24);
        uint32_t out = s;
        for (int i = 0; i < 3; ++i) out += (((d & l.m[i]) * n) >> 8) & l.m[i];
        return draw::Pick((s >> 24) == 0, d, out);
    }
};
struct StretchOverColour {
    Mask3 l;
    uint32_t k[3];  // channel x alpha / 255
    uint32_t alpha;
    // The colour's alpha acts on both sides: through a it sets the destination's weight, and
    // through k it scales the sample. With colour alpha 128, full red and an opaque sample, a, n
    // and k[0] are all 128, giving an even mix.
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t a = draw::Div255((s >> 24) * alpha);
        const uint32_t n = 256 - a;
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) out += ((((d & l.m[i]) * n) + (s & l.m[i]) * k[i]) >> 8) & l.m[i];
        return draw::Pick(a == 0, d, out);
    }
};
template <bool kWhite>
struct StretchAdd {
    Mask3 l;
    uint32_t k[3];
    // Channels are added as small numbers and held to their top: 20 + 15 in a five-bit channel
    // gives 31, not a carry into its neighbour. White skips the scaling, since 31 * 255 >> 8 would
    // lose a step and give 30.
    uint32_t operator()(uint32_t d, uint32_t s) const {
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const uint32_t dc = (d & l.m[i]) >> l.s[i];
            const uint32_t sc = kWhite ? (s & l.m[i]) >> l.s[i] : ((((s & l.m[i]) >> l.s[i]) * k[i]) >> 8);
            out |= std::min(dc + sc, l.top[i]) << l.s[i];
        }
        return draw::Pick(s == 0, d, out);
    }
};
struct StretchMultiply {
    Mask3 l;
    // Dividing by a power of two rather than by the top value darkens slightly: 31 * 31 >> 5 is
    // 30. A sample with no colour bits leaves the destination as it was instead of turning it
    // black.
    uint32_t operator()(uint32_t d, uint32_t s) const {
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) out |= ((((d & l.m[i]) >> l.s[i]) * ((s & l.m[i]) >> l.s[i])) >> l.n[i]) << l.s[i];
        return draw::Pick((s & 0xFFFFFFu) == 0, d, out);
    }
};

// The destination rectangle cut by the clip, and the part of the source it shows.
bool ClipStretch(const Rect& src, const Rect& clip, const Rect& dest, FRect& area, Rect& clipped) {
    // Tested first because the scale factors divide by these sizes.
    if (dest.mWidth <= 0 || dest.mHeight <= 0) return false;
    clipped = dest.Intersection(clip);
    // Source pixels per destination pixel. For a source 10 wide stretched to 20 the factor is 0.5;
    // a clip keeping 8 columns from the fifth on gives area x = 4 * 0.5 = 2 and width 10 + (8 -
    // 20) * 0.5 = 4.
    const double fx = double(src.mWidth) / dest.mWidth, fy = double(src.mHeight) / dest.mHeight;
    area = FRect(src.mX + (double(clipped.mX) - dest.mX) * fx, src.mY + (double(clipped.mY) - dest.mY) * fy,
                 src.mWidth + (double(clipped.mWidth) - dest.mWidth) * fx,
                 src.mHeight + (double(clipped.mHeight) - dest.mHeight) * fy);
    return area.mWidth > 0 && area.mHeight > 0 && clipped.mWidth > 0 && clipped.mHeight > 0;
}

int32_t Fixed(double v) { return TruncateToInt32(v * 65536.0); }
// trunc(length x 65536 / count): the step of a 16.16 walk over count pixels.
int32_t Step(double length, int32_t count) { return TruncateToInt32(length * 65536.0 / count); }

}  // namespace

// The surface must already be locked, as the target is built from mLockDesc; unlocking and
// discarding the memory bits are left to the caller. False means no pixel was written.
bool DDImage::StretchKernel(MemoryImage& source, const Rect& clipped, const FRect& area, const Color& color,
                            int32_t drawMode, bool mirror) {
    Target t;
    if (!surface::MakeTarget(mLockDesc, t)) return false;
    // Pixels are written in cut alone, but steps and starting offsets come from clipped, so a
    // smaller surface trims the picture without changing its scale.
    const Rect cut = clipped.Intersection(t.Bounds());
    if (cut.mWidth <= 0 || cut.mHeight <= 0) return false;
    const int32_t srcW = source.GetWidth(), srcH = source.GetHeight();
    // 16.16 positions; each held to the image, so no rounding reads past it.
    const int64_t xStep = Step(area.mWidth, clipped.mWidth), yStep = Step(area.mHeight, clipped.mHeight);
    const int64_t xStart = Fixed(area.mX), yStart = Fixed(area.mY);
    // The columns of the drawn part, left to right in the source; mirrored they land right to left.
    std::vector<int32_t> columns(size_t(cut.mWidth));
    for (int32_t i = 0; i < cut.mWidth; ++i) {
        // When mirrored, columns lost on the right are the first ones of the source. With clipped
        // covering 10 to 17 and cut 10 to 14, k starts at 17 - 14 = 3, and the reversed write puts
        // that column at pixel 14.
        const int32_t k =
            mirror ? (clipped.mX + clipped.mWidth - 1) - (cut.mX + cut.mWidth - 1) + i : cut.mX - clipped.mX + i;
        columns[size_t(i)] = int32_t(std::clamp<int64_t>((xStart + k * xStep) >> 16, 0, srcW - 1));
    }
    const uint32_t* native = source.GetNativeAlphaData(mDDInterface);
    // Decides how native is indexed: by palette entry when the source has a colour table and
    // indices, otherwise by pixel.
    const bool palette = source.mColorTable && source.mColorIndices;
    const uint8_t* indices = source.mColorIndices.get();
    std::vector<uint32_t> samples(columns.size());
    const Mask3 l(t);
    const bool white = color == Color::White;
    const uint32_t alpha = uint32_t(std::clamp(color.mAlpha, 0, 255));
    const uint32_t k[3] = {alpha * uint32_t(std::clamp(color.mRed, 0, 255)) / 255,
                           alpha * uint32_t(std::clamp(color.mGreen, 0, 255)) / 255,
                           alpha * uint32_t(std::clamp(color.mBlue, 0, 255)) / 255};
    auto rows = [&](auto pixel, auto op) {
        using P = decltype(pixel);
        for (int32_t j = 0; j < cut.mHeight; ++j) {
            // The row is computed from its index each time instead of by adding steps, and starts
            // from the clipped top even if the surface cut rows away.
            const int64_t yPos = yStart + int64_t(cut.mY - clipped.mY + j) * yStep;
            const size_t row = size_t(std::clamp<int64_t>(yPos >> 16, 0, srcH - 1)) * size_t(srcW);
            if (palette)
                for (size_t i = 0; i < samples.size(); ++i) samples[i] = native[indices[row + size_t(columns[i])]];
            else
                for (size_t i = 0; i < samples.size(); ++i) samples[i] = native[row + size_t(columns[i])];
            P* out = t.Row<P>(cut.mY + j) + cut.mX;
            // The samples are gathered in source order in both cases; the template flag alone
            // turns the row round.
            if (mirror) draw::BlendRun<true>(out, samples.data(), samples.size(), op);
            else draw::BlendRun<false>(out, samples.data(), samples.size(), op);
        }
    };
    auto run = [&](auto op) {
        if (t.bits == 16) rows(uint16_t{}, op);
        else rows(uint32_t{}, op);
    };
    if (drawMode == 0 && white) run(StretchOverWhite{l});
    else if (drawMode == 0) run(StretchOverColour{l, {k[0], k[1], k[2]}, alpha});
    else if (drawMode == 1 && white) run(StretchAdd<true>{l, {k[0], k[1], k[2]}});
    else if (drawMode == 1) run(StretchAdd<false>{l, {k[0], k[1], k[2]}});
    else if (drawMode == 2) run(StretchMultiply{l});
    else return false;
    return true;
}

void DDImage::BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                           int32_t drawMode, bool fast) {
    Rect rect = srcRect;
    Image* source = src ? src->PixelOwner(&rect) : nullptr;
    if (!source) return;
    source->mUsedAsSource = true;
    UpdateAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D)
            d3d->DrawImageStretched(source, destRect, rect, clip, color, drawMode, fast, mGraphics, false);
        return;
    }
    FRect area;
    Rect clipped;
    // Clipping follows the Direct3D branch, which takes the whole rectangles and the clip. The
    // memory routes below also get the uncut rectangles; area and clipped serve the surface work
    // and the temporary image.
    if (!ClipStretch(rect, draw::ClipToImage(clip, *this), destRect, area, clipped)) return;
    if (!fast) {
        if (SurfaceUnavailable() || mHasTrans) {
            MemoryImage::BltStretched(source, destRect, rect, clip, color, drawMode, false);
            return;
        }
        // The smooth stretch goes to a temporary image, which the blit then draws with the colour and
        // mode (the colour is applied once, by the blit).
        MemoryImage temporary(nullptr);
        // Only the visible part is allocated, however large the whole destination is.
        temporary.Create(clipped.mWidth, clipped.mHeight);
        temporary.Clear();
        // The full destination is shifted, not cut, so the scale is kept: a destination at x 10
        // whose visible part begins at 30 moves to -20, and the temporary image's edge trims the
        // rest.
        const Rect moved(destRect.mX - clipped.mX, destRect.mY - clipped.mY, destRect.mWidth, destRect.mHeight);
        temporary.BltStretched(source, moved, rect, Rect(0, 0, clipped.mWidth, clipped.mHeight), Color::White, 3,
                               false);
        // Blt chooses its own route and discards the memory bits itself, so this branch simply
        // returns.
        Blt(&temporary, clipped.mX, clipped.mY, Rect(0, 0, clipped.mWidth, clipped.mHeight), color, drawMode);
        return;
    }
    // A destination that cannot take a surface stretches in memory rather than not at all.
    if (UseMemoryRoute()) {
        MemoryImage::BltStretched(source, destRect, rect, clip, color, drawMode, true);
        return;
    }
    auto* surfaceSource = dynamic_cast<DDImage*>(source);
    if (surfaceSource && surfaceSource != this && color == Color::White && drawMode == 0) {
        surfaceSource->UpdateAlphaFlags();
        // A source with alpha needs blending, so it leaves from null and goes on to the kernel
        // below. A source that is merely colour-keyed can still use DirectDraw.
        dd::Surface* from = surfaceSource->mHasAlpha ? nullptr : surfaceSource->GetDDSurface();
        dd::Surface* to = from ? GetDDSurface() : nullptr;
        if (from && to) {
            const dd::RectL s{TruncateToInt32(area.mX), TruncateToInt32(area.mY),
                              TruncateToInt32(area.mX + area.mWidth), TruncateToInt32(area.mY + area.mHeight)};
            const dd::RectL d{clipped.mX, clipped.mY, clipped.mX + clipped.mWidth, clipped.mY + clipped.mHeight};
            // DirectDraw does not blit to a locked surface, so a lock held by a caller is let go
            // for the blit and taken again afterwards. mLockCount is left alone, as the outer
            // holders still count on their lock.
            const bool locked = mLockCount > 0;
            if (locked) mSurface->unlock();
            dd::BltFx fx;
            const dd::Result result =
                to->blt(&d, from, &s, dd::kBltWait | (surfaceSource->mHasTrans ? dd::kBltKeySrc : 0u), &fx);
            bool relocked = true;
            // Locking again also refills mLockDesc, because the memory address may differ from the
            // earlier lock. If it fails, the count is cleared to match a surface that is no longer
            // locked.
            if (locked && dd::failed(mSurface->lock(mLockDesc, dd::kLockWait))) {
                relocked = false;
                mLockCount = 0;
            }
            if (!dd::failed(result) && relocked) DiscardMemoryBits();
            return;
        }
    }
    auto* memorySource = dynamic_cast<MemoryImage*>(source);
    if (!memorySource || memorySource->GetWidth() <= 0 || memorySource->GetHeight() <= 0) return;
    // The kernel path also serves sources without a surface, and tints and modes the DirectDraw
    // stretch does not take.
    memorySource->UpdateAlphaFlags();
    if (!LockSurface()) return;
    const bool drawn = StretchKernel(*memorySource, clipped, area, color, drawMode, false);
    UnlockSurface();
    if (drawn) DiscardMemoryBits();
}

// On the surface route this goes straight to the nearest-neighbour kernel; fast matters just to
// the Direct3D and memory routes.
void DDImage::BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                 const Color& color, int32_t drawMode, bool fast) {
    Rect rect = srcRect;
    Image* source = src ? src->PixelOwner(&rect) : nullptr;
    if (!source) return;
    source->mUsedAsSource = true;
    UpdateAlphaFlags();
    if (Is3DScreen()) {
        if (D3DInterface* d3d = mDDInterface->mD3D)
            d3d->DrawImageStretched(source, destRect, rect, clip, color, drawMode, fast, mGraphics, true);
        return;
    }
    if (UseMemoryRoute()) {
        MemoryImage::BltStretchedMirror(source, destRect, rect, clip, color, drawMode, fast);
        return;
    }
    FRect area;
    Rect clipped;
    // Mirroring needs its own mapping, since cutting the destination on the left removes the right
    // part of the source.
    if (!MapMirroredStretch(rect, draw::ClipToImage(clip, *this), destRect, area, clipped)) return;
    auto* memorySource = dynamic_cast<MemoryImage*>(source);
    // Normal and additive only.
    if (!memorySource || memorySource->GetWidth() <= 0 || memorySource->GetHeight() <= 0 || clipped.mWidth <= 0 ||
        clipped.mHeight <= 0 || (drawMode != 0 && drawMode != 1))
        return;
    memorySource->UpdateAlphaFlags();
    if (!LockSurface()) return;
    const bool drawn = StretchKernel(*memorySource, clipped, area, color, drawMode, true);
    UnlockSurface();
    if (drawn) DiscardMemoryBits();
}

}  // namespace Brio
