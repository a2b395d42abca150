// The float clipper: passes, new vertices, pool use and counts.
#include "framework/raster/polygon_clipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brio {
namespace {

// Sends single triangles through ClipPolygon and checks how many vertices come back, in what
// order, and whether they are the caller's own or new ones. Clip takes its vertices by reference
// and the list can hold their addresses, so they must outlive the result. The global
// gClipVertexPool.count is read straight after a call to see whether that call needed new
// vertices.
struct Clipped {
    const PolygonVertex* list[64];
    int count;
};

Clipped Clip(const PolygonVertex& a, const PolygonVertex& b, const PolygonVertex& c, float left = 0, float right = 99,
             float top = 0, float bottom = 49) {
    const PolygonVertex* tri[3] = {&a, &b, &c};
    // Zeroing the list makes unwritten entries null, which the tests rely on when they look past
    // the count.
    Clipped r{};
    r.count = ClipPolygon(tri, r.list, left, right, top, bottom);
    return r;
}

TEST(PolygonClipper, InsideTriangleKeepsItsOwnVertices) {
    PolygonVertex a{10, 10, 0, 0, 0}, b{20, 10, 0, 0, 0}, c{10, 20, 0, 0, 0};
    Clipped r = Clip(a, b, c);
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.list[0], &a);
    EXPECT_EQ(r.list[1], &b);
    EXPECT_EQ(r.list[2], &c);
    EXPECT_EQ(r.list[3], nullptr);
    EXPECT_EQ(gClipVertexPool.count, 0);
}

TEST(PolygonClipper, VertexOnABoundIsInside) {
    PolygonVertex a{0, 0, 0, 0, 0}, b{99, 0, 0, 0, 0}, c{99, 49, 0, 0, 0};
    EXPECT_EQ(Clip(a, b, c).count, 3);
    EXPECT_EQ(gClipVertexPool.count, 0);
    // 99.5 lies beyond the right bound 99 and is cut.
    PolygonVertex d{99.5f, 0, 0, 0, 0};
    Clipped r = Clip(a, d, c);
    // Bound 99 replaces d with two new vertices, (99, 0) on edge a-d and (99, 49) on edge d-c. The
    // second shares its place with c and still counts, so 3 - 1 + 2 = 4.
    EXPECT_EQ(r.count, 4);
    EXPECT_GT(gClipVertexPool.count, 0);
}

TEST(PolygonClipper, TriangleWhollyOutsideOneSideYieldsNothing) {
    // The rows go left, right, top, bottom, each with its nearest vertex one unit beyond the
    // bound.
    const PolygonVertex sides[4][3] = {
        {{-5, 1, 0, 0, 0}, {-1, 1, 0, 0, 0}, {-3, 5, 0, 0, 0}},
        {{100, 1, 0, 0, 0}, {120, 1, 0, 0, 0}, {110, 5, 0, 0, 0}},
        {{1, -9, 0, 0, 0}, {5, -9, 0, 0, 0}, {3, -1, 0, 0, 0}},
        {{1, 50, 0, 0, 0}, {5, 60, 0, 0, 0}, {3, 55, 0, 0, 0}},
    };
    for (const auto& s : sides) {
        Clipped r = Clip(s[0], s[1], s[2]);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.list[0], nullptr);
    }
}

TEST(PolygonClipper, OneVertexLeftOfLeftGivesFourInOrder) {
    PolygonVertex p0{-10, 10, 0, 0, 0x00000000}, p1{10, 0, 1, 0, 0xFFFFFFFF}, p2{10, 20, 0, 1, 0xFFFFFFFF};
    Clipped r = Clip(p0, p1, p2);
    ASSERT_EQ(r.count, 4);
    EXPECT_EQ(r.list[1], &p1);
    EXPECT_EQ(r.list[2], &p2);
    EXPECT_NEAR(r.list[0]->x, 0.0f, 1e-5);
    EXPECT_NEAR(r.list[0]->y, 5.0f, 1e-5);  // on edge P0-P1
    EXPECT_NEAR(r.list[3]->x, 0.0f, 1e-5);
    EXPECT_NEAR(r.list[3]->y, 15.0f, 1e-5);  // on edge P0-P2
    // Halfway between alpha 0 and 255 truncates to 127; u interpolates too.
    EXPECT_EQ(r.list[0]->colour, 0x7F7F7F7Fu);
    EXPECT_NEAR(r.list[0]->u, 0.5f, 1e-6);
    EXPECT_NEAR(r.list[3]->v, 0.5f, 1e-6);
}

TEST(PolygonClipper, CrossingAllFourSidesGivesSeven) {
    PolygonVertex a{-20, 20, 0, 0, 0}, b{60, -30, 0, 0, 0}, c{130, 80, 0, 0, 0};
    Clipped r = Clip(a, b, c);
    // Cutting a convex polygon by one bound adds at most one vertex, so 3 + 4 = 7 is the most a
    // triangle can reach.
    EXPECT_EQ(r.count, 7);
    for (int i = 0; i < r.count; ++i) {
        EXPECT_GE(r.list[i]->x, -1e-3f);
        EXPECT_LE(r.list[i]->x, 99 + 1e-3f);
        EXPECT_GE(r.list[i]->y, -1e-3f);
        EXPECT_LE(r.list[i]->y, 49 + 1e-3f);
    }
}

}  // namespace
}  // namespace Brio
