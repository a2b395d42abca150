// The Direct3D path of the display: the device, its states and textures, and the primitives
// and image draws that images in 3D mode hand to it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/d3d/d3d_vertex.h"
#include "framework/graphics/color.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/tri_vertex.h"
#include "platform/d3d9/d3d9_types.h"

namespace platform::d3d9 {
class Device;
class Direct3D;
class Texture;
}  // namespace platform::d3d9

namespace Brio {

class Graphics;
class Image;
class ImageHost;
class MemoryImage;
class RTImage;
class TextureData;

// Process-wide texture limits, from the device's capabilities (64, 64, 64, 64 and aspect 1
// before a device exists).
extern int32_t gMaxTextureWidth;
extern int32_t gMaxTextureHeight;
extern int32_t gMinTextureWidth;
extern int32_t gMinTextureHeight;
extern int32_t gMaxTextureAspect;
// Texture kinds the device takes (bits of TextureKind).
extern int32_t gTextureFormats;
// The last Direct3D error: "<step>: <result text>"; a non-empty text makes the display leave 3D
// mode at its next redraw.
std::string GetD3DErrorText();
void ClearD3DErrorText();

class D3DInterface {
public:
    // Binds to the process's image host when app is null.
    explicit D3DInterface(ImageHost* app = nullptr);
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // ---- device set-up and presentation
    // Takes the display's window, sizes, refresh rate, presentation rectangle and windowed flag
    // and makes the device; false with the error text set when that fails.
    bool Init(platform::window::Window* window, int32_t width, int32_t height, int32_t refreshRate,
              const Rect& presentRect, bool windowed);
    bool CreateDevice();
    // Viewport = the window's client area (the back buffer without a window), Z 0 to 1.
    void SetupViewport();
    // Releases every texture and the device (the display's release).
    void ReleaseDevice();
    // false for success; otherwise records "<message>: <result text>" as the error text, in the
    // application's registry value "Test3D\RuntimeError", and answers true.
    bool CheckD3DResult(int32_t result, const std::string& message);
    // Ends the frame's scene, presents and handles a lost device; false while the device is lost
    // or cannot be reset.
    bool Flush();
    void BeginNestedScene();
    void EndNestedScene();

    // ---- blend and filter
    // Mode 0 the context's factors (source alpha / inverse without one), 1 additive, 2 multiply.
    void SetBlendMode(int32_t drawMode, const Color& color, Image* image, Graphics* g);
    void SetLinearFilter(bool on);

    // ---- textures
    std::shared_ptr<platform::d3d9::Texture> CreateTexture(int32_t width, int32_t height, int32_t kind);
    // Converts the image's pixels of the piece at (x, y), cut at the image's edges, into the
    // texture; a piece reaching past the image repeats its last column and row once.
    void UploadPiece(MemoryImage& image, platform::d3d9::Texture& texture, int32_t x, int32_t y, int32_t textureWidth,
                     int32_t textureHeight, int32_t kind);
    // The texture size of one piece (see the implementation for the rule).
    static void GetTextureSize(int32_t& width, int32_t& height, bool edge, bool pow2, uint32_t flags);
    // Makes or refreshes the image's textures; false when it has none.
    bool PrepareImageTexture(MemoryImage& image);
    bool CreateAndUpload(TextureData& data, MemoryImage& image);
    void ReleaseAllTextures();
    void AddRenderTarget(RTImage* image);
    void RemoveRenderTarget(RTImage* image);
    // Deletes the image's texture data and forgets it (under the display lock).
    void RemoveImageTextures(MemoryImage& image);
    // Reads pixels of an image held as textures (the image host's texture hooks).
    bool ReadTexturePixel(MemoryImage& image, int32_t x, int32_t y, uint32_t& pixel);
    bool ReadTextureBits(const MemoryImage& image, uint32_t* pixels);

    // ---- drawing state
    // false while the window is minimised or there is no device.
    bool ApplyDrawState(Graphics* g);
    // The entry of every primitive: the draw state, and once per frame the scene's fixed states.
    bool BeginDrawing(Graphics* g);
    // The 2D transform stack (top applies to every primitive while it is not empty).
    void PushTransform(const Matrix3x3& matrix);
    void PopTransform();
    bool HasTransform() const { return !mTransformStack.empty(); }

    // ---- primitives
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode, Graphics* g);
    void FillRect(const Rect& rect, const Color& color, int32_t drawMode, Graphics* g);
    void FillPolygon(const Point* points, int32_t count, const Rect* clip, const Color& color, int32_t drawMode,
                     int32_t tx, int32_t ty, Graphics* g);
    void DrawTexturedQuad(Image* image, const Rect* clip, const Color& color, int32_t drawMode, const Rect& srcRect,
                          const Matrix3x3& matrix, bool filter, Graphics* g, float x, float y, bool center);
    // Triangles of `triVertices` (3 per triangle) with the image's and mask's sub-rectangle
    // fractions (x0, y0, w, h).
    void DrawTrianglesTextured(const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                               Image* image, Graphics* g, float tx, float ty, bool filter, const float imageSub[4],
                               const float maskSub[4]);
    void DrawTrianglesTextured3D(const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                                 Image* image, Graphics* g, float tx, float ty, bool filter, const float imageSub[4],
                                 const float maskSub[4]);

    // ---- image draws (each a textured quad under a matrix)
    void DrawImage(Image* image, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                   Graphics* g, bool filter);
    void DrawImageMirrored(Image* image, float x, float y, const Rect& srcRect, const Color& color, int32_t drawMode,
                           Graphics* g, bool filter);
    void DrawImageTranslated(Image* image, float x, float y, const Rect& srcRect, const Rect* clip, const Color& color,
                             int32_t drawMode, Graphics* g);
    void DrawImageStretched(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& color, int32_t drawMode, bool fast, Graphics* g, bool mirror);
    void DrawImageRotated(Image* image, float x, float y, const Rect& clip, const Color& color, int32_t drawMode,
                          double angle, float centerX, float centerY, const Rect& srcRect, Graphics* g);

    // ---- the texture grid's quads and the polygon clipping
    void Blt(TextureData& data, float x, float y, const Rect& srcRect, const Color& color);
    void BltTransformed(TextureData& data, const Matrix3x3& matrix, const Rect& srcRect, const Color& color,
                        const Rect* clip, float x, float y, bool center);
    void ClipAndDrawFan(const Rect& clip, ScreenVertexList& vertices);
    static void ClipToUnitSquare(ScreenVertexList& vertices);
    static void ClipToUnitSquare(SceneVertexList& vertices);
    // One Sutherland-Hodgman pass keeping component >= bound (keepAbove) or < bound; answers the
    // number of edges walked.
    template <class List>
    static int ClipAgainst(int component, float bound, bool keepAbove, const List& in, List& out);
    static ScreenVertex Lerp(const ScreenVertex& a, const ScreenVertex& b, float t);
    static SceneVertex Lerp(const SceneVertex& a, const SceneVertex& b, float t);

    // ---- access
    platform::d3d9::Device* GetDevice() const { return mDevice.get(); }
    platform::d3d9::Direct3D* GetDirect3D() const { return mDirect3D.get(); }
    ImageHost* GetApp() const { return mApp; }
    // The lock that guards the registry of textured images; the display may share its own.
    void SetDisplayLock(std::recursive_mutex* lock) { mDisplayLock = lock ? lock : &mOwnLock; }
    std::recursive_mutex& DisplayLock() const { return *mDisplayLock; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    int32_t GetSceneDepth() const { return mSceneDepth; }
    bool IsFrameOpen() const { return mFrameOpen; }
    const std::set<MemoryImage*>& TexturedImages() const { return mTexturedImages; }
    const std::set<RTImage*>& RenderTargets() const { return mRenderTargets; }

private:
    // The device's current source-blend factor while quads of a render-target image are drawn.
    class SourceBlendScope;
    void DrawImagePieces(TextureData& data, const std::vector<ScreenVertex>& quad, bool strip);
    void DrawTrianglesImpl(const TriVertex* vertices, int32_t triCount, const Color& color, int32_t drawMode,
                           Image* image, Graphics* g, float tx, float ty, bool filter, const float imageSub[4],
                           const float maskSub[4], bool scene);
    // The image whose textures a draw uses (a view's parent), with the source moved into it.
    MemoryImage* TextureOwner(Image* image, Rect* srcRect);
    void MapTop(float& x, float& y) const;

    ImageHost* mApp = nullptr;
    platform::window::Window* mWindow = nullptr;
    int32_t mWidth = 640;
    int32_t mHeight = 480;
    int32_t mRefreshRate = 60;
    int32_t mClearsLeft = 0;
    int32_t mSceneDepth = 0;
    std::unique_ptr<platform::d3d9::Direct3D> mDirect3D;
    std::unique_ptr<platform::d3d9::Device> mDevice;
    platform::d3d9::Viewport mViewport;
    Rect mPresentRect;
    // Set by the first primitive of a frame (it opened a scene level and set the scene's fixed
    // states); Flush closes it.
    bool mFrameOpen = false;
    bool mWindowed = true;
    bool mLinearFilter = false;
    platform::d3d9::PresentParameters mPresentParams;
    std::set<MemoryImage*> mTexturedImages;
    std::set<RTImage*> mRenderTargets;
    std::vector<Matrix3x3> mTransformStack;
    std::recursive_mutex mOwnLock;
    std::recursive_mutex* mDisplayLock = &mOwnLock;
};

}  // namespace Brio
