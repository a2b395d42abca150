// Scan conversion of concave polygons into spans (Heckbert's algorithm, translation folded in).
#include "framework/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "framework/graphics/image.h"

namespace Brio {

namespace {

// Spans past this number are dropped without an error, while the scan goes on to its last row.
constexpr int32_t kMaxSpans = 8192;

struct Edge {
    double x;   // at the current scan line
    double dx;  // per scan line
    int32_t i;  // the edge runs from vertex i to its successor
};

// Everything lives in the call, so fills on several threads (fonts on the loading thread) never
// share working storage.
class PolygonScan {
public:
    // The points are kept by pointer, not copied, so they must outlive the scan. Each vertex
    // starts one edge, so the reserved room holds every edge that can be active.
    PolygonScan(const Point* points, int32_t count, float offsetX, float offsetY)
        : mPoints(points), mCount(count), mOffsetX(offsetX), mOffsetY(offsetY) {
        mActive.reserve(size_t(count));
    }

    void Run(const Rect& clip, std::vector<Span>& spans) {
        std::vector<int32_t> order(static_cast<size_t>(mCount));
        // Vertices are ordered by height through indexes; the points stay in place because an edge
        // is found from its neighbours in the outline.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) { return mPoints[a].mY < mPoints[b].mY; });
        double yMin = mPoints[order.front()].mY, yMax = mPoints[order.back()].mY;
        // Held to the clip before conversion, so no offset or coordinate can overflow it.
        const double first = std::max<double>(clip.mY, std::ceil(yMin - 0.5 + mOffsetY));
        // A row is sampled at its pixel centre, y + 0.5. With corners from 2 to 10 and no offset,
        // the rows are ceil(1.5) = 2 to floor(9.5) = 9.
        const double last = std::min<double>(double(clip.mY) + clip.mHeight - 1, std::floor(yMax - 0.5 + mOffsetY));
        if (!(first <= last)) return;
        const int64_t y0 = int64_t(first), y1 = int64_t(last);
        int32_t k = 0;
        for (int64_t y = y0; y <= y1; ++y) {
            // Each vertex is taken once, on the first row whose centre reaches it. Those above the
            // clip are all taken on the first row, which brings in the edges that cross the clip's
            // top.
            while (k < mCount && Y(order[size_t(k)]) <= double(y) + 0.5) {
                int32_t i = order[size_t(k)];
                int32_t prev = i > 0 ? i - 1 : mCount - 1;
                // The edge ends here if its other end was reached by an earlier row, and begins
                // here if that end is still below. An edge lying between two row centres crosses
                // neither and is never inserted.
                if (Y(prev) <= double(y) - 0.5) Delete(prev);
                else if (Y(prev) > double(y) + 0.5) Insert(prev, y);
                int32_t next = i < mCount - 1 ? i + 1 : 0;
                if (Y(next) <= double(y) - 0.5) Delete(i);
                else if (Y(next) > double(y) + 0.5) Insert(i, y);
                ++k;
            }
            // Sorted anew on each row, since insertions append at the end and edges of a
            // self-crossing outline can swap places.
            std::sort(mActive.begin(), mActive.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
            // Edges are taken in pairs, inside between the first and second, outside until the
            // third, which leaves the notches of a concave shape empty.
            for (size_t e = 0; e + 1 < mActive.size(); e += 2) {
                Edge& l = mActive[e];
                Edge& r = mActive[e + 1];
                double xl = std::max<double>(clip.mX, std::ceil(l.x - 0.5));
                // A pixel counts when its centre lies between the edges: from 2.3 to 5.2 gives
                // pixels 2 to 4, width 3.
                double xr = std::min<double>(double(clip.mX) + clip.mWidth - 1, std::floor(r.x - 0.5));
                if (xl <= xr && spans.size() < size_t(kMaxSpans))
                    spans.push_back(Span{int32_t(y), int32_t(xl), int32_t(xr - xl + 1)});
                // Both edges advance even when no span was stored, or their x would lag behind the
                // row.
                l.x += l.dx;
                r.x += r.dx;
            }
        }
    }

private:
    double Y(int32_t i) const { return double(mPoints[i].mY) + mOffsetY; }

    // Called only when the edge's ends lie on either side of the row's centre, so the height
    // difference is never zero. For (0, 0) to (10, 20) at y = 3 without offset, dx is 0.5 and x is
    // 0.5 * 3.5 = 1.75.
    void Insert(int32_t i, int64_t y) {
        int32_t j = i < mCount - 1 ? i + 1 : 0;
        const Point* p = &mPoints[i];
        const Point* q = &mPoints[j];
        if (p->mY > q->mY) std::swap(p, q);
        // Differences in doubles: corners at opposite 32-bit limits must not wrap.
        double dx = (double(q->mX) - p->mX) / (double(q->mY) - p->mY);
        double x = dx * (double(y) + 0.5 - p->mY - mOffsetY) + p->mX + mOffsetX;
        mActive.push_back(Edge{x, dx, i});
    }

    void Delete(int32_t i) {
        auto it = std::find_if(mActive.begin(), mActive.end(), [i](const Edge& e) { return e.i == i; });
        // Not finding the edge is normal: one that ended above the clip was never inserted.
        if (it != mActive.end()) mActive.erase(it);
    }

    const Point* mPoints;
    int32_t mCount;
    double mOffsetX;
    double mOffsetY;
    std::vector<Edge> mActive;
};

}  // namespace

// A convex polygon is first offered to the target's own fill, with whole-pixel offsets; if that
// declines, the scan takes over and keeps the fractional offset.
void Graphics::FillPolygon(const Point* points, int32_t count, bool convex) {
    Bind();
    if (convex && mTargetImage->PolyFill(points, count, mClipRect, mColor, mDrawMode, TruncateToInt32(mOffsetX),
                                         TruncateToInt32(mOffsetY), convex))
        return;
    // The scan reads the first and last vertex in height order, so it needs at least one.
    if (count < 1 || !points) return;
    std::vector<Span> spans;
    PolygonScan(points, count, mOffsetX, mOffsetY).Run(mClipRect, spans);
    mTargetImage->FillSpans(spans.data(), int32_t(spans.size()), mColor, mDrawMode);
}

}  // namespace Brio
