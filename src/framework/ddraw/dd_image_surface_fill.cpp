// Surface fills, lines, the anti-aliased line and coverage spans, on 16- and 32-bit surfaces of any masks.
#include "framework/ddraw/dd_image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/ddraw/dd_interface.h"
#include "framework/ddraw/surface_target.h"
#include "framework/graphics/memory_image_draw.h"

namespace Brio {

using surface::Channel;
using surface::Target;

namespace {

// Clamping comes before the cast, so -5 becomes 0 instead of a huge unsigned value, and 300
// becomes 255.
uint32_t Clamp8(int32_t v) { return uint32_t(std::clamp(v, 0, 255)); }

// The colour's channels, red, green, blue, each held to 0..255.
struct Rgb {
    uint32_t c[3];
    uint32_t a;
    explicit Rgb(const Color& color)
        : c{Clamp8(color.mRed), Clamp8(color.mGreen), Clamp8(color.mBlue)}, a(Clamp8(color.mAlpha)) {}
};

// Sum over the three channels of f(channel, colour channel).
template <class F>
uint32_t PerChannel(const Target& t, F f) {
    // The parts are joined with OR, which equals their sum as long as f keeps each result inside
    // its own channel's mask. The second argument picks the matching entry of Rgb::c.
    return f(t.ch[0], 0) | f(t.ch[1], 1) | f(t.ch[2], 2);
}

// Applies op to every pixel of rect (held to the surface), row by row.
template <class P, class Op>
void FillPixels(const Target& t, const Rect& rect, Op op) {
    // Clipping happens here, so the fills can hand over their rectangle as they received it.
    const Rect r = rect.Intersection(t.Bounds());
    for (int32_t y = r.mY; y < r.mY + r.mHeight; ++y) draw::FillRun(t.Row<P>(y) + r.mX, size_t(r.mWidth), op);
}

template <class Op>
void FillAny(const Target& t, const Rect& rect, Op op) {
    // The operations compute in 32 bits; for 16-bit pixels the wrapper cuts the result to its low
    // half, which holds the three channels.
    if (t.bits == 16) FillPixels<uint16_t>(t, rect, [op](uint32_t d) { return uint16_t(op(d)); });
    else FillPixels<uint32_t>(t, rect, op);
}

// Additive: the colour's part of each channel, shifted down to the channel's bits.
struct AddColour {
    uint32_t add[3];
    uint32_t mask[3];
    int32_t shift[3];
    uint32_t top[3];
    AddColour(const Target& t, const Rgb& c) {
        for (int i = 0; i < 3; ++i) {
            // Alpha is applied at 8 bits before the reduction, and the shift needs channels of at
            // most 8 bits. Alpha 128 with a channel of 255 gives 128, which a 5-bit channel takes
            // as 128 >> 3 = 16.
            add[i] = ((c.a * c.c[i]) / 255) >> (8 - t.ch[i].count);
            mask[i] = t.ch[i].mask, shift[i] = t.ch[i].shift, top[i] = t.ch[i].top;
        }
    }
    // The display's saturation table, min(i, top), by arithmetic: the same values, and the loop vectorises.
    uint32_t operator()(uint32_t d) const {
        uint32_t out = 0;
        // Each channel is shifted down, clamped and put back, so no sum spills over. A 5-bit 20
        // plus 16 is 36 and is stored as 31.
        for (int i = 0; i < 3; ++i) out |= std::min(((d & mask[i]) >> shift[i]) + add[i], top[i]) << shift[i];
        return out;
    }
};

}  // namespace

// Writes one constant for an opaque colour and blends otherwise, with the colour's share worked
// out once before the loop. Returns false when the image cannot be locked or its format gives no
// target.
bool DDImage::SurfaceFillRect(const Rect& rect, const Color& color) {
    if (mVideoOnly || !LockSurface()) return false;
    Target t;
    const bool drawn = surface::MakeTarget(mLockDesc, t);
    if (drawn) {
        const Rgb c(color);
        if (c.a == 255) {
            // conv1 on 16 bits (a full channel gives the full mask), conv0 on 32 (255 gives 254).
            const uint32_t v = PerChannel(t, [&](const Channel& ch, int i) {
                // The + 1 turns a channel of 255 into a factor of 256, so the shift returns the
                // whole mask, while 0 still gives 0 because the mask shifted by 8 leaves its own
                // bits. On 5 bits, 128 gives 31 x 129 >> 8 = 15.
                return t.bits == 16 ? ((ch.mask * (c.c[i] + 1)) >> 8) & ch.mask : ((ch.mask * c.c[i]) >> 8) & ch.mask;
            });
            FillAny(t, rect, [v](uint32_t) { return v; });
        } else {
            // The destination's weight out of 256. Alpha 0 makes it 256 and s comes out as 0, so
            // such a fill leaves the channels as they were.
            const uint32_t k = 256 - c.a;
            // The bias decides how the halfway product rounds. Alpha 128 and a channel of 255 give
            // (32640 + 128) >> 8 = 128 on 16 bits but (32640 + 127) >> 8 = 127 on 32 bits, so the
            // two depths need their own value.
            const uint32_t bias = t.bits == 16 ? 128 : 127;
            const uint32_t s = PerChannel(t, [&](const Channel& ch, int i) {
                return ((ch.mask * (((c.a * c.c[i] + bias) >> 8) + 1)) >> 8) & ch.mask;
            });
            const uint32_t m0 = t.ch[0].mask, m1 = t.ch[1].mask, m2 = t.ch[2].mask;
            if (t.bits == 16) {
                // The extra mask in each product keeps a full channel full under a faint colour.
                // With 5 bits and alpha 1, 31 x 255 + 31 is 31 x 256 and gives 31; without the
                // addition it would be 30.
                FillAny(t, rect, [=](uint32_t d) {
                    return s + ((((d & m0) * k + m0) >> 8) & m0) + ((((d & m1) * k + m1) >> 8) & m1) +
                           ((((d & m2) * k + m2) >> 8) & m2);
                });
            } else {
                // On 32 bits the product has no such addition, so a full 255 under alpha 1 keeps
                // 255 x 255 >> 8 = 254.
                FillAny(t, rect, [=](uint32_t d) {
                    return s + ((((d & m0) * k) >> 8) & m0) + ((((d & m1) * k) >> 8) & m1) +
                           ((((d & m2) * k) >> 8) & m2);
                });
            }
        }
    }
    // Reached whether or not MakeTarget succeeded, so the lock taken at the top is released in
    // both cases.
    UnlockSurface();
    return drawn;
}

bool DDImage::SurfaceFillRectAdditive(const Rect& rect, const Color& color) {
    if (mVideoOnly || !LockSurface()) return false;
    Target t;
    const bool drawn = surface::MakeTarget(mLockDesc, t);
    // There is no shortcut for an opaque colour, because the result always depends on the pixel
    // below. Alpha only scales how much is added.
    if (drawn) FillAny(t, rect, AddColour(t, Rgb(color)));
    UnlockSurface();
    return drawn;
}

bool DDImage::SurfaceDrawLine(double x1, double y1, double x2, double y2, const Color& color) {
    return SurfaceLine(x1, y1, x2, y2, color, false);
}

bool DDImage::SurfaceDrawLineAdditive(double x1, double y1, double x2, double y2, const Color& color) {
    return SurfaceLine(x1, y1, x2, y2, color, true);
}

// Walks the longer axis one pixel at a time and keeps an integer error term that tells when the
// shorter axis moves. Both line functions end up here and differ only in how blend treats a pixel.
bool DDImage::SurfaceLine(double x1, double y1, double x2, double y2, const Color& color, bool additive) {
    // Written as a negated comparison so that NaN, which compares false with everything, is turned
    // away too. The limit is 2^30, so each coordinate converts to int32_t, where a value out of
    // range would be undefined.
    for (double v : {x1, y1, x2, y2})
        if (!(std::fabs(v) < 1073741824.0)) return false;
    if (mVideoOnly || !LockSurface()) return false;
    Target t;
    const bool drawn = surface::MakeTarget(mLockDesc, t);
    if (drawn) {
        const Rgb c(color);
        const uint32_t m0 = t.ch[0].mask, m1 = t.ch[1].mask, m2 = t.ch[2].mask;
        uint32_t solid = 0, s = 0;
        const uint32_t k = 256 - c.a;
        if (c.a == 255) {
            // Rounds with half a mask, unlike SurfaceFillRect: on 5 bits a channel of 255 gives
            // (31 x 255 + 15) >> 8 = 30 here and 31 there. Sharing one formula would change the
            // drawn colours.
            solid = PerChannel(
                t, [&](const Channel& ch, int i) { return ((ch.mask * c.c[i] + ch.mask / 2) >> 8) & ch.mask; });
        } else {
            // The colour's share under a translucent alpha, computed once because it is the same
            // for every pixel of the line. The destination's share is added in blend with weight
            // k.
            s = PerChannel(t, [&](const Channel& ch, int i) {
                return ((ch.mask * ((c.a * c.c[i] + 128) >> 8) + ch.mask / 2) >> 8) & ch.mask;
            });
        }
        const AddColour add(t, c);
        auto blend = [&](uint32_t d) -> uint32_t {
            // Additive is tested first, so an opaque additive line still adds to the destination
            // instead of replacing it.
            if (additive) return add(d);
            if (c.a == 255) return solid;
            return s + ((((d & m0) * k + m0 / 2) >> 8) & m0) + ((((d & m1) * k + m1 / 2) >> 8) & m1) +
                   ((((d & m2) * k + m2 / 2) >> 8) & m2);
        };
        auto plot = [&](int32_t x, int32_t y) {
            // Callers clip; a line reaching outside is still never drawn past the surface.
            if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
            if (t.bits == 16) {
                uint16_t& p = t.Row<uint16_t>(y)[x];
                p = uint16_t(blend(p));
            } else {
                uint32_t& p = t.Row<uint32_t>(y)[x];
                p = blend(p);
            }
        };
        // The box is taken from the unchanged endpoints; the swaps below exchange them but cannot
        // alter it.
        const double minX = std::min(x1, x2), maxX = std::max(x1, x2), minY = std::min(y1, y2), maxY = std::max(y1, y2);
        double dx = x2 - x1, dy = y2 - y1;
        // The comparison is strict, so exact diagonals and zero-length lines take the other
        // branch. For a zero length that branch plots the start pixel and its loop does not run.
        if (std::fabs(dx) > std::fabs(dy)) {
            if (dx < 0) {
                // Swapping the ends makes x grow along the walk. Both differences change sign with
                // them, so step below gets the vertical direction as seen from the new start.
                std::swap(x1, x2), std::swap(y1, y2);
                dx = -dx, dy = -dy;
            }
            const int32_t step = dy < 0 ? -1 : 1;
            dy = std::fabs(dy);
            int32_t ix = int32_t(x1), iy = int32_t(y1);
            plot(ix, iy);
            // E is added when the row stays and N when it changes. N is never positive on this
            // branch, as dx is the larger difference, so e is pulled back after a step.
            const int32_t E = int32_t(2 * dy), N = int32_t(2 * (dy - dx));
            // The fraction lost in iy is put into the first error value. From (0,0) to (4,2), E =
            // 4, N = -4 and e starts at 0, so the pixels are (0,0), (1,0), (2,1), (3,1), (4,2).
            int32_t e = int32_t((y1 - iy) * E + int32_t(2 * dy - dx));
            // The start pixel is already plotted, so the walk begins one column on. x2 is still a
            // double, and the last column is the largest whole one not beyond it.
            for (int32_t x = ix + 1; x <= x2; ++x) {
                if (e >= 1) {
                    iy += step;
                    // The walk never leaves the box the endpoints span.
                    if (x < minX || x > maxX || iy < minY || iy > maxY) break;
                    e += N;
                } else {
                    e += E;
                }
                plot(x, iy);
            }
        } else {
            // The same walk with the axes exchanged: y always grows and x moves by step when the
            // error term says so.
            if (dy < 0) {
                std::swap(x1, x2), std::swap(y1, y2);
                dx = -dx, dy = -dy;
            }
            const int32_t step = dx < 0 ? -1 : 1;
            dx = std::fabs(dx);
            int32_t ix = int32_t(x1), iy = int32_t(y1);
            plot(ix, iy);
            const int32_t E = int32_t(2 * dx), N = int32_t(2 * (dx - dy));
            int32_t e = int32_t((x1 - ix) * E + int32_t(2 * dx - dy));
            for (int32_t y = int32_t(y1 + 1); y <= y2; ++y) {
                if (e >= 1) {
                    ix += step;
                    if (y < minY || y > maxY || ix < minX || ix > maxX) break;
                    e += N;
                } else {
                    e += E;
                }
                plot(ix, y);
            }
        }
    }
    UnlockSurface();
    return drawn;
}

// Draws the line with two pixels per step that share the colour between them. A 16-bit fraction
// tracks how far the line lies between the two, and its high byte is the coverage value.
bool DDImage::SurfaceDrawLineAA(double x1, double y1, double x2, double y2, const Color& color) {
    for (double v : {x1, y1, x2, y2})
        if (!(std::fabs(v) < 1073741824.0)) return false;
    if (!LockSurface()) return false;
    Target t;
    const bool drawn = surface::MakeTarget(mLockDesc, t);
    if (drawn) {
        const Rgb c(color);
        const uint32_t colour =
            PerChannel(t, [&](const Channel& ch, int i) { return ((ch.mask * c.c[i]) >> 8) & ch.mask; });
        // From the end with the smaller row; on a tie from the first.
        if (int32_t(y2) < int32_t(y1)) std::swap(x1, x2), std::swap(y1, y2);
        // The axis choice and the step count use the truncated ends, while the slope uses the
        // exact ones. After the swap above, ady is not negative, so only x needs a direction.
        const int32_t ix1 = int32_t(x1), iy1 = int32_t(y1), ix2 = int32_t(x2), iy2 = int32_t(y2);
        const int32_t xDir = ix2 >= ix1 ? 1 : -1;
        const int32_t adx = std::abs(ix2 - ix1), ady = iy2 - iy1;
        const bool yMajor = adx < ady;
        const int32_t length = yMajor ? ady : adx;
        const double fdx = std::fabs(x2 - x1), fdy = y2 - y1;
        uint32_t step = 0;
        // A positive length means the ends differ by at least one whole pixel on the main axis,
        // which keeps the divisor away from zero. The slope is stored in 1/65536 units, so 0.5
        // becomes 32768.
        if (length > 0) step = uint32_t(int64_t((yMajor ? fdx / fdy : fdy / fdx) * 65536.0));
        // The starting fraction is the product of both coordinates' fractions, so it is 0 as soon
        // as either coordinate is whole.
        uint32_t acc = uint32_t(int64_t(std::fabs(y1 - std::trunc(y1)) * std::fabs(x1 - std::trunc(x1)) * 65536.0));
        const uint32_t alpha = c.a;
        // Blends the pixel at (x, y) with the colour by coverage C: colour weight 255 - C.
        auto blend = [&](int32_t x, int32_t y, uint32_t C) {
            if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
            if (t.bits == 32) {
                // The two weights add up to 256: C = 0 gives 255 and 1. A translucent colour
                // scales its own weight and hands the remainder to the destination, so at alpha
                // 127 the pair is 127 and 129.
                uint32_t cw = 255 - C, dw = C + 1;
                if (alpha < 255) cw = (cw * (alpha + 1)) >> 8, dw = 256 - cw;
                uint32_t& p = t.Row<uint32_t>(y)[x];
                p = ((((colour & 0xFF00FFu) * cw + (p & 0xFF00FFu) * dw) >> 8) & 0xFF00FFu) |
                    ((((colour & 0xFF00u) * cw + (p & 0xFF00u) * dw) >> 8) & 0xFF00u);
                return;
            }
            uint32_t cw = 31 - (C >> 3);
            // C = 255 is singled out to give 32, so that a pixel the line does not cover stays
            // exactly as it was. For C = 128 the weights are 15 and 16.
            uint32_t dw = C == 255 ? 32 : 31 - ((254 - C) >> 3);
            if (alpha < 255) cw = (cw * (alpha + 1)) >> 8, dw = 32 - cw;
            uint16_t& p = t.Row<uint16_t>(y)[x];
            if (t.spread) {
                const uint32_t sum =
                    ((surface::Spread(colour, t.spread) * cw) >> 5) + ((surface::Spread(p, t.spread) * dw) >> 5);
                // Folds the spread sum back into a pixel. The low half of the spread mask holds
                // red and blue in place, the high half holds green 16 bits above its own place.
                const uint32_t rb = t.spread & 0xFFFFu, g = t.spread >> 16;
                p = uint16_t((sum & rb) | ((sum >> 16) & g));
            } else {
                // Other layouts blend each channel with the same 5-bit weights.
                uint32_t out = 0;
                for (const Channel& ch : t.ch) out |= ((((colour & ch.mask) * cw + (p & ch.mask) * dw) >> 5) & ch.mask);
                p = uint16_t(out);
            }
        };
        int32_t x = ix1, y = iy1;
        blend(x, y, (acc >> 8) & 0xFF);
        // Both end pixels are blended outside the loop, so it covers the length - 1 pixels between
        // them.
        for (int32_t i = 0; i < length - 1; ++i) {
            acc += step;
            // A carry out of 16 bits means the line has moved on by one pixel across the main
            // axis. With a slope of 0.5 the fraction goes 0, 32768, then 65536, which becomes 0
            // with y moved on by one.
            if (acc >= 0x10000) {
                acc &= 0xFFFF;
                if (yMajor) x += xDir;
                else ++y;
            }
            if (yMajor) ++y;
            else x += xDir;
            const uint32_t C = (acc >> 8) & 0xFF;
            blend(x, y, C);
            // The neighbour on the side the line is heading for gets the complement. At C = 128
            // the pair receives 128 and 127; at C = 0 the first pixel has the full colour and the
            // neighbour gets 255, which is none.
            if (yMajor) blend(x + xDir, y, 255 - C);
            else blend(x, y + 1, 255 - C);
        }
        blend(ix2, iy2, (acc >> 8) & 0xFF);
    }
    UnlockSurface();
    return drawn;
}

void DDImage::FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t drawMode,
                                    const uint8_t* coverage, int32_t coverX, int32_t coverY, int32_t coverWidth,
                                    int32_t coverHeight) {
    if (count <= 0 || !spans || !coverage) return;
    if (Is3DScreen()) {
        // The spans are drawn into a temporary image the size of their box, which is then blitted.
        int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        for (int32_t i = 0; i < count; ++i) {
            left = std::min<int64_t>(left, spans[i].x), top = std::min<int64_t>(top, spans[i].y);
            // The right edge is the last column drawn, not one past it, which is why 1 is added
            // back for the width. The sums are 64-bit so that a span near the int32_t limits does
            // not wrap.
            right = std::max<int64_t>(right, int64_t(spans[i].x) + spans[i].width - 1);
            bottom = std::max<int64_t>(bottom, spans[i].y);
        }
        const int64_t w = right - left + 1, h = bottom - top + 1;
        // Spans that enclose nothing, or a box over 32768 on a side, are dropped here without
        // drawing.
        if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return;
        std::vector<Span> moved(spans, spans + count);
        // The caller's spans are const, so a copy is moved to the box's origin. The coverage
        // origin passed below moves by the same offset, which keeps the map aligned with the
        // spans.
        for (Span& s : moved) s.x = int32_t(s.x - left), s.y = int32_t(s.y - top);
        MemoryImage box(nullptr);
        box.Create(int32_t(w), int32_t(h));
        box.Clear();
        box.MemoryImage::FillSpansWithCoverage(moved.data(), count, color, drawMode, coverage, int32_t(coverX - left),
                                               int32_t(coverY - top), coverWidth, coverHeight);
        // The spans were already drawn in the colour, so the blit uses white; passing the colour
        // again would apply it twice.
        Blt(&box, int32_t(left), int32_t(top), Rect(0, 0, int32_t(w), int32_t(h)), Color::White, drawMode);
        return;
    }
    if (!LockSurface()) return;
    Target t;
    if (surface::MakeTarget(mLockDesc, t)) {
        const Rgb c(color);
        const uint32_t colour =
            PerChannel(t, [&](const Channel& ch, int i) { return ((ch.mask * c.c[i]) >> 8) & ch.mask; });
        const uint32_t m0 = t.ch[0].mask, m1 = t.ch[1].mask, m2 = t.ch[2].mask;
        const uint32_t f0 = colour & m0, f1 = colour & m1, f2 = colour & m2;
        // w is at most 255, so the two weights add up to 256 and no channel runs over. A weight of
        // 0 returns d's channels unchanged.
        auto mix = [=](uint32_t d, uint32_t w) {
            const uint32_t k = 256 - w;
            return ((((f0 * w) + (d & m0) * k) >> 8) & m0) | ((((f1 * w) + (d & m1) * k) >> 8) & m1) |
                   ((((f2 * w) + (d & m2) * k) >> 8) & m2);
        };
        for (int32_t s = 0; s < count; ++s) {
            const Span& span = spans[s];
            // The coverage map is read only inside its own width and height.
            const int64_t row = int64_t(span.y) - coverY;
            // Rows outside the surface or the coverage map are skipped, so the row pointers below
            // are formed for valid rows only.
            if (span.y < 0 || span.y >= t.height || row < 0 || row >= coverHeight) continue;
            // The columns drawn are those shared by the span, the surface and the map, so x -
            // coverX stays within 0..coverWidth - 1. An empty overlap makes from reach to, and the
            // loop does not run.
            const int64_t from = std::max<int64_t>({int64_t(span.x), 0, int64_t(coverX)});
            const int64_t to =
                std::min<int64_t>({int64_t(span.x) + span.width, int64_t(t.width), int64_t(coverX) + coverWidth});
            const uint8_t* cover = coverage + size_t(row) * size_t(coverWidth);
            for (int64_t x = from; x < to; ++x) {
                // The + 1 lets full coverage keep the colour's whole alpha: 256 x 255 >> 8 = 255.
                // Coverage 0 gives 255 >> 8 = 0, and 127 gives 127.
                const uint32_t w = ((uint32_t(cover[x - coverX]) + 1) * c.a) >> 8;
                if (t.bits == 16) {
                    uint16_t& p = t.Row<uint16_t>(span.y)[x];
                    p = uint16_t(mix(p, w));
                } else {
                    uint32_t& p = t.Row<uint32_t>(span.y)[x];
                    p = mix(p, w);
                }
            }
        }
        UnlockSurface();
        // Reached only after the spans have gone to the surface itself; if no target could be
        // made, the image's memory bits are left alone.
        DiscardMemoryBits();
        return;
    }
    UnlockSurface();
}

}  // namespace Brio
