// Matrix products and the three elementary 2D mappings.
#include "framework/graphics/matrix3x3.h"

#include <cmath>

namespace Brio {

// Builds and applies 2D mappings on column points. Translate, Rotate and Scale each fill an
// elementary matrix and multiply it on the left of the current one, so calls take effect in the
// order written: Translate(10, 0) then Scale(2, 2) sends x = 1 to 22.
void Matrix3x3::SetIdentity() { *this = Matrix3x3(); }

Matrix3x3 Matrix3x3::Multiply(const Matrix3x3& o) const {
    Matrix3x3 r;
    r.m00 = m00 * o.m00 + m01 * o.m10 + m02 * o.m20;
    r.m01 = m00 * o.m01 + m01 * o.m11 + m02 * o.m21;
    r.m02 = m00 * o.m02 + m01 * o.m12 + m02 * o.m22;
    r.m10 = m10 * o.m00 + m11 * o.m10 + m12 * o.m20;
    r.m11 = m10 * o.m01 + m11 * o.m11 + m12 * o.m21;
    r.m12 = m10 * o.m02 + m11 * o.m12 + m12 * o.m22;
    r.m20 = m20 * o.m00 + m21 * o.m10 + m22 * o.m20;
    r.m21 = m20 * o.m01 + m21 * o.m11 + m22 * o.m21;
    r.m22 = m20 * o.m02 + m21 * o.m12 + m22 * o.m22;
    return r;
}

void Matrix3x3::Translate(float tx, float ty) {
    Matrix3x3 t;
    t.m02 = tx;
    t.m12 = ty;
    *this = t.Multiply(*this);
}

// The angle is in radians; a quarter turn sends (1, 0) to (0, -1), counterclockwise where y grows
// downwards.
void Matrix3x3::Rotate(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    Matrix3x3 r;
    r.m00 = c;
    r.m01 = s;
    r.m10 = -s;
    r.m11 = c;
    *this = r.Multiply(*this);
}

void Matrix3x3::Scale(float sx, float sy) {
    Matrix3x3 d;
    d.m00 = sx;
    d.m11 = sy;
    *this = d.Multiply(*this);
}

// The bottom row is ignored, with no division by a third coordinate, so only affine mappings come
// out right.
void Matrix3x3::MapPoint(float x, float y, float& outX, float& outY) const {
    outX = m00 * x + m01 * y + m02;
    outY = m10 * x + m11 * y + m12;
}

void Matrix3x3::MapVector3(float x, float y, float z, float& outX, float& outY, float& outZ) const {
    outX = m00 * x + m01 * y + m02 * z;
    outY = m10 * x + m11 * y + m12 * z;
    outZ = m20 * x + m21 * y + m22 * z;
}

}  // namespace Brio
