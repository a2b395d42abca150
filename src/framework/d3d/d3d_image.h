// A memory image whose drawing operations go straight to the Direct3D interface.
#pragma once

#include "framework/graphics/memory_image.h"

namespace Brio {

class D3DInterface;

// Every drawing operation draws nothing while there is no interface or no device. Source
// views are replaced by their parents before the interface sees them.
class D3DImage : public MemoryImage {
public:
    // Binds to the host's current Direct3D interface when d3d is null.
    explicit D3DImage(ImageHost* app = nullptr, D3DInterface* d3d = nullptr);
    ~D3DImage() override;

    // Takes the Direct3D interface of the application's current display.
    void RebindInterface();
    D3DInterface* GetInterface() const { return mD3D; }

    bool PolyFill(const Point* points, int32_t count, const Rect& clip, const Color& color, int32_t drawMode,
                  int32_t tx, int32_t ty, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int32_t drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) override;
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) override;
    void Blt(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t drawMode) override;
    void BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int32_t drawMode) override;
    void BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int32_t drawMode, double angle, float centerX, float centerY) override;
    // A destination of negative width or height is normalised; a negative width draws mirrored
    // with nearest sampling.
    void BltStretched(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                      int32_t drawMode, bool fast) override;
    void BltMatrix(Image* src, float x, float y, const Matrix3x3& matrix, const Rect& clip, const Color& color,
                   int32_t drawMode, const Rect& srcRect, bool smooth) override;
    void BltTrianglesTex(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                         const Color& color, int32_t drawMode, float tx, float ty, bool smooth) override;
    void BltTrianglesTex3D(Image* texture, const TriVertex* vertices, int32_t triCount, const Rect& clip,
                           const Color& color, int32_t drawMode, float tx, float ty, bool smooth) override;
    void BltMirror(Image* src, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                   int32_t drawMode) override;
    void BltStretchedMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                            int32_t drawMode, bool fast) override;

protected:
    // The interface, when it has a device.
    D3DInterface* Ready() const;

    D3DInterface* mD3D = nullptr;

private:
    void Triangles(Image* texture, const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                   float tx, float ty, bool smooth, bool scene);
};

// The fractions (x0, y0, w, h) of a view's rectangle in its parent, and the parent; (0, 0, 1, 1)
// and the image itself for an image that is no view.
Image* SubImageFractions(Image* image, float out[4]);

}  // namespace Brio
