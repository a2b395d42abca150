// The simple and complex forms of the 2D transform record.
#include "framework/graphics/transform2d.h"

namespace Brio {

// Gathers 2D steps in plain fields and builds mMatrix from them only when GetMatrix is asked. A
// step the fields cannot hold folds them into mMatrix and sets complex, after which steps change
// the matrix directly. Translations before a rotation or scale gather in tx1 and ty1, later ones
// in tx2 and ty2.
void Transform2D::Translate(float tx, float ty) {
    if (complex) {
        mMatrix.Translate(tx, ty);
        return;
    }
    mDirty = true;
    if (haveRotation || haveScale) {
        tx2 += tx;
        ty2 += ty;
    } else {
        tx1 += tx;
        ty1 += ty;
    }
}

bool Transform2D::RotateRadians(float angle) {
    if (!complex && !haveScale) {
        rot += angle;
        haveRotation = true;
        mDirty = true;
        return true;
    }
    MakeComplex();
    mMatrix.Rotate(angle);
    return false;
}

bool Transform2D::RotateDegrees(float angle) { return RotateRadians(angle * 3.1415927f / 180.0f); }

bool Transform2D::Scale(float scaleX, float scaleY) {
    // A negative scaleX stays simple only if it brings sx to -1: from 1, a first -1 passes, a
    // second goes complex.
    bool simple =
        !complex && !haveRotation && tx1 == 0 && ty1 == 0 && (scaleX >= 0 || scaleX * sx == -1) && scaleY >= 0;
    if (simple) {
        sx *= scaleX;
        sy *= scaleY;
        haveScale = true;
        mDirty = true;
        return true;
    }
    MakeComplex();
    mMatrix.Scale(scaleX, scaleY);
    return false;
}

const Matrix3x3& Transform2D::GetMatrix() {
    if (mDirty && !complex) Rebuild();
    return mMatrix;
}

void Transform2D::MakeComplex() {
    // Must precede setting complex, which stops GetMatrix from rebuilding.
    if (!complex && mDirty) Rebuild();
    complex = true;
}

void Transform2D::Rebuild() {
    mMatrix.SetIdentity();
    mMatrix.Translate(tx1, ty1);
    if (haveScale) {
        mMatrix.m00 = sx;
        mMatrix.m11 = sy;
    } else if (haveRotation) {
        mMatrix.Rotate(rot);
    }
    if (tx2 != 0 || ty2 != 0) mMatrix.Translate(tx2, ty2);
    mDirty = false;
}

}  // namespace Brio
