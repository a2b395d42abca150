// Matrices and the simple and complex forms of the 2D transform record.
#include <gtest/gtest.h>

#include "framework/graphics/transform2d.h"

using namespace Brio;

namespace {

// Checks transforms by where they send a point, which pins down the order of operations without
// comparing matrix elements. The tolerance absorbs the rounding of sines and cosines. The tests
// below cover the bare matrix first, then the record that keeps simple transforms as separate
// fields and turns complex when a step no longer fits them.
void ExpectMaps(const Matrix3x3& m, float x, float y, float wantX, float wantY) {
    float ox, oy;
    m.MapPoint(x, y, ox, oy);
    EXPECT_NEAR(ox, wantX, 1e-4f);
    EXPECT_NEAR(oy, wantY, 1e-4f);
}

}  // namespace

TEST(Matrix3x3, OperationsApplyAfterTheExistingMapping) {
    Matrix3x3 m;
    m.Scale(2, 3);
    m.Translate(1, 1);
    ExpectMaps(m, 1, 1, 3, 4);  // scaled first, then moved
    // A positive quarter turn sends (x, y) to (y, -x), so the point at (3, 4) lands on (4, -3).
    m.Rotate(3.14159265f / 2);
    ExpectMaps(m, 1, 1, 4, -3);

    Matrix3x3 a, b;
    a.Translate(10, 0);
    b.Scale(2, 2);
    ExpectMaps(a.Multiply(b), 1, 1, 12, 2);  // b first, then a

    float x, y, z;
    a.MapVector3(1, 2, 0, x, y, z);  // a direction is not moved
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 0);
}

TEST(Transform2D, TranslateRotateTranslate) {
    Transform2D t;
    t.Translate(5, 0);
    EXPECT_TRUE(t.RotateDegrees(90));
    t.Translate(0, 10);
    EXPECT_FALSE(t.complex);
    EXPECT_EQ(t.tx1, 5);
    EXPECT_EQ(t.ty1, 0);
    EXPECT_EQ(t.tx2, 0);
    EXPECT_EQ(t.ty2, 10);
    // The origin moves to (5, 0), turns to (0, -5), then moves to (0, 5). Asking for the matrix
    // also clears mDirty, checked next.
    ExpectMaps(t.GetMatrix(), 0, 0, 0, 5);
    EXPECT_FALSE(t.mDirty);
}

TEST(Transform2D, WhenScalesStaySimple) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*build)(Transform2D&);
        bool complex;
    } cases[] = {
        {"mirror", [](Transform2D& t) { t.Scale(-1, 1); }, false},
        {"mirror twice",
         [](Transform2D& t) {
             // One mirror fits the simple form, but a second scale makes the record complex even
             // though the two cancel out.
             t.Scale(-1, 1);
             t.Scale(-1, 1);
         },
         true},
        {"negative stretch", [](Transform2D& t) { t.Scale(-2, 1); }, true},
        {"negative y", [](Transform2D& t) { t.Scale(1, -1); }, true},
        {"after translation",
         [](Transform2D& t) {
             t.Translate(1, 0);
             t.Scale(2, 2);
         },
         true},
        {"after rotation",
         [](Transform2D& t) {
             t.RotateRadians(1);
             t.Scale(2, 2);
         },
         true},
        {"rotation after scale",
         [](Transform2D& t) {
             t.Scale(2, 2);
             t.RotateRadians(1);
         },
         true},
        {"scale then move",
         [](Transform2D& t) {
             t.Scale(2, 3);
             t.Translate(4, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        Transform2D t;
        c.build(t);
        EXPECT_EQ(t.complex, c.complex) << c.name;
    }

    Transform2D mirror;
    mirror.Scale(-1, 1);
    EXPECT_EQ(mirror.sx, -1);
    ExpectMaps(mirror.GetMatrix(), 3, 2, -3, 2);

    // A scale, then a move: the move applies after the scale.
    Transform2D scaled;
    scaled.Scale(2, 3);
    scaled.Translate(4, 0);
    ExpectMaps(scaled.GetMatrix(), 1, 1, 6, 3);
}

TEST(Transform2D, ComplexRecordsKeepTheMappingSoFar) {
    Transform2D t;
    t.Translate(5, 0);
    t.RotateDegrees(90);
    t.Scale(2, 2);  // becomes complex: the matrix is rebuilt, then scaled
    ASSERT_TRUE(t.complex);
    // (0, 0) goes to (5, 0), turns to (0, -5) and doubles to (0, -10); losing the earlier steps in
    // the switch would leave it at the origin.
    ExpectMaps(t.GetMatrix(), 0, 0, 0, -10);
    t.Translate(1, 1);  // now straight into the matrix
    ExpectMaps(t.GetMatrix(), 0, 0, 1, -9);
}
