// Surface blits from memory images: normal, additive and multiply, plain and mirrored, on 16 and 32 bits.
#include "framework/ddraw/dd_image.h"

#include <algorithm>
#include <vector>

#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/memory_image_draw.h"
#include "platform/ddraw/surface.h"

namespace Brio {

namespace dd = platform::ddraw;
using surface::Fold;
using surface::Spread;
using surface::Target;

namespace {

// The three channel masks and shifts of a surface, and each channel's bit count and largest value.
struct Layout {
    // Entry i stands for red, green and blue in that order. VolatileGenericOp depends on it when
    // it takes a source byte by i, and so do the factors k, which are multiplied with the mask of
    // the same index.
    uint32_t m[3];
    uint32_t s[3];
    uint32_t n[3];
    uint32_t top[3];
    explicit Layout(const Target& t) {
        for (int i = 0; i < 3; ++i)
            m[i] = t.ch[i].mask, s[i] = uint32_t(t.ch[i].shift), n[i] = uint32_t(t.ch[i].count), top[i] = t.ch[i].top;
    }
};

// The colour's factors k_c = alpha x channel / 255 (red, green, blue).
struct Factors {
    uint32_t k[3];
    uint32_t alpha;
    explicit Factors(const Color& c) : alpha(uint32_t(std::clamp(c.mAlpha, 0, 255))) {
        const int32_t ch[3] = {c.mRed, c.mGreen, c.mBlue};
        // The clamps hold k to 0..255, so a product with an 8-bit channel at bit 16 still fits 32
        // bits. With alpha 128 and a channel of 200, k is 128 x 200 / 255 = 100.
        for (int i = 0; i < 3; ++i) k[i] = alpha * uint32_t(std::clamp(ch[i], 0, 255)) / 255;
    }
};

// Normal mode, white: a premultiplied native value v over d. Opaque values come out as v, transparent
// ones leave d, so one form serves every run.
template <uint32_t X>
struct SpreadOverOp {
    uint32_t operator()(uint32_t d, uint32_t v) const {
        // X leaves empty bits above each channel, so one multiplication by a weight of 0..32
        // scales all three without a carry into the next. Alpha 0 gives weight 32 and d comes back
        // unchanged; alpha 255 gives (256 - 255) >> 3 = 0 and only v remains.
        const uint32_t t = ((((256 - (v >> 24)) >> 3) * Spread(d, X)) >> 5) & X;
        return Fold(t) + v;
    }
};
struct Generic16OverOp {
    uint32_t m0, m1, m2;
    uint32_t operator()(uint32_t d, uint32_t v) const {
        const uint32_t n = 256 - (v >> 24);
        // Each channel is masked before and after its product, since these masks leave no known
        // gap for a joint one. At alpha 255 the weight is 1, and the shift by 8 moves a channel of
        // up to 8 bits out of its own mask, so nothing of d is left.
        return v + ((((d & m0) * n) >> 8) & m0) + ((((d & m1) * n) >> 8) & m1) + ((((d & m2) * n) >> 8) & m2);
    }
};
struct Over32Op {
    uint32_t operator()(uint32_t d, uint32_t v) const {
        const uint32_t n = 256 - (v >> 24);
        // Red and blue share a product because the empty byte between them takes the overflow, and
        // green goes alone. This needs 8-bit channels in the low three bytes; a weight of 256
        // turns 0xFF00FF into 0xFF00FF00, which still fits.
        return v + ((((d & 0xFF00FFu) * n) >> 8) & 0xFF00FFu) + ((((d & 0xFF00u) * n) >> 8) & 0xFF00u);
    }
};
struct CopyOp {
    uint32_t operator()(uint32_t, uint32_t v) const { return v; }
};
// The opaque path's copy of a source with transparent pixels: those leave the destination.
struct CopyVisibleOp {
    uint32_t operator()(uint32_t d, uint32_t v) const { return draw::Pick((v >> 24) != 0, v, d); }
};

// Normal mode with a colour: each channel is the source scaled by k_c, over the destination weighted
// by w = 256 - a x alpha / 255; opaque pixels under an opaque colour are only scaled.
struct ColourOp {
    Layout l;
    Factors f;
    uint32_t Scaled(uint32_t v) const {
        uint32_t out = 0;
        // The product is formed in place, without shifting the channel down. A 5-6-5 red of 31
        // under k = 128 is 0xF800 x 128 >> 8 = 0x7C00, and the mask cuts that to 0x7800, which is
        // 15.
        for (int i = 0; i < 3; ++i) out += (((v & l.m[i]) * f.k[i]) >> 8) & l.m[i];
        return out;
    }
    uint32_t Blended(uint32_t d, uint32_t v) const {
        // v is premultiplied and k already holds the colour's alpha, so only d still needs a
        // weight here. A source alpha of 128 under a colour alpha of 255 leaves d a weight of 128.
        const uint32_t w = 256 - draw::Div255((v >> 24) * f.alpha);
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) out += ((((d & l.m[i]) * w) + (v & l.m[i]) * f.k[i]) >> 8) & l.m[i];
        return out;
    }
    uint32_t operator()(uint32_t d, uint32_t v) const {
        // Fully opaque pixels need their own case because w would be 1, not 0, and d would still
        // count. With 5 bits, v = 31 and k = 255, Blended gives 31 over d = 31 but 30 over d = 0;
        // Scaled gives 30 over both.
        return draw::Pick(f.alpha == 255 && (v >> 24) == 255, Scaled(v), Blended(d, v));
    }
};
// A grey colour on 5-6-5 and 5-5-5: the spread form, three channels in one multiplication.
template <uint32_t X>
struct SpreadGreyOp {
    uint32_t K;  // k >> 3
    uint32_t alpha;
    uint32_t operator()(uint32_t d, uint32_t v) const {
        const uint32_t sv = Spread(v, X) * K;
        // Only w >> 3 is used below, so once w falls under 8 the destination drops out entirely.
        // The 5-bit weights are what lets all three channels share one product.
        const uint32_t w = 256 - draw::Div255((v >> 24) * alpha);
        const uint32_t opaque = (sv >> 5) & X;
        const uint32_t blended = ((sv + Spread(d, X) * (w >> 3)) >> 5) & X;
        return Fold(draw::Pick(alpha == 255 && (v >> 24) == 255, opaque, blended));
    }
};

// Additive: each channel saturates at its largest value (the display's saturation table, by arithmetic).
template <bool kWhite>
struct AddOp {
    Layout l;
    Factors f;
    uint32_t operator()(uint32_t d, uint32_t v) const {
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const uint32_t dc = (d & l.m[i]) >> l.s[i];
            // White skips the factor because k = 255 would lose a step: 31 x 255 >> 8 is 30. The
            // template flag settles this at compile time instead of testing it per channel.
            const uint32_t vc = kWhite ? (v & l.m[i]) >> l.s[i] : ((((v & l.m[i]) >> l.s[i]) * f.k[i]) >> 8);
            // The clamp is applied to the channel shifted down, before it goes back in place, so a
            // sum cannot run into its neighbour. With 5 bits, 20 + 15 = 35 is stored as 31.
            out |= std::min(dc + vc, l.top[i]) << l.s[i];
        }
        return out;
    }
};

// Multiply: each channel is d x v / 2^n, so a full channel darkens by one step; black leaves d.
struct MultiplyOp {
    Layout l;
    uint32_t operator()(uint32_t d, uint32_t v) const {
        uint32_t out = 0;
        // With 5 bits, d = 20 under a full v = 31 gives 20 x 31 >> 5 = 19, the one step of
        // darkening.
        for (int i = 0; i < 3; ++i) out |= ((((d & l.m[i]) >> l.s[i]) * ((v & l.m[i]) >> l.s[i])) >> l.n[i]) << l.s[i];
        // The mask drops the alpha byte from the test, so an opaque black pixel also counts as
        // black and leaves d as it was.
        return draw::Pick((v & 0xFFFFFFu) == 0, d, out);
    }
};

// The volatile path: the source's own ARGB pixels, not premultiplied.
template <uint32_t X, bool k565>
struct VolatileSpreadOp {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        // The 8-bit channels go straight to their places in the spread form, without a detour
        // through a 16-bit pixel. For 5-6-5, green moves from bits 10-15 to 21-26, red from 19-23
        // to 11-15, and blue from 3-7 to 0-4.
        const uint32_t sv = k565 ? ((s & 0xFC00u) << 11) | ((s >> 3) & 0x1Fu) | ((s >> 8) & 0xF800u)
                                 : ((s >> 3) & 0x1Fu) | ((s >> 9) & 0x7C00u) | ((s & 0xF800u) << 10);
        const uint32_t dv = Spread(d, X);
        // sv - dv may wrap below zero; adding dv back undoes that, and X clears the top five bits,
        // where the unsigned shift differs from a signed one. The weight is alpha's top five bits,
        // at most 31 of 32, so an opaque 31 over 0 is stored as 30.
        return Fold((dv + (((sv - dv) * (s >> 27)) >> 5)) & X);
    }
};
struct VolatileGenericOp {
    Layout l;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t a = s >> 24;
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i) {
            // Takes red, green, blue from bits 16, 8 and 0 of the ARGB pixel as i goes 0, 1, 2,
            // whatever order the surface's own masks have.
            const uint32_t c = (s >> (16 - 8 * i)) & 0xFF;
            // The source is not premultiplied, so c x a is formed here first; half a mask is added
            // for rounding. With a = 0 the rounding term is less than one step and d is unchanged.
            out += (((d & l.m[i]) * (256 - a) + l.m[i] * ((c * a) >> 8) + l.m[i] / 2) >> 8) & l.m[i];
        }
        return out;
    }
};

// The area a blit draws and where its rows start, the source rectangle already held to its image.
template <class P>
bool Geometry(const Target& t, const DDImage& dest, const MemoryImage& source, int32_t x, int32_t y, Rect rect,
              bool mirror, draw::BlitGeometry<P>& g) {
    const Rect held = draw::ClipToImage(rect, source);
    if (held.mWidth <= 0 || held.mHeight <= 0) return false;
    const int64_t cutLeft = int64_t(held.mX) - rect.mX;
    const int64_t cutRight = (int64_t(rect.mX) + rect.mWidth) - (int64_t(held.mX) + held.mWidth);
    // What ClipToImage cuts off moves the destination as well. A mirrored blit puts the source's
    // right edge at x, so there the right cut counts. For columns 10..109 of an image 60 wide, 50
    // are cut on the right: a plain blit still starts at x, a mirrored one at x + 50. The sums are
    // 64-bit so that extreme positions do not wrap.
    const int64_t px = int64_t(x) + (mirror ? cutRight : cutLeft), py = int64_t(y) + (int64_t(held.mY) - rect.mY);
    rect = held;
    // Held to the image and to the surface: callers clip, but nothing may be written past either.
    const Rect bounds = Rect(0, 0, dest.GetWidth(), dest.GetHeight()).Intersection(t.Bounds());
    const Rect area = Rect::Intersect(px, py, rect.mWidth, rect.mHeight, bounds);
    if (area.mWidth <= 0 || area.mHeight <= 0) return false;
    // This is the leftmost source column a row uses, in both directions. Ten columns mirrored to
    // px = -2 leave eight on the surface: destination column 0 shows source column 7, column 7
    // shows column 0, and the result here is 9 - (7 + 2) = 0.
    const int64_t firstSourceColumn =
        mirror ? rect.mX + rect.mWidth - 1 - (area.mX + area.mWidth - 1 - px) : rect.mX + (area.mX - px);
    g.rows = area.mHeight;
    g.columns = area.mWidth;
    g.srcPitch = size_t(source.GetWidth());
    g.srcStart = size_t(rect.mY + (area.mY - py)) * g.srcPitch + size_t(firstSourceColumn);
    g.dstPitch = t.Stride();
    g.dstStart = t.Row<P>(area.mY) + area.mX;
    return true;
}

// Runs op over the native values through the run table, on a 16- or 32-bit target.
template <class P, class Op, class OpaqueOp, class Classify>
void RunNative(const draw::BlitGeometry<P>& g, const uint32_t* native, const uint8_t* runs, bool palette,
               const uint8_t* indices, bool mirror, const draw::RunPlan<Op, OpaqueOp, Classify>& plan) {
    // For a palette image the pixel pointer is null, and BlendRows gets native, the indices and
    // one row of scratch instead. Otherwise native is passed as the pixels themselves and scratch
    // stays empty.
    std::vector<uint32_t> scratch(palette ? size_t(g.columns) : 0);
    const uint32_t* source = palette ? nullptr : native;
    // The direction becomes a template argument here, so it is chosen once per blit and not per
    // pixel.
    if (mirror) draw::BlendRows<true>(g, source, runs, plan, scratch, native, indices);
    else draw::BlendRows<false>(g, source, runs, plan, scratch, native, indices);
}

}  // namespace

// The six entry points differ only in the last two arguments of SurfaceBlit: mode 0 is normal, 1
// additive, 2 multiply, and the flag asks for mirroring.
bool DDImage::SurfaceBlt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 0, false);
}
bool DDImage::SurfaceBltAdditive(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 1, false);
}
// The colour has no effect in this mode: MultiplyOp is built from the surface layout alone.
bool DDImage::SurfaceBltMultiply(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 2, false);
}
// A mirrored blit takes neither the opaque nor the volatile path, so it goes through the run table
// even for a white colour and an opaque source.
bool DDImage::SurfaceBltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 0, true);
}
bool DDImage::SurfaceBltMirrorAdditive(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 1, true);
}
bool DDImage::SurfaceBltMirrorMultiply(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color) {
    return SurfaceBlit(src, x, y, srcRect, color, 2, true);
}

// Chooses between a DirectDraw blit, direct blending of the source's pixels, and the run-table
// loops. False means no usable source, no lock, an unknown format or a failed DirectDraw blit.
bool DDImage::SurfaceBlit(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode,
                          bool mirror) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source || source->GetWidth() <= 0 || source->GetHeight() <= 0) return false;
    // Has to come before the path is chosen, since mHasAlpha and mHasTrans are read below.
    source->UpdateAlphaFlags();
    const bool white = color == Color::White;
    DDImage* sourceImage = dynamic_cast<DDImage*>(source);

    // The two shortcuts need normal mode without mirroring and a white colour. The volatile one is
    // tested first and wants a source without a surface; an image with alpha that is not volatile
    // stays on kTable.
    enum Path { kTable, kOpaque, kVolatile } path = kTable;
    if (mode == 0 && !mirror) {
        if (source->mVolatile && !(sourceImage && sourceImage->mSurface) && !mVideoOnly && white) path = kVolatile;
        else if (!source->mHasAlpha && white) path = kOpaque;
    }

    if (path == kOpaque && sourceImage && sourceImage->mSurface && sourceImage != this) {
        // DirectDraw copies the rectangle itself, keyed when the source has transparent pixels; a
        // system-memory destination does not read from video memory.
        dd::Surface* to = GetDDSurface();
        const bool slowRead =
            to && (to->caps() & dd::kCapsSystemMemory) && (sourceImage->mSurface->caps() & dd::kCapsVideoMemory);
        if (to && !slowRead) {
            const Rect dest = Rect::Intersect(x, y, rect.mWidth, rect.mHeight, Rect(0, 0, mWidth, mHeight));
            if (dest.mWidth <= 0 || dest.mHeight <= 0) return false;
            const dd::RectL d{dest.mX, dest.mY, dest.mX + dest.mWidth, dest.mY + dest.mHeight};
            // The source corner moves by as much as the destination was clipped. With x = -5,
            // dest.mX is 0 and sx becomes rect.mX + 5. The right and bottom edges of both
            // rectangles are exclusive.
            const int32_t sx = rect.mX + (dest.mX - x), sy = rect.mY + (dest.mY - y);
            const dd::RectL s{sx, sy, sx + dest.mWidth, sy + dest.mHeight};
            const bool locked = mLockCount > 0;
            // DirectDraw refuses to blit to a locked surface, so a lock held by a caller is
            // dropped for the call and taken again afterwards. mLockCount keeps its value
            // meanwhile, and mLockDesc is filled anew because the memory address may change.
            if (locked) mSurface->unlock();
            dd::BltFx fx;
            const dd::Result result = to->blt(&d, sourceImage->mSurface.get(), &s,
                                              dd::kBltWait | (source->mHasTrans ? dd::kBltKeySrc : 0u), &fx);
            if (locked && dd::failed(mSurface->lock(mLockDesc, dd::kLockWait))) mLockCount = 0;
            // A failure is reported as it is; the pixel loops below are not tried after it.
            return !dd::failed(result);
        }
    }
    // mVideoOnly is tested first so that such an image is never locked here. Once the lock is
    // taken, each path runs down to UnlockSurface, because the returns inside the lambdas leave
    // only the lambda.
    if (mVideoOnly || !LockSurface()) return false;
    Target t;
    bool drawn = surface::MakeTarget(mLockDesc, t);
    if (drawn) {
        const Layout layout(t);
        const Factors factors(color);
        // The argument carries only its type, which sets the pixel width of everything inside; its
        // value is not read.
        auto draw = [&](auto pixel) {
            using P = decltype(pixel);
            draw::BlitGeometry<P> g{};
            // An empty area ends just the lambda, so the blit still returns true with nothing
            // drawn.
            if (!Geometry(t, *this, *source, x, y, rect, mirror, g)) return;
            if (path == kVolatile) {
                // Each row of the source's own pixels is gathered, then blended.
                std::vector<uint32_t> row(size_t(g.columns));
                auto blend = [&](auto op) {
                    draw::WithFetch(*source, [&](auto pixels) {
                        for (int32_t r = 0; r < g.rows; ++r) {
                            const size_t at = g.srcStart + size_t(r) * g.srcPitch;
                            for (size_t i = 0; i < row.size(); ++i) row[i] = pixels[at + i];
                            draw::BlendRun<false>(g.dstStart + size_t(r) * g.dstPitch, row.data(), row.size(), op);
                        }
                    });
                };
                // The spread forms put red above green above blue, so they fit only when gRGBOrder
                // holds. Other layouts go to the generic form, which places each channel by its
                // mask.
                if (gRGBOrder && t.Is565()) blend(VolatileSpreadOp<0x07E0F81Fu, true>{});
                else if (gRGBOrder && t.Is555()) blend(VolatileSpreadOp<0x03E07C1Fu, false>{});
                else blend(VolatileGenericOp{layout});
                // Leaves before the native values or the run table are requested, so neither is
                // asked for on behalf of a volatile source.
                return;
            }
            const uint32_t* native = source->GetNativeAlphaData(mDDInterface);
            const bool palette = source->mColorTable && source->mColorIndices;
            const uint8_t* indices = source->mColorIndices.get();
            if (mode == 1 || mode == 2) {
                const uint8_t* runs = source->GetRLAdditiveData(mDDInterface);
                auto run = [&](auto op) {
                    RunNative(g, native, runs, palette, indices, mirror,
                              draw::RunPlan<decltype(op), decltype(op), draw::BlackRuns>{op, op, {}, false});
                };
                // Neither operation reads the alpha byte, so opaque runs have no cheaper form and
                // run() passes the same op twice.
                if (mode == 2) run(MultiplyOp{layout});
                else if (white) run(AddOp<true>{layout, factors});
                else run(AddOp<false>{layout, factors});
                return;
            }
            const uint8_t* runs = source->GetRLAlphaData();
            auto run = [&](auto op, auto opaque) {
                RunNative(g, native, runs, palette, indices, mirror,
                          draw::RunPlan<decltype(op), decltype(opaque)>{op, opaque, {true}, false});
            };
            // No pixel is partly transparent on this path. With transparent ones present, mixed
            // runs choose pixel by pixel and opaque runs are copied; without them both operations
            // are plain copies.
            if (path == kOpaque) {
                if (source->mHasTrans) run(CopyVisibleOp{}, CopyOp{});
                else
                    RunNative(g, native, runs, palette, indices, mirror,
                              draw::RunPlan<CopyOp, CopyOp>{{}, {}, {false}, false});
            } else if (white) {
                if (t.Is565()) run(SpreadOverOp<0x07E0F81Fu>{}, CopyOp{});
                else if (t.Is555()) run(SpreadOverOp<0x03E07C1Fu>{}, CopyOp{});
                else if (t.bits == 16) run(Generic16OverOp{layout.m[0], layout.m[1], layout.m[2]}, CopyOp{});
                else run(Over32Op{}, CopyOp{});
            } else if (factors.k[0] == factors.k[1] && factors.k[1] == factors.k[2] && t.spread) {
                if (t.Is565())
                    run(SpreadGreyOp<0x07E0F81Fu>{factors.k[0] >> 3, factors.alpha},
                        SpreadGreyOp<0x07E0F81Fu>{factors.k[0] >> 3, factors.alpha});
                else
                    run(SpreadGreyOp<0x03E07C1Fu>{factors.k[0] >> 3, factors.alpha},
                        SpreadGreyOp<0x03E07C1Fu>{factors.k[0] >> 3, factors.alpha});
            } else {
                // The same op serves opaque runs, because an opaque source under a translucent
                // colour still has to blend.
                run(ColourOp{layout, factors}, ColourOp{layout, factors});
            }
        };
        if (t.bits == 16) draw(uint16_t{});
        else draw(uint32_t{});
    }
    UnlockSurface();
    return drawn;
}

}  // namespace Brio
