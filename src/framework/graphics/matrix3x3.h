// A 3 x 3 matrix of floats mapping column points (x, y, 1), as images are drawn through.
#pragma once

namespace Brio {

struct Matrix3x3 {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;

    void SetIdentity();
    // this · other: maps a point first by other, then by this.
    Matrix3x3 Multiply(const Matrix3x3& other) const;
    void Assign(const Matrix3x3& other) { *this = other; }
    // Each of these applies after the existing mapping (the new factor is on the left).
    void Translate(float tx, float ty);
    void Rotate(float angle);
    void Scale(float sx, float sy);
    void MapPoint(float x, float y, float& outX, float& outY) const;
    void MapVector3(float x, float y, float z, float& outX, float& outY, float& outZ) const;
};

}  // namespace Brio
