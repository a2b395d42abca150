// Memory image rotated and sub-pixel blits: backward mapping in 16.16 with bilinear, alpha-weighted samples.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/rotation_rows.h"

#include <cmath>

namespace Brio {
namespace {

// Additive: each channel adds its sample, scaled by the colour unless white, and saturates; the
// destination keeps its alpha.
struct AddSample {
    bool white;
    uint32_t add[3];  // the colour's channels times its alpha, over 255
    void operator()(uint32_t& d, const draw::Sample& s) const {
        uint32_t result = d & 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch) {
            const int shift = 16 - 8 * ch;
            const uint32_t amount = white ? s.sum[ch] >> 8 : (s.sum[ch] * add[ch]) >> 16;
            result |= draw::Saturate(((d >> shift) & 0xFF) + amount) << shift;
        }
        d = result;
    }
};

// Normal: the sample, tinted unless white, replaces a nearly covered pixel and is composited over
// any other by its coverage.
struct OverSample {
    bool white;
    uint32_t tint[3];  // red, green, blue
    void operator()(uint32_t& d, draw::Sample s) const {
        if (!white)
            for (int ch = 0; ch < 3; ++ch) s.sum[ch] = (s.sum[ch] * (tint[ch] + 1)) >> 8;
        if (s.alpha > 250) {
            d = 0xFF000000u | (std::min<uint32_t>(s.sum[0] >> 8, 255) << 16) |
                (std::min<uint32_t>(s.sum[1] >> 8, 255) << 8) | std::min<uint32_t>(s.sum[2] >> 8, 255);
            return;
        }
        const uint32_t dA = d >> 24;
        const uint32_t cover = 256 - (((256 - dA) * (256 - s.alpha)) >> 8);
        uint32_t result = (cover - 1) << 24;
        for (int ch = 0; ch < 3; ++ch) {
            const int shift = 16 - 8 * ch;
            const uint32_t value = ((((d >> shift) & 0xFF) * dA >> 8) * (256 - s.alpha) + (s.sum[ch] & ~0xFFu)) / cover;
            result |= std::min<uint32_t>(value, 255) << shift;
        }
        d = result;
    }
};

// One destination row: the samples of columns [first, last], source position (px, py) at column 0
// moving by (stepX, stepY) per column, each handed with its pixel to op.
template <class Fetch, class Op>
[[gnu::always_inline]] inline void SampleRow(uint32_t* out, const Fetch& pixels, const draw::SourceWindow& window,
                                             int64_t px, int64_t py, int64_t stepX, int64_t stepY, int64_t first,
                                             int64_t last, uint32_t fade, const Op& op) {
    for (int64_t i = first; i <= last; ++i) {
        draw::Sample sample;
        if (draw::BilinearSample(pixels, window, px + i * stepX, py + i * stepY, fade, sample)) op(out[i], sample);
    }
}

}  // namespace

void MemoryImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                       int32_t drawMode) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    BltRotated(source, x, y, rect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                             int32_t drawMode, double angle, float centerX, float centerY) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    // A source rectangle reaching outside its image would read past it.
    if (rect.mX < 0 || rect.mY < 0 || int64_t(rect.mX) + rect.mWidth > source->GetWidth() ||
        int64_t(rect.mY) + rect.mHeight > source->GetHeight() || rect.mWidth <= 0 || rect.mHeight <= 0)
        return;

    draw::RotationRows rows;
    if (!rows.Plan(x, y, rect.mWidth, rect.mHeight, angle, centerX, centerY, draw::ClipToImage(clip, *this))) return;
    const draw::SourceWindow window{size_t(rect.mY) * size_t(source->GetWidth()) + size_t(rect.mX),
                                    size_t(source->GetWidth()), rect.mWidth, rect.mHeight};
    const bool white = color == Color::White;
    const uint32_t kA = uint32_t(color.mAlpha), kR = uint32_t(color.mRed), kG = uint32_t(color.mGreen),
                   kB = uint32_t(color.mBlue);
    // Only the normal mode fades by the colour's alpha; the additive one scales by it instead.
    const uint32_t fade = drawMode == 0 && !white ? kA : 256;
    const AddSample add{white, {kA * kR / 255, kA * kG / 255, kA * kB / 255}};
    const OverSample over{white, {kR, kG, kB}};
    uint32_t* bits = GetBits();

    // One loop for each source form, so no pixel read tests which one it is.
    const int64_t stepX = rows.StepX(), stepY = rows.StepY();
    auto drawRows = [&](const auto& pixels) {
        rows.Each([&](int32_t Y, int64_t px, int64_t py, int64_t first, int64_t last) {
            uint32_t* out = bits + size_t(Y) * size_t(mWidth) + size_t(rows.X0());
            if (drawMode != 0) SampleRow(out, pixels, window, px, py, stepX, stepY, first, last, fade, add);
            else SampleRow(out, pixels, window, px, py, stepX, stepY, first, last, fade, over);
        });
    };
    draw::WithFetch(*source, drawRows);
    MarkBitsChanged();
}

}  // namespace Brio
