// Plane points and vectors: the operations and the 8-byte stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "quill/io/stream.h"
#include "quill/math/point2.h"

using namespace quill::math;

// Checks that a vector made from two points runs from the first to the second, and that a point
// keeps its value through the streams.
TEST(Point2, VectorsDifferencesAndLengths) {
    Vector2<float> v(Point2<float>(1.5f, 2.f), Point2<float>(4.f, -1.f));
    EXPECT_EQ(v, Vector2<float>(2.5f, -3.f));
    EXPECT_EQ(length(v), static_cast<float>(std::sqrt(15.25f)));
    EXPECT_EQ(Point2<int>(3, 7) - Point2<int>(5, 2), Vector2<int>(-2, 5));
    EXPECT_EQ(length(Vector2<float>()), 0.f);
}

TEST(Point2, StoredAsTwoWords) {
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    out.write_pod8(Point2<int>(1, -2));
    // The length is passed because the literal contains zero bytes; x comes first, low byte first.
    EXPECT_EQ(buffer.str(), std::string("\x01\0\0\0\xfe\xff\xff\xff", 8));
    quill::io::IStream in(&buffer);
    Point2<int> p;
    EXPECT_TRUE(in.read_pod8(p));
    EXPECT_EQ(p, Point2<int>(1, -2));
}
