// Sutherland-Hodgman clipping of a triangle in four passes: left, right, top, bottom.
#include "framework/raster/polygon_clipper.h"

namespace Brio {

thread_local ClipVertexPool gClipVertexPool;

namespace {

constexpr int kListSize = 64;

// The vertex on the bound c between outside vertex a and inside vertex b; k selects x or y.
// Always made from the outside vertex, so a shared edge is cut at the same point in both polygons.
const PolygonVertex* Intersect(const PolygonVertex& a, const PolygonVertex& b, float c, bool onX) {
    const float ak = onX ? a.x : a.y;
    const float bk = onX ? b.x : b.y;
    const float t = static_cast<float>((double{c} - ak) / (double{bk} - ak));
    auto lerp = [t](float from, float to) { return static_cast<float>(double{from} + (double{to} - from) * t); };
    if (gClipVertexPool.count >= 64) return &b;  // cannot happen for a triangle; keeps the pool in bounds
    PolygonVertex& n = gClipVertexPool.vertices[gClipVertexPool.count++];
    n.x = lerp(a.x, b.x);
    n.y = lerp(a.y, b.y);
    n.u = lerp(a.u, b.u);
    n.v = lerp(a.v, b.v);
    uint32_t colour = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        int ca = static_cast<int>((a.colour >> shift) & 0xFF);
        int cb = static_cast<int>((b.colour >> shift) & 0xFF);
        int ch = static_cast<int>(ca + (cb - ca) * double{t});
        colour |= static_cast<uint32_t>(ch & 0xFF) << shift;
    }
    n.colour = colour;
    return &n;
}

// One side: keeps what lies on the inner side of the bound. Returns the output count.
template <class Outside>
int Pass(const PolygonVertex* const* in, const PolygonVertex** out, float bound, bool onX, Outside outside) {
    int count = 0;
    int n = 0;
    while (in[n]) ++n;
    for (int i = 0; i < n && count < kListSize - 2; ++i) {
        const PolygonVertex* s = in[i];
        const PolygonVertex* e = in[(i + 1) % n];
        const bool sOut = outside(*s);
        const bool eOut = outside(*e);
        if (!sOut) {
            out[count++] = s;
            if (eOut) out[count++] = Intersect(*e, *s, bound, onX);
        } else if (!eOut) {
            out[count++] = Intersect(*s, *e, bound, onX);
        }
    }
    out[count] = nullptr;
    return count;
}

}  // namespace

int32_t ClipPolygon(const PolygonVertex* const triangle[3], const PolygonVertex** out, float left, float right,
                    float top, float bottom) {
    gClipVertexPool.count = 0;
    const PolygonVertex* input[4] = {triangle[0], triangle[1], triangle[2], nullptr};
    const PolygonVertex* scratch[kListSize];

    if (Pass(input, scratch, left, true, [left](const PolygonVertex& v) { return v.x < left; }) < 3) {
        out[0] = nullptr;
        return 0;
    }
    if (Pass(scratch, out, right, true, [right](const PolygonVertex& v) { return v.x > right; }) < 3) {
        out[0] = nullptr;
        return 0;
    }
    if (Pass(out, scratch, top, false, [top](const PolygonVertex& v) { return v.y < top; }) < 3) {
        out[0] = nullptr;
        return 0;
    }
    int count = Pass(scratch, out, bottom, false, [bottom](const PolygonVertex& v) { return v.y > bottom; });
    if (count < 3) {
        out[0] = nullptr;
        return 0;
    }
    return count;
}

}  // namespace Brio
