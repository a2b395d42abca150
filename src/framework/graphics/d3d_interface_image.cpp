// The Direct3D interface's 2D image draws: each a transform of the source rectangle for DrawTexturedQuad.
#include "framework/graphics/d3d_interface.h"

namespace Brio {

// Every step is multiplied on the left, so the steps apply to a source point in the order written;
// the point is measured from the source rectangle's top left.

void D3DInterface::DrawImageMirrored(Image* source, float x, float y, const Rect& srcRect, const Color& color,
                                     int32_t drawMode, Graphics* graphics, bool linear) {
    Matrix3x3 m;
    // Shifting left by the width before negating x keeps the mirrored image in its own place: with
    // width 10 and x 100, source column edge 0 goes to -10, 10 and then 110, and edge 10 goes to
    // 100.
    m.Translate(-float(srcRect.mWidth), 0);
    m.Scale(-1, 1);
    m.Translate(x, y);
    DrawTexturedQuad(source, nullptr, color, drawMode, srcRect, m, linear, graphics, 0, 0, false);
}

void D3DInterface::DrawImageTranslated(Image* source, float x, float y, const Rect& srcRect, const Rect* clip,
                                       const Color& color, int32_t drawMode, Graphics* graphics) {
    Matrix3x3 m;
    m.Translate(x, y);
    DrawTexturedQuad(source, clip, color, drawMode, srcRect, m, true, graphics, 0, 0, false);
}

void D3DInterface::DrawImageStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                      const Color& color, int32_t drawMode, bool fast, Graphics* graphics,
                                      bool mirror) {
    // Guards the two divisions below; a source without width or height draws nothing.
    if (srcRect.mWidth == 0 || srcRect.mHeight == 0) return;
    float sx = float(destRect.mWidth) / float(srcRect.mWidth);
    const float sy = float(destRect.mHeight) / float(srcRect.mHeight);
    Matrix3x3 m;
    if (mirror) {
        // The negative scale would otherwise put the image left of destRect. For a source 10 wide
        // stretched to 20, sx is -2: edge 0 goes to -10 and then 20, edge 10 goes to 0.
        m.Translate(-float(srcRect.mWidth), 0);
        sx = -sx;
    }
    m.Scale(sx, sy);
    m.Translate(float(destRect.mX), float(destRect.mY));
    DrawTexturedQuad(source, &clip, color, drawMode, srcRect, m, !fast, graphics, 0, 0, false);
}

void D3DInterface::DrawImageRotated(Image* source, float x, float y, const Rect& clip, const Color& color,
                                    int32_t drawMode, double angle, float centerX, float centerY, const Rect& srcRect,
                                    Graphics* graphics) {
    Matrix3x3 m;
    // Rotate turns about the origin, so the centre is moved there first and moved back together
    // with the position. The centre point lands on (centerX + x, centerY + y) whatever the angle.
    m.Translate(-centerX, -centerY);
    m.Rotate(float(angle));
    m.Translate(centerX + x, centerY + y);
    DrawTexturedQuad(source, &clip, color, drawMode, srcRect, m, true, graphics, 0, 0, false);
}

void D3DInterface::DrawImage(Image* source, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                             Graphics* graphics, bool linear) {
    if (!HasDevice()) return;
    // With a transform pushed, the draw takes the translated path, which passes true for linear
    // whatever this call was given. The null clip leaves it unclipped on both paths.
    if (!mTransformStack.empty()) {
        DrawImageTranslated(source, x, y, srcRect, nullptr, color, drawMode, graphics);
        return;
    }
    Matrix3x3 m;
    m.Translate(x, y);
    DrawTexturedQuad(source, nullptr, color, drawMode, srcRect, m, linear, graphics, 0, 0, false);
}

}  // namespace Brio
