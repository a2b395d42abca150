// The drawing context's state, copied field by field when saved and restored.
#pragma once

#include <cstdint>

#include "framework/graphics/color.h"
#include "framework/graphics/matrix4.h"
#include "framework/graphics/rect.h"

namespace Brio {

class Font;
class Image;

// Fields marked 3D are carried with the state but read only by the Direct3D image drawing.
class GraphicsState {
public:
    Image* mTargetImage = nullptr;
    Image* mAuxTexture = nullptr;  // 3D
    // Translation added to every coordinate.
    float mOffsetX = 0;
    float mOffsetY = 0;
    // Scale applied by the integer image drawing, about a fixed point.
    float mScaleX = 1;
    float mScaleY = 1;
    float mScaleCenterX = 0;
    float mScaleCenterY = 0;
    float mAuxValue = 0;  // 3D
    // In destination coordinates (already translated).
    Rect mClipRect;
    Color mColor;
    Color mAuxColor;  // 3D
    Font* mFont = nullptr;
    // 0 normal (alpha blend), 1 additive; the 3D path also knows 2 (multiply).
    int32_t mDrawMode = 0;
    // When false, image drawing is given white instead of mColor.
    bool mColorizeImages = false;
    bool mFastStretch = false;
    // Read by the text drawing: whether colour codes in a string change the colour.
    bool mColorCodes = true;
    bool mSmoothBlend = true;
    bool mIs3D = false;
    int32_t mColorOp = 4;    // 3D: texture colour operation, 4 modulate
    int32_t mSrcBlend = 5;   // 3D: source alpha
    int32_t mDestBlend = 6;  // 3D: inverse source alpha
    bool mMeshFlagA = true;  // 3D: per-mesh switches
    bool mAuxEnabled = false;
    bool mMeshFlagB = true;
    bool mMeshFlagC = true;
    bool mMeshFlagD = true;
    bool mMeshFlagE = true;
    // 3D: 0 model-view, 1 projection, 2 to 4 per-mesh matrices.
    Matrix4 mMatrices[5];
};

}  // namespace Brio
