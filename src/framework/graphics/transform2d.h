// The cheap 2D transform record: translation, rotation or scale, turned into a matrix when drawn.
#pragma once

#include "framework/graphics/matrix3x3.h"

namespace Brio {

class Transform2D {
public:
    // Valid when complex, or after GetMatrix.
    Matrix3x3 mMatrix;
    bool mDirty = true;
    // The matrix itself is the truth; the simple fields below are no longer used.
    bool complex = false;
    bool haveRotation = false;
    bool haveScale = false;
    float tx1 = 0, ty1 = 0;
    float tx2 = 0, ty2 = 0;
    float sx = 1, sy = 1;
    float rot = 0;

    Transform2D() = default;

    void Translate(float tx, float ty);
    // True while the record stays simple.
    bool RotateRadians(float angle);
    bool RotateDegrees(float angle);
    bool Scale(float scaleX, float scaleY);
    // The matrix: first translation, then scale or rotation, then second translation.
    const Matrix3x3& GetMatrix();

private:
    void Rebuild();
    void MakeComplex();
};

}  // namespace Brio
