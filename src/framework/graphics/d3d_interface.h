// The Direct3D display path: only what the DirectDraw display and the display-surface image call of it.
#pragma once

// The Direct3D work completes this class (device, textures, scenes, primitives); until then there
// is no device, start-up fails with an error text and every draw is left undone.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/tri_vertex.h"

namespace Brio {

class DDInterface;
class Graphics;
class Image;
class ImageHost;
class MemoryImage;

class D3DInterface {
public:
    explicit D3DInterface(ImageHost* app);
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Starts the device over the display's window, size and refresh; false with the 3D error text set.
    bool Init(DDInterface* display);
    bool HasDevice() const;
    // Ends the frame's scene and presents it; false when nothing could be shown.
    bool Flush();
    // Drops the textures of every image that has some.
    void ReleaseTextures();
    void ReleaseDevice();
    // Forgets the image's textures.
    void ForgetImageTextures(MemoryImage* image);
    // The process's last Direct3D error; empty while all is well.
    static const std::string& GetErrorText();
    static void SetErrorText(const std::string& text);

    // Draws onto the screen image of a 3D display, with the drawing context that is drawing on it.
    bool FillPolygon(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                     int32_t tx, int32_t ty, bool convex, Graphics* graphics);
    void FillRect(const Rect& rect, const Color& color, int32_t drawMode, Graphics* graphics);
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode, Graphics* graphics);
    // The source rectangle of an image through a transform; the centre flag measures the source
    // point from the rectangle's centre instead of its top left. A null clip draws unclipped.
    void DrawTexturedQuad(Image* source, const Rect* clip, const Color& color, int32_t drawMode, const Rect& srcRect,
                          const Matrix3x3& transform, bool linear, Graphics* graphics, float x, float y, bool center);
    void DrawTrianglesTextured(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                               const Color& color, int32_t drawMode, float tx, float ty, bool smooth,
                               Graphics* graphics, bool modelSpace);

    // 2D image draws, each turned into DrawTexturedQuad.
    void DrawImage(Image* source, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                   Graphics* graphics, bool linear);
    void DrawImageTranslated(Image* source, float x, float y, const Rect& srcRect, const Rect* clip, const Color& color,
                             int32_t drawMode, Graphics* graphics);
    void DrawImageMirrored(Image* source, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                           Graphics* graphics, bool linear);
    void DrawImageStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& color, int32_t drawMode, bool fast, Graphics* graphics, bool mirror);
    void DrawImageRotated(Image* source, float x, float y, const Rect& clip, const Color& color, int32_t drawMode,
                          double angle, float centerX, float centerY, const Rect& srcRect, Graphics* graphics);

    ImageHost* mApp = nullptr;
    // Pushed by drawing contexts that draw through a transform; a draw then goes through it.
    std::vector<Matrix3x3> mTransformStack;
};

}  // namespace Brio
