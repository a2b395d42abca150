// Matrix and textured-triangle blits of the memory image, drawn by the software rasteriser.
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"
#include "framework/graphics/raster_polygon_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Brio {

namespace {

// One buffer a thread, grown as needed: a frame's darkness costs no allocation.
std::vector<uint32_t>& KeptPixels() {
    thread_local std::vector<uint32_t> kept;
    return kept;
}

// The second texture of the drawing context, as the accelerated display applies it: its alpha
// multiplies the alpha the triangles are drawn with. Across a triangle its coordinates are an
// affine function of the destination position, in the second texture's texels, 16.16.
struct SecondTexturePlane {
    double mU0 = 0, mDuDx = 0, mDuDy = 0;
    double mV0 = 0, mDvDx = 0, mDvDy = 0;

    double U(double x, double y) const { return mU0 + mDuDx * x + mDuDy * y; }
    double V(double x, double y) const { return mV0 + mDvDx * x + mDvDy * y; }
};

struct SecondTexture {
    const uint32_t* mTexels = nullptr;
    int32_t mPitch = 0;           // texels a row of the owner holds
    int32_t mLeft = 0, mTop = 0;  // the part of the owner the texture shows
    int32_t mWidth = 0, mHeight = 0;
    bool mRepeatU = false, mRepeatV = false;
};

// The plane through a triangle's three vertices (moved by tx, ty); false when it has no area.
bool SecondTexturePlaneOf(const TriVertex* t, float tx, float ty, const SecondTexture& mask,
                          SecondTexturePlane& plane) {
    const double x0 = double{t[0].x} + tx, y0 = double{t[0].y} + ty;
    const double ax = double{t[1].x} - t[0].x, ay = double{t[1].y} - t[0].y;
    const double bx = double{t[2].x} - t[0].x, by = double{t[2].y} - t[0].y;
    const double det = ax * by - bx * ay;
    if (!(std::fabs(det) > 1e-9)) return false;
    auto solve = [&](double c0, double c1, double c2, double scale, double& origin, double& ddx, double& ddy) {
        const double da = (c1 - c0) * scale, db = (c2 - c0) * scale;
        ddx = (da * by - db * ay) / det;
        ddy = (db * ax - da * bx) / det;
        origin = c0 * scale - ddx * x0 - ddy * y0;
    };
    solve(t[0].u2, t[1].u2, t[2].u2, mask.mWidth, plane.mU0, plane.mDuDx, plane.mDuDy);
    solve(t[0].v2, t[1].v2, t[2].v2, mask.mHeight, plane.mV0, plane.mDvDx, plane.mDvDy);
    return std::isfinite(plane.mU0) && std::isfinite(plane.mV0) && std::isfinite(plane.mDuDx) &&
           std::isfinite(plane.mDuDy) && std::isfinite(plane.mDvDx) && std::isfinite(plane.mDvDy);
}

// Whether the plane also gives a triangle's own coordinates (the two halves of a quad share one).
bool SecondTexturePlaneFits(const SecondTexturePlane& plane, const TriVertex* t, float tx, float ty,
                            const SecondTexture& mask) {
    for (int i = 0; i < 3; ++i) {
        const double x = double{t[i].x} + tx, y = double{t[i].y} + ty;
        if (std::fabs(plane.U(x, y) - double{t[i].u2} * mask.mWidth) > 0.01 ||
            std::fabs(plane.V(x, y) - double{t[i].v2} * mask.mHeight) > 0.01)
            return false;
    }
    return true;
}

// A 16.16 coordinate held to the texture, or wrapped into it when it repeats (steps are kept below
// one period, so the loops run at most once or twice).
inline int32_t SecondTextureIndex(int64_t& coordinate, int32_t size, bool repeat) {
    if (repeat) {
        const int64_t period = int64_t{size} << 16;
        while (coordinate >= period) coordinate -= period;
        while (coordinate < 0) coordinate += period;
        return static_cast<int32_t>(coordinate >> 16);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(coordinate >> 16, 0, size - 1));
}

// A coordinate in 16.16; far beyond the texture it only needs to stay beyond it.
int64_t SecondTextureFixed(double value) { return static_cast<int64_t>(std::clamp(value, -1.0e9, 1.0e9) * 65536.0); }

// before + (after - before) * weight / 256 in each of the four channels, rounded.
inline uint32_t SecondTextureMix(uint32_t before, uint32_t after, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t rb = (((before & 0xFF00FFu) * keep + (after & 0xFF00FFu) * weight + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t ag =
        (((before >> 8) & 0xFF00FFu) * keep + ((after >> 8) & 0xFF00FFu) * weight + 0x800080u) & 0xFF00FF00u;
    return rb | ag;
}

// Rows top .. bottom, columns left .. right of the destination, as they were before the triangles
// were drawn (saved), are mixed with what the triangles drew by the second texture's alpha: where
// it is 0 nothing was drawn, where it is opaque all of it. Pixels the triangles left alone stay.
void ApplySecondTexture(uint32_t* bits, int32_t pitch, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const uint32_t* saved, const SecondTexture& mask, const SecondTexturePlane& plane) {
    const int32_t width = right - left;
    int64_t du = SecondTextureFixed(plane.mDuDx), dv = SecondTextureFixed(plane.mDvDx);
    if (mask.mRepeatU) du %= int64_t{mask.mWidth} << 16;
    if (mask.mRepeatV) dv %= int64_t{mask.mHeight} << 16;
    for (int32_t y = top; y < bottom; ++y) {
        uint32_t* row = bits + static_cast<ptrdiff_t>(y) * pitch + left;
        const uint32_t* before = saved + static_cast<ptrdiff_t>(y - top) * width;
        // Sampled at pixel centres.
        int64_t u = SecondTextureFixed(plane.U(left + 0.5, y + 0.5));
        int64_t v = SecondTextureFixed(plane.V(left + 0.5, y + 0.5));
        for (int32_t x = 0; x < width; ++x, u += du, v += dv) {
            if (row[x] == before[x]) continue;
            const int32_t iu = SecondTextureIndex(u, mask.mWidth, mask.mRepeatU);
            const int32_t iv = SecondTextureIndex(v, mask.mHeight, mask.mRepeatV);
            const uint32_t alpha =
                mask.mTexels[static_cast<ptrdiff_t>(mask.mTop + iv) * mask.mPitch + mask.mLeft + iu] >> 24;
            if (alpha == 255) continue;
            row[x] = alpha == 0 ? before[x] : SecondTextureMix(before[x], row[x], alpha + (alpha >> 7));
        }
    }
}

}  // namespace

void RasterImageMatrix(MemoryImage* source, const Rect& rect, float x, float y, const Matrix3x3& matrix,
                       const Color& color, int32_t drawMode, const Rect& clip, void* bits, uint32_t pitch,
                       int32_t format, bool smooth) {
    const float sourceWidth = static_cast<float>(source->GetWidth());
    const float sourceHeight = static_cast<float>(source->GetHeight());
    const float sw = static_cast<float>(rect.mWidth), sh = static_cast<float>(rect.mHeight);
    const float sx = static_cast<float>(rect.mX), sy = static_cast<float>(rect.mY);
    PolygonVertex v[4] = {
        {-sw / 2, -sh / 2, sx / sourceWidth, sy / sourceHeight, 0xFFFFFFFF},
        {sw / 2, -sh / 2, (sx + sw) / sourceWidth, sy / sourceHeight, 0xFFFFFFFF},
        {-sw / 2, sh / 2, sx / sourceWidth, (sy + sh) / sourceHeight, 0xFFFFFFFF},
        {sw / 2, sh / 2, (sx + sw) / sourceWidth, (sy + sh) / sourceHeight, 0xFFFFFFFF},
    };
    for (PolygonVertex& p : v) {
        const float tx = matrix.m00 * p.x + matrix.m01 * p.y + matrix.m02;
        const float ty = matrix.m10 * p.x + matrix.m11 * p.y + matrix.m12;
        // Half a pixel puts pixel centres on the rasteriser's sampling points.
        p.x = tx + x - 0.5f;
        p.y = ty + y - 0.5f;
    }
    RasterPolygon(v, 4, source, color, drawMode, clip, bits, pitch, format, smooth, false);
}

void MemoryImage::BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                            int32_t drawMode, const Rect& srcRect, bool smooth) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    // The rasteriser writes wherever the clip says: hold it to this image.
    RasterImageMatrix(source, rect, x, y, matrix, color, drawMode, draw::ClipToImage(clip, *this), GetBits(),
                      static_cast<uint32_t>(mWidth) * 4, draw::DestinationFormat(*this), smooth);
    // The rasteriser has no additive form: nothing was drawn, so nothing is reported changed.
    if (drawMode == 0) MarkBitsChanged();
}

void MemoryImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                                  const Color& color, int32_t drawMode, float tx, float ty, bool smooth) {
    float ox = 0, oy = 0, ow = 1, oh = 1;
    Rect probe(0, 0, texture ? texture->GetWidth() : 0, texture ? texture->GetHeight() : 0);
    MemoryImage* source = draw::ResolveSource(texture, probe);
    if (texture && texture->mParent) {
        // A view's texture coordinates are mapped into the part of its owner it shows.
        const Image* top = texture->PixelOwner();
        const float pw = static_cast<float>(top->GetWidth()), ph = static_cast<float>(top->GetHeight());
        ox = static_cast<float>(probe.mX) / pw;
        oy = static_cast<float>(probe.mY) / ph;
        ow = static_cast<float>(probe.mWidth) / pw;
        oh = static_cast<float>(probe.mHeight) / ph;
    }
    const Rect bounded = draw::ClipToImage(clip, *this);
    uint32_t* bits = GetBits();
    const int32_t format = draw::DestinationFormat(*this);
    auto draw = [&](int32_t t) {
        PolygonVertex v[3];
        bool coloured = false;
        for (int i = 0; i < 3; ++i) {
            const TriVertex& in = vertices[t * 3 + i];
            v[i] = {in.x + tx, in.y + ty, ox + in.u * ow, oy + in.v * oh, in.color};
            coloured = coloured || in.color != 0;
        }
        RasterPolygon(v, 3, source, color, drawMode, bounded, bits, static_cast<uint32_t>(mWidth) * 4, format, smooth,
                      coloured);
    };
    SecondTexture mask;
    if (drawMode == 0 && bits && mGraphics && mGraphics->mAuxTexture) {
        Rect part(0, 0, mGraphics->mAuxTexture->GetWidth(), mGraphics->mAuxTexture->GetHeight());
        if (MemoryImage* owner = draw::ResolveSource(mGraphics->mAuxTexture, part)) {
            if (part.mWidth > 0 && part.mHeight > 0 && owner->GetBits()) {
                mask = {owner->GetBits(),      owner->GetWidth(),    part.mX, part.mY, part.mWidth, part.mHeight,
                        mGraphics->mMeshFlagD, mGraphics->mMeshFlagE};
            }
        }
    }
    for (int32_t t = 0; vertices && t < triCount; ++t) {
        SecondTexturePlane plane;
        if (!mask.mTexels || !SecondTexturePlaneOf(&vertices[t * 3], tx, ty, mask, plane)) {
            draw(t);
            continue;
        }
        // The triangles that share this plane are drawn together; the pixels under them are kept
        // first, then mixed with what was drawn. Overlapping triangles of one run mix as one.
        int32_t last = t;
        while (last + 1 < triCount && SecondTexturePlaneFits(plane, &vertices[(last + 1) * 3], tx, ty, mask)) ++last;
        float x0 = vertices[t * 3].x, x1 = x0, y0 = vertices[t * 3].y, y1 = y0;
        for (int32_t i = t * 3; i < (last + 1) * 3; ++i) {
            x0 = std::min(x0, vertices[i].x), x1 = std::max(x1, vertices[i].x);
            y0 = std::min(y0, vertices[i].y), y1 = std::max(y1, vertices[i].y);
        }
        const auto edge = [](float value, int32_t low, int32_t high) {
            return static_cast<int32_t>(std::clamp(double{value}, static_cast<double>(low), static_cast<double>(high)));
        };
        const int32_t left = edge(std::floor(x0 + tx) - 1, bounded.mX, bounded.mX + bounded.mWidth);
        const int32_t right = edge(std::ceil(x1 + tx) + 1, bounded.mX, bounded.mX + bounded.mWidth);
        const int32_t top = edge(std::floor(y0 + ty) - 1, bounded.mY, bounded.mY + bounded.mHeight);
        const int32_t bottom = edge(std::ceil(y1 + ty) + 1, bounded.mY, bounded.mY + bounded.mHeight);
        if (right > left && bottom > top) {
            std::vector<uint32_t>& saved = KeptPixels();
            const size_t width = static_cast<size_t>(right - left);
            saved.resize(std::max(saved.size(), width * static_cast<size_t>(bottom - top)));
            for (int32_t y = top; y < bottom; ++y)
                std::memcpy(&saved[static_cast<size_t>(y - top) * width],
                            bits + static_cast<ptrdiff_t>(y) * mWidth + left, width * sizeof(uint32_t));
            for (int32_t i = t; i <= last; ++i) draw(i);
            ApplySecondTexture(bits, mWidth, left, top, right, bottom, saved.data(), mask, plane);
        }
        t = last;
    }
    if (drawMode == 0) MarkBitsChanged();
}

size_t ReleaseKeptPixels() {
    const size_t held = KeptPixels().capacity();
    std::vector<uint32_t>().swap(KeptPixels());
    return held;
}

}  // namespace Brio
