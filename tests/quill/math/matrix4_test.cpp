// 3-D math: products against their definitions, the LU inverse, rotations, slerp, projections
// and the view matrix.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "quill/math/matrix4.h"

using namespace quill::math;

namespace {

// Checks the matrix and quaternion routines against full products, closed formulas and values
// worked out by hand. Points are row vectors, so a translation sits in row 3 of a matrix, as in
// the one sample() fills. embed() widens a 3x3 rotation so that it can go through the same 4x4
// products and through expect_near(), which compares element by element. Where a result must match
// to the last bit, the tests use equals() or EXPECT_EQ instead.
Matrix4 sample() {
    Matrix4 m;
    const float values[16] = {2, 0.5f, -1, 0, 0.25f, 3, 0.75f, 0, -0.5f, 1, 1.5f, 0, 4, -2, 7, 1};
    for (int i = 0; i < 16; ++i) m.data()[i] = values[i];
    return m;
}

// Relies on a new Matrix4 being the identity: row 3 and column 3 are left untouched and must stay
// 0, 0, 0, 1.
Matrix4 embed(const Matrix3& r) {
    Matrix4 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = r.m[i][j];
    return m;
}

// The message gives row and column of the element that differs.
void expect_near(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << i << "," << j;
}

}  // namespace

TEST(Matrix4, ShortcutsEqualTheFullProducts) {
    const Matrix4 m = sample();
    const Vector3f t(1.5f, -2, 3);
    Matrix4 tm;
    tm.m[3][0] = t.x, tm.m[3][1] = t.y, tm.m[3][2] = t.z;
    const Matrix3 r = axis_angle_matrix(Vector3f(1, 2, -0.5f), 0.8f);
    expect_near(translate(m, t), multiply(m, tm));
    expect_near(pre_translate(t, m), multiply(tm, m));
    expect_near(rotate(m, r), multiply(m, embed(r)));
    expect_near(pre_rotate(r, m), multiply(embed(r), m));
    expect_near(scale(m, Vector4f(2, -1, 0.5f, 1)), multiply(m, diagonal(Vector4f(2, -1, 0.5f, 1))));
    Matrix4 in_place = m;
    multiply_in_place(in_place, tm);
    EXPECT_TRUE(equals(in_place, multiply(m, tm)));
    // Row vectors on the left: the translation sits in row 3.
    const Vector3f p = transform_point(Vector3f(1, 1, 1), tm);
    // (1 + 1.5, 1 - 2, 1 + 3).
    EXPECT_EQ(p, Vector3f(2.5f, -1, 4));
}

TEST(Matrix4, InverseUndoesAndTakesATinyPivotForZero) {
    expect_near(multiply(sample(), inverse(sample())), Matrix4::identity());
    // Column 0 is all zeros: its pivot is 1e-20, not a division by zero.
    const Matrix4 singular = diagonal(Vector4f(0, 1, 2, 4));
    const Matrix4 inv = inverse(singular);
    // The reciprocal of the substituted 1e-20; the other diagonal elements still invert normally,
    // 2 to 0.5 and 4 to 0.25.
    EXPECT_FLOAT_EQ(inv.m[0][0], 1e20f);
    EXPECT_FLOAT_EQ(inv.m[2][2], 0.5f);
    EXPECT_FLOAT_EQ(inv.m[3][3], 0.25f);
}

TEST(Matrix4, ConjugateTurnAboutZ) {
    const float theta = 0.7f;
    // Components run x, y, z, w, with half the angle in the sine and cosine.
    const Quaternionf turn(0, 0, std::sin(theta / 2), std::cos(theta / 2));
    const Matrix3 r = rotation_matrix(conjugate(turn));
    const Vector3f p = transform_point(Vector3f(1, 0, 0), embed(r));
    EXPECT_NEAR(p.x, std::cos(theta), 1e-6f);
    // The conjugate turns the other way: for 0.7 the x axis lands on about (0.765, -0.644, 0).
    EXPECT_NEAR(p.y, -std::sin(theta), 1e-6f);
    EXPECT_NEAR(p.z, 0, 1e-6f);
}

TEST(Matrix4, RotationFormsAgree) {
    // Deliberately not of unit length (about 0.707): axis_angle_matrix() has to normalise it
    // itself, while the quaternion below is built from the normalised n.
    const Vector3f axis(0.3f, -0.4f, 0.5f);
    const float theta = 1.1f;
    const Vector3f n = normalize(axis);
    const float s = std::sin(theta / 2);
    const Matrix3 from_q = rotation_matrix(Quaternionf(n.x * s, n.y * s, n.z * s, std::cos(theta / 2)));
    expect_near(embed(from_q), embed(axis_angle_matrix(axis, theta)));
    // A rotation vector carries its angle as its length, hence n * theta.
    expect_near(embed(rotation_vector_matrix(n * theta)), embed(axis_angle_matrix(axis, theta)));
    // A zero vector has no direction to normalise and must give no rotation, even with an angle of
    // 1.
    EXPECT_TRUE(equals(embed(rotation_vector_matrix(Vector3f())), Matrix4::identity()));
    EXPECT_TRUE(equals(embed(axis_angle_matrix(Vector3f(), 1)), Matrix4::identity()));
}

TEST(Quaternion, SlerpTakesTheShortArcAndBlendsNearRotationsLinearly) {
    // Opposite signs are one rotation: the second is negated and k = 1 blends linearly.
    for (float u : {0.f, 0.3f, 1.f}) EXPECT_EQ(slerp(Quaternionf(), Quaternionf(0, 0, 0, -1), u), Quaternionf());

    // Builds a unit quaternion whose dot product with the identity is k, which lets each case
    // choose its side of the switch between the two blends.
    auto turn_with_cosine = [](float k) { return Quaternionf(0, 0, std::sqrt(1 - k * k), k); };
    const Quaternionf near_one = turn_with_cosine(0.995f);
    const Quaternionf linear = slerp(Quaternionf(), near_one, 0.5f);
    // 0.995 is near enough for the linear blend: w is 0.5 + 0.4975 = 0.9975, not brought back to
    // unit length.
    EXPECT_EQ(linear, Quaternionf(0, 0, 0.5f * near_one.z, 0.5f + 0.5f * near_one.w));

    const Quaternionf apart = turn_with_cosine(0.98f);
    const Quaternionf spherical = slerp(Quaternionf(), apart, 0.5f);
    const float length = std::sqrt(spherical.z * spherical.z + spherical.w * spherical.w);
    EXPECT_NEAR(length, 1, 1e-6f);  // a linear blend of these would be shorter by 0.5 %
    // Half the angle: the square root of (1 + 0.98) / 2, about 0.995.
    EXPECT_NEAR(spherical.w, std::cos(std::acos(0.98f) / 2), 1e-6f);
}

TEST(Matrix4, LookAtStaysOrthonormalWithUpAlongTheView) {
    const Vector3f eye(1, 2, 3);
    for (const Vector3f& up : {Vector3f(0, 0, 1), Vector3f(0, 1, 0)}) {
        // Looks exactly along up, where their cross product is zero and gives no side axis, so
        // look_at() has to find another.
        const Vector3f at = eye + up * 5.f;
        const Matrix4 view = look_at(eye, at, up);
        Vector3f columns[3];
        for (int c = 0; c < 3; ++c) columns[c] = Vector3f(view.m[0][c], view.m[1][c], view.m[2][c]);
        // Each column has length 1 and is at right angles to the others.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) EXPECT_NEAR(dot(columns[a], columns[b]), a == b ? 1 : 0, 1e-6f);
        // The eye lands on the origin, the target on the +z axis.
        const Vector3f e = transform_point(eye, view);
        const Vector3f t = transform_point(at, view);
        EXPECT_NEAR(length(e), 0, 1e-5f);
        EXPECT_NEAR(t.z, 5, 1e-5f);
    }
    EXPECT_EQ(perpendicular(Vector3f()), Vector3f());
    // The result has unit length whatever the input's length.
    EXPECT_EQ(perpendicular(Vector3f(0, 0, 2)), Vector3f(0, 1, 0));
    EXPECT_EQ(perpendicular(Vector3f(3, 0, 0)), Vector3f(0, -1, 0));
}

TEST(Matrix4, ProjectionsMapTheNearPlaneTo0AndTheFarPlaneTo1) {
    const Matrix4 p = perspective(2, 10, 1.2f, 4.f / 3);
    for (auto [z, depth] : {std::pair{2.f, 0.f}, std::pair{10.f, 1.f}}) {
        const Vector4f v = transform_vector4(Vector4f(0.5f, 0.5f, z, 1), p);
        // Depth is known only after dividing by w.
        EXPECT_NEAR(v.z / v.w, depth, 1e-6f);
    }
    // The vertical scale is larger by the aspect ratio, 4 / 3.
    EXPECT_FLOAT_EQ(p.m[1][1], p.m[0][0] * 4 / 3);
    const Matrix4 o = orthographic(2, 10, 800, 600);
    EXPECT_NEAR(transform_point(Vector3f(400, -300, 2), o).z, 0, 1e-6f);
    // Half of 800 by 600 is the edge of the view, so x and y reach 1 and -1.
    EXPECT_EQ(transform_point(Vector3f(400, -300, 10), o), Vector3f(1, -1, 1));
}
