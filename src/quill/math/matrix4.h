// Row-major 4 x 4 and 3 x 3 float matrices for row vectors multiplied on the left: a point p
// maps to (p, 1) x M, so the translation is row 3 (the layout of fixed-function 3D pipelines).
#pragma once

#include "quill/math/point2.h"
#include "quill/math/quaternion.h"
#include "quill/math/vector3.h"

namespace quill::math {

template <class T>
struct Vector4 {
    T x{};
    T y{};
    T z{};
    T w{};

    Vector4() = default;
    Vector4(T x, T y, T z, T w) : x(x), y(y), z(z), w(w) {}
};

using Vector4f = Vector4<float>;

// A rotation block, embedded as the upper-left corner of a 4 x 4 matrix.
struct Matrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Element m[r][c] is float number 4r + c. Starts as the identity.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 identity() { return Matrix4(); }
    static Matrix4 zero() {
        Matrix4 r;
        for (auto& row : r.m)
            for (float& e : row) e = 0;
        return r;
    }
    const float* data() const { return &m[0][0]; }
    float* data() { return &m[0][0]; }
};

// A x B.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// a := a x b.
void multiply_in_place(Matrix4& a, const Matrix4& b);
// M x diag(v): column j of M times component j of v.
Matrix4 scale(const Matrix4& m, const Vector4f& v);
Matrix4 diagonal(const Vector4f& v);
// M x T(t), T(t) the identity with row 3 = (t, 1).
Matrix4 translate(const Matrix4& m, const Vector3f& t);
// T(t) x M.
Matrix4 pre_translate(const Vector3f& t, const Matrix4& m);
// M x R (R extended by 1 at [3][3]).
Matrix4 rotate(const Matrix4& m, const Matrix3& r);
// R x M (R extended by 1 at [3][3]).
Matrix4 pre_rotate(const Matrix3& r, const Matrix4& m);
// LU decomposition with implicit partial pivoting; a zero pivot is taken as 1e-20, so a
// singular matrix gives huge elements instead of a division by zero.
Matrix4 inverse(const Matrix4& m);
// All sixteen elements compare equal.
bool equals(const Matrix4& a, const Matrix4& b);
// (p, 1) x M without its fourth component.
Vector3f transform_point(const Vector3f& p, const Matrix4& m);
Vector4f transform_vector4(const Vector4f& v, const Matrix4& m);

// The rotation of a unit quaternion for row vectors.
Matrix3 rotation_matrix(const Quaternionf& q);
// The rotation by theta radians about the axis n (normalised first); a zero axis gives the identity.
Matrix3 axis_angle_matrix(const Vector3f& n, float theta);
// The rotation about v by |v| radians; the zero vector gives the identity.
Matrix3 rotation_vector_matrix(const Vector3f& v);

// a * (1 - u) + b * u per component.
inline Vector2<float> lerp(const Vector2<float>& a, const Vector2<float>& b, float u) {
    return Vector2<float>(a.x * (1 - u) + b.x * u, a.y * (1 - u) + b.y * u);
}

// Left-handed projections with depth 0 at the near plane and 1 at the far plane; fov is the
// horizontal field of view in radians, aspect width / height.
Matrix4 perspective(float near_plane, float far_plane, float fov, float aspect);
Matrix4 orthographic(float near_plane, float far_plane, float width, float height);
// The view matrix of an eye looking at a point; an up direction along the view is replaced by
// a perpendicular one, so the basis stays orthonormal.
Matrix4 look_at(const Vector3f& eye, const Vector3f& at, const Vector3f& up);

}  // namespace quill::math
