// Matrix products, the LU inverse, rotations, projections and the view matrix, all in float.
#include "quill/math/matrix4.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace quill::math {

// Builds, combines and applies transforms; the public functions return new values, except
// multiply_in_place. A row vector meets the left factor first, so scale, translate and rotate
// append their step after m, while the pre_ forms put theirs before it. These shortcuts work out
// just the elements a full product would change. inverse factors a copy once with lu_decompose,
// then runs lu_solve for each column of the identity.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            c.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return c;
}

// multiply fills a separate result before the assignment, so a and b may be the same matrix.
void multiply_in_place(Matrix4& a, const Matrix4& b) { a = multiply(a, b); }

Matrix4 scale(const Matrix4& m, const Vector4f& v) {
    const float k[4] = {v.x, v.y, v.z, v.w};
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[i][j] * k[j];
    return r;
}

Matrix4 diagonal(const Vector4f& v) {
    Matrix4 r = Matrix4::zero();
    r.m[0][0] = v.x;
    r.m[1][1] = v.y;
    r.m[2][2] = v.z;
    r.m[3][3] = v.w;
    return r;
}

Matrix4 translate(const Matrix4& m, const Vector3f& t) {
    const float k[3] = {t.x, t.y, t.z};
    Matrix4 r = m;
    // Column 3 weights the shift. In an affine matrix it is (0, 0, 0, 1), so just row 3 moves;
    // after perspective(), which has 1 at [2][3] and 0 at [3][3], row 2 takes the shift instead.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] += k[j] * m.m[i][3];
    return r;
}

Matrix4 pre_translate(const Vector3f& t, const Matrix4& m) {
    Matrix4 r = m;
    // The shift comes before m and so passes through it: with m = diag(2, 2, 2, 1) and t = (1, 0,
    // 0), row 3 becomes (2, 0, 0, 1), where translate gives (1, 0, 0, 1).
    for (int j = 0; j < 4; ++j) r.m[3][j] = t.x * m.m[0][j] + t.y * m.m[1][j] + t.z * m.m[2][j] + m.m[3][j];
    return r;
}

Matrix4 rotate(const Matrix4& m, const Matrix3& r3) {
    Matrix4 r = m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m.m[i][0] * r3.m[0][j] + m.m[i][1] * r3.m[1][j] + m.m[i][2] * r3.m[2][j];
    return r;
}

Matrix4 pre_rotate(const Matrix3& r3, const Matrix4& m) {
    Matrix4 r = m;
    // Row 3 stays as copied, so the translation is not turned; rotate() does turn it.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = r3.m[i][0] * m.m[0][j] + r3.m[i][1] * m.m[1][j] + r3.m[i][2] * m.m[2][j];
    return r;
}

namespace {

// Small, yet its reciprocal, 1e20, still fits in a float.
constexpr float kTinyPivot = 1e-20f;

// Crout's decomposition in place, rows exchanged as `index` records.
void lu_decompose(float a[4][4], int index[4]) {
    float row_scale[4];
    for (int i = 0; i < 4; ++i) {
        float big = 0;
        for (int j = 0; j < 4; ++j) big = std::fmax(big, std::fabs(a[i][j]));
        // A zero row has no scale to take; its pivots become the tiny value below.
        row_scale[i] = big > 0 ? 1 / big : 1;
    }
    for (int j = 0; j < 4; ++j) {
        // Above the diagonal the rows must go downwards, because each sum uses the a[k][j]
        // finished just before it.
        for (int i = 0; i < j; ++i) {
            float sum = a[i][j];
            for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        float big = 0;
        int pivot_row = j;
        // Pivot candidates are judged relative to the largest element of their row: 1 in a row
        // reaching 1000 has merit 0.001 and loses to 0.5 in a row reaching 0.5, with merit 1.
        for (int i = j; i < 4; ++i) {
            float sum = a[i][j];
            for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            float merit = row_scale[i] * std::fabs(sum);
            if (merit > big) {  // ties keep the upper row: no exchange for nothing
                big = merit;
                pivot_row = i;
            }
        }
        if (pivot_row != j) {
            for (int k = 0; k < 4; ++k) std::swap(a[pivot_row][k], a[j][k]);
            // A one-way copy is enough, since the scale of row j is not read again once its pivot
            // is chosen.
            row_scale[pivot_row] = row_scale[j];
        }
        index[j] = pivot_row;
        if (a[j][j] == 0) a[j][j] = kTinyPivot;
        if (j != 3) {
            float inv = 1 / a[j][j];
            // Dividing by the pivot gives the lower factor a diagonal of ones. It is not stored,
            // and the forward pass of lu_solve therefore needs no division.
            for (int i = j + 1; i < 4; ++i) a[i][j] *= inv;
        }
    }
}

void lu_solve(const float a[4][4], const int index[4], float b[4]) {
    // Forward substitution replays the row exchanges in the order they were made. As p is never
    // below i, the entries already solved stay in place.
    for (int i = 0; i < 4; ++i) {
        int p = index[i];
        float sum = b[p];
        b[p] = b[i];
        for (int k = 0; k < i; ++k) sum -= a[i][k] * b[k];
        b[i] = sum;
    }
    // Back substitution runs from the last row up, because each unknown needs those below it.
    for (int i = 3; i >= 0; --i) {
        float sum = b[i];
        for (int k = i + 1; k < 4; ++k) sum -= a[i][k] * b[k];
        b[i] = sum / a[i][i];
    }
}

}  // namespace

Matrix4 inverse(const Matrix4& m) {
    float a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) a[i][j] = m.m[i][j];
    int index[4];
    lu_decompose(a, index);
    Matrix4 r;
    for (int j = 0; j < 4; ++j) {
        // Solving against column j of the identity yields column j of the inverse.
        float column[4] = {0, 0, 0, 0};
        column[j] = 1;
        lu_solve(a, index, column);
        for (int i = 0; i < 4; ++i) r.m[i][j] = column[i];
    }
    return r;
}

bool equals(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    return true;
}

Vector3f transform_point(const Vector3f& p, const Matrix4& m) {
    // There is no division by w, so a perspective matrix needs transform_vector4 and a divide by
    // the caller.
    Vector4f r = transform_vector4(Vector4f(p.x, p.y, p.z, 1), m);
    return Vector3f(r.x, r.y, r.z);
}

Vector4f transform_vector4(const Vector4f& v, const Matrix4& m) {
    float out[4];
    for (int j = 0; j < 4; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j];
    return Vector4f(out[0], out[1], out[2], out[3]);
}

Matrix3 rotation_matrix(const Quaternionf& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix3 r;
    // Row i is the image of axis i: a quarter turn about z, q = (0, 0, 0.7071, 0.7071), makes row
    // 0 about (0, 1, 0).
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y + z * w);
    r.m[0][2] = 2 * (x * z - y * w);
    r.m[1][0] = 2 * (x * y - z * w);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z + x * w);
    r.m[2][0] = 2 * (x * z + y * w);
    r.m[2][1] = 2 * (y * z - x * w);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix3 axis_angle_matrix(const Vector3f& axis, float theta) {
    float l = length(axis);
    // The negated test also sends a NaN length to the identity.
    if (!(l > 0)) return Matrix3();
    const Vector3f n(axis.x / l, axis.y / l, axis.z / l);
    const float c = std::cos(theta), s = std::sin(theta), k = 1 - c;
    Matrix3 r;
    r.m[0][0] = c + k * n.x * n.x;
    r.m[0][1] = k * n.x * n.y + s * n.z;
    r.m[0][2] = k * n.x * n.z - s * n.y;
    r.m[1][0] = k * n.x * n.y - s * n.z;
    r.m[1][1] = c + k * n.y * n.y;
    r.m[1][2] = k * n.y * n.z + s * n.x;
    r.m[2][0] = k * n.x * n.z + s * n.y;
    r.m[2][1] = k * n.y * n.z - s * n.x;
    r.m[2][2] = c + k * n.z * n.z;
    return r;
}

Matrix3 rotation_vector_matrix(const Vector3f& v) {
    float l = length(v);
    if (!(l > 0)) return Matrix3();
    return axis_angle_matrix(Vector3f(v.x / l, v.y / l, v.z / l), l);
}

Vector3f perpendicular(const Vector3f& v) {
    if (v.x != 0 || v.y != 0) return normalize(Vector3f(v.y, -v.x, 0));
    if (v.z == 0) return Vector3f();
    return normalize(Vector3f(0, v.z, -v.y));
}

Quaternionf slerp(const Quaternionf& q0, const Quaternionf& q1_in, float u) {
    Quaternionf q1 = q1_in;
    float k = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    // q and -q are the same rotation, so flipping the sign selects the shorter arc.
    if (k < 0) {
        q1 = Quaternionf(-q1.x, -q1.y, -q1.z, -q1.w);
        k = -k;
    }
    float s0, s1;
    // Beyond a cosine of about 0.99 the sine nears zero and the division loses accuracy. The
    // linear branch also keeps a k rounded above 1 away from acos, which would return NaN.
    if (1.0 - static_cast<double>(k) > static_cast<double>(0.01f)) {
        const float theta = std::acos(k);
        const float sin_theta = std::sin(theta);
        s0 = std::sin((1 - u) * theta) / sin_theta;
        s1 = std::sin(u * theta) / sin_theta;
    } else {
        s0 = 1 - u;
        s1 = u;
    }
    return Quaternionf(s0 * q0.x + s1 * q1.x, s0 * q0.y + s1 * q1.y, s0 * q0.z + s1 * q1.z, s0 * q0.w + s1 * q1.w);
}

Matrix4 perspective(float near_plane, float far_plane, float fov, float aspect) {
    const float f = 1 / std::tan(fov / 2);
    Matrix4 r = Matrix4::zero();
    r.m[0][0] = f;
    r.m[1][1] = f * aspect;
    r.m[2][2] = far_plane / (far_plane - near_plane);
    r.m[2][3] = 1;
    // With near 1 and far 5 the depth terms are 1.25 and -1.25: z = 1 gives 0, and z = 5 gives 5,
    // which becomes 1 after division by w = z.
    r.m[3][2] = -near_plane * far_plane / (far_plane - near_plane);
    return r;
}

Matrix4 orthographic(float near_plane, float far_plane, float width, float height) {
    Matrix4 r = Matrix4::zero();
    r.m[0][0] = 2 / width;
    r.m[1][1] = 2 / height;
    r.m[2][2] = 1 / (far_plane - near_plane);
    r.m[3][2] = -near_plane / (far_plane - near_plane);
    r.m[3][3] = 1;
    return r;
}

Matrix4 look_at(const Vector3f& eye, const Vector3f& at, const Vector3f& up_in) {
    const Vector3f z = normalize(at - eye);
    Vector3f up = up_in;
    if (std::fabs(std::fabs(dot(z, up)) - 1) < FLT_EPSILON) up = perpendicular(up);
    // The order of the factors sets the handedness: up (0, 1, 0) and z (0, 0, 1) give x (1, 0, 0).
    const Vector3f x = normalize(cross(up, z));
    const Vector3f y = normalize(cross(z, x));
    Matrix4 r;
    // The axes fill columns, not rows: this transpose is the inverse of the eye's rotation.
    r.m[0][0] = x.x, r.m[1][0] = x.y, r.m[2][0] = x.z;
    r.m[0][1] = y.x, r.m[1][1] = y.y, r.m[2][1] = y.z;
    r.m[0][2] = z.x, r.m[1][2] = z.y, r.m[2][2] = z.z;
    r.m[0][3] = r.m[1][3] = r.m[2][3] = 0;
    // These terms bring the eye itself to the origin.
    r.m[3][0] = -dot(x, eye);
    r.m[3][1] = -dot(y, eye);
    r.m[3][2] = -dot(z, eye);
    r.m[3][3] = 1;
    return r;
}

}  // namespace quill::math
