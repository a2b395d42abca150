// The drawing context: state, clipping and primitives, turned into calls of the target image.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "framework/graphics/graphics_state.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/graphics/tri_vertex.h"

namespace Brio {

class Transform2D;
struct ImagePlacement;

// True when the image is the screen image of a display running in 3D mode.
bool Is3DScreen(const Image* image);

// Integer coordinates become the truncation toward zero of offset + coordinate; real-valued
// operations pass unrounded positions and let the image clip. The target must outlive the context.
class Graphics : public GraphicsState {
public:
    // Without an image the context draws into a shared empty image and draws nothing.
    explicit Graphics(Image* image = nullptr);
    // Copies the whole state; the copy starts with an empty state stack.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A heap copy that the caller owns.
    Graphics* Create() const;

    void PushState();
    // Restores everything, the target image included; nothing on an empty stack.
    void PopState();

    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetDrawMode(int32_t mode) { mDrawMode = mode; }
    int32_t GetDrawMode() const { return mDrawMode; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetColorizeImages(bool on) { mColorizeImages = on; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool on) { mFastStretch = on; }
    bool GetFastStretch() const { return mFastStretch; }
    void SetSmoothBlend(bool on) { mSmoothBlend = on; }
    bool GetSmoothBlend() const { return mSmoothBlend; }
    void SetAuxTexture(Image* image) { mAuxTexture = image; }
    Image* GetAuxTexture() const { return mAuxTexture; }
    void SetAuxColor(const Color& color) { mAuxColor = color; }
    const Color& GetAuxColor() const { return mAuxColor; }
    void SetAuxValue(float value) { mAuxValue = value; }
    float GetAuxValue() const { return mAuxValue; }
    void SetAuxEnabled(bool on) { mAuxEnabled = on; }
    bool GetAuxEnabled() const { return mAuxEnabled; }
    void SetColorOp(int32_t op) { mColorOp = op; }
    int32_t GetColorOp() const { return mColorOp; }
    void SetMeshFlagA(bool on) { mMeshFlagA = on; }
    bool GetMeshFlagA() const { return mMeshFlagA; }
    void SetMeshFlagB(bool on) { mMeshFlagB = on; }
    bool GetMeshFlagB() const { return mMeshFlagB; }
    void SetMeshFlagC(bool on) { mMeshFlagC = on; }
    bool GetMeshFlagC() const { return mMeshFlagC; }
    void SetMeshFlagD(bool on) { mMeshFlagD = on; }
    bool GetMeshFlagD() const { return mMeshFlagD; }
    void SetMeshFlagE(bool on) { mMeshFlagE = on; }
    bool GetMeshFlagE() const { return mMeshFlagE; }
    void SetMatrix0(const Matrix4& m) { mMatrices[0] = m; }
    void SetMatrix1(const Matrix4& m) { mMatrices[1] = m; }
    void SetMatrix2(const Matrix4& m) { mMatrices[2] = m; }
    void SetMatrix3(const Matrix4& m) { mMatrices[3] = m; }
    void SetMatrix4(const Matrix4& m) { mMatrices[4] = m; }

    // Coordinates and clipping; rectangles are given before translation.
    void Translate(int32_t dx, int32_t dy);
    void ClearClipRect();
    // Replaces the clip by the rectangle, limited to the target.
    void SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void SetClipRect(const Rect& rect);
    // Narrows the current clip by the rectangle.
    void ClipRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void ClipRect(const Rect& rect);

    // Primitives in mColor and mDrawMode.
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void FillRect(const Rect& rect);
    // Outline covering columns x .. x + w and rows y .. y + h.
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawRect(const Rect& rect);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawLineAA(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FillPolygon(const Point* points, int32_t count, bool convex);
    void BeginDraw();
    void EndDraw();

    // Image drawing. Each call makes one blit of the target (the grid makes one per tile).
    void DrawImage(Image* image, int32_t x, int32_t y);
    void DrawImage(Image* image, int32_t x, int32_t y, const Rect& srcRect);
    // DrawImage(image, x, y, src) of each placement in turn; onto a memory image the blits share
    // their set-up (the glyphs of a line of text).
    void DrawImages(Image* image, const ImagePlacement* placements, size_t count);
    void DrawImage(Image* image, int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImageMirror(Image* image, int32_t x, int32_t y, const Rect& srcRect, bool mirror);
    void DrawImageMirror(Image* image, int32_t x, int32_t y, bool mirror);
    void DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const Rect& srcRect);
    // angle in radians; the centre is relative to the drawn image. srcRect null: whole image.
    void DrawImageRotatedF(Image* image, float x, float y, double angle, float centerX, float centerY,
                           const Rect* srcRect = nullptr);
    void DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY,
                          const Rect* srcRect = nullptr);
    void DrawImageMatrix(Image* image, const Matrix3x3& matrix, const Rect& srcRect, float x, float y);
    // vertices holds 3 x triCount entries.
    void DrawTrianglesTex(Image* image, const TriVertex* vertices, int32_t triCount);
    void DrawMeshTriangles(Image* image, const TriVertex* vertices, int32_t triCount);
    void DrawImageTransform(Image* image, Transform2D& transform, float x, float y);
    void DrawImageTransform(Image* image, Transform2D& transform, float x, float y, const Rect& srcRect);
    void DrawImageTransformF(Image* image, Transform2D& transform, float x, float y);
    void DrawImageTransformF(Image* image, Transform2D& transform, float x, float y, const Rect& srcRect);
    // A frame that keeps the source's corner thirds and tiles its edges and centre.
    void DrawImageGrid(Image* image, const Rect& destRect);
    void DrawImageGrid(Image* image, const Rect& destRect, const Rect& srcRect);

    // Text in the context's font and colour; y is the baseline. Nothing without a font.
    void DrawString(const std::u16string& text, int32_t x, int32_t y);
    // Writes (or with draw false only measures) first .. first + count - 1 (count -1: to the end),
    // honouring "^RRGGBB^" colour codes; justification 0 centres in width, 1 right-aligns, others
    // left-align. oldColor -1: the current colour is what "^oldclr^" restores. Answers the width;
    // the colour is left at the last code's.
    int32_t DrawColoredString(const std::u16string& text, int32_t x, int32_t y, int32_t width, int32_t justification,
                              bool draw = true, int32_t first = 0, int32_t count = -1, int32_t oldColor = -1);
    // Wraps the text into the rectangle's width (the height is not used) and answers the height
    // used. lineSpacing -1: the font's; limit -1: the whole text. lastLineWidth, when given, is
    // where the first line starts and receives the last line's width. The colour is restored.
    int32_t DrawWrappedString(const Rect& rect, const std::u16string& text, int32_t lineSpacing = -1,
                              int32_t justification = -1, int32_t* maxWidth = nullptr, int32_t limit = -1,
                              int32_t* lastLineWidth = nullptr);
    // The height the text would take wrapped to the width, drawing nothing.
    int32_t MeasureWrappedHeight(int32_t width, const std::u16string& text, int32_t lineSpacing = -1,
                                 int32_t* maxWidth = nullptr);

private:
    // Stores this context as the one drawing into the target.
    void Bind();
    // Clears the target's pointer to this context, if it still names it.
    void Unbind();
    // The colour handed to blits.
    const Color& BlitColor() const { return mColorizeImages ? mColor : Color::White; }
    int32_t TX(double x) const { return TruncateToInt32(double(mOffsetX) + x); }
    int32_t TY(double y) const { return TruncateToInt32(double(mOffsetY) + y); }
    // Fills the rectangle, already translated, clipped; its edges may lie beyond 32 bits.
    void FillTranslated(int64_t x, int64_t y, int64_t w, int64_t h);
    void DrawLineImpl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool antiAliased);
    void DrawTransform(Image* image, Transform2D& transform, float x, float y, const Rect& srcRect, bool subPixel);

    std::list<GraphicsState> mStateStack;
};

}  // namespace Brio
