// The DirectDraw display: start-up windowed or full screen, surfaces, colour tables, software cursor, redraw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/native_display.h"
#include "framework/graphics/rect.h"
#include "framework/services/critical_section.h"
#include "platform/ddraw/ddraw_types.h"

namespace platform::ddraw {
class Device;
class Surface;
}  // namespace platform::ddraw

namespace platform::window {
class Window;
}

namespace Brio {

class BaseCursorDrawer;
class D3DInterface;
class DDImage;
class Image;
class ImageHost;
class MemoryImage;

// Set when the primary surface's blue mask lies below its green mask and that below its red mask.
extern bool gRGBOrder;

// A width and height pair (a size, or a reduced aspect ratio).
struct DisplaySize {
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // True when given is wider than this pair, by integer arithmetic.
    bool WiderAspect(const DisplaySize& given) const;
};

class DDInterface : public NativeDisplay {
public:
    using SurfacePtr = std::shared_ptr<platform::ddraw::Surface>;
    using DevicePtr = std::shared_ptr<platform::ddraw::Device>;
    using CreateFunction = platform::ddraw::Result (*)(DevicePtr& out);

    enum DisplayResult {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
        RESULT_UNKNOWN = 7,
    };

    // Takes the Direct3D interface from the application; no display exists until InitDisplay.
    explicit DDInterface(ImageHost* app);
    // Releases everything; images still registered lose their display.
    ~DDInterface() override;
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // Opens the display in the window; answers a DisplayResult. Every call starts from a full release.
    int InitDisplay(platform::window::Window* window, bool windowed);
    // A new screen image over the draw surface, or over the video-memory surface for video-only drawing.
    void RebuildScreenImage(bool videoOnly);
    // Releases every Direct3D and DirectDraw object of the display; may run any number of times.
    void ReleaseDisplayObjects();
    // Forgets the image's textures; the application calls it when an image is destroyed.
    void RemoveImageTextures(MemoryImage* image);
    // Lets the Direct3D interface drop all textures.
    void ReleaseTextures();

    // A surface of the display; refuses (kInvalidPixelFormat) when the primary is neither 16 nor 32 bits deep.
    platform::ddraw::Result CreateSurface(const platform::ddraw::SurfaceDesc& desc, SurfacePtr& out);
    // Sets every pixel of the surface to 0; answers the unlock's result (the lock's when it fails).
    platform::ddraw::Result ClearSurface(platform::ddraw::Surface* surface);
    // False for success; else keeps "message: result text" as the error text and answers true.
    bool CheckDDResult(platform::ddraw::Result result, const char* message);
    static std::string ResultToString(int code);

    void AddImage(DDImage* image);
    void RemoveImage(DDImage* image);
    DDImage* GetScreenImage() { return mScreenImage.get(); }

    // The software cursor. SetCursorDrawer answers false when that drawer is set already.
    bool SetCursorDrawer(std::shared_ptr<BaseCursorDrawer> drawer);
    // Advances the drawer set now, if any, under the lock the cursor thread draws under.
    void UpdateCursorDrawer(float elapsed);
    bool SetCursorImage(Image* image);
    // Moves the cursor on the visible surface at once, unless a presentation is drawing it.
    void SetCursorPos(int32_t x, int32_t y);
    void DrawCursor(platform::ddraw::Surface* target, bool screenCoordinates);
    void RestoreCursorArea(platform::ddraw::Surface* target, bool screenCoordinates);
    void MoveCursor(platform::ddraw::Surface* target, bool screenCoordinates, int32_t x, int32_t y);

    // Presents the frame (area: a part of it; none: all); true on success.
    bool Redraw(const Rect* area = nullptr);

    ImageHost* mApp = nullptr;
    D3DInterface* mD3D = nullptr;
    bool mIs3D = false;
    // Guards start-up, the screen image, the image registry, the cursor and presentation.
    CriticalSection mLock;
    bool mInRedraw = false;
    // The entry points of the DirectDraw library; either may be missing.
    CreateFunction mDirectDrawCreate = nullptr;
    CreateFunction mDirectDrawCreateEx = nullptr;
    DevicePtr mDirectDraw;
    DevicePtr mDirectDraw7;
    SurfacePtr mPrimarySurface;
    // Full screen: the back buffer; windowed: the video-memory surface of video-only drawing.
    SurfacePtr mFlipSurface;
    SurfacePtr mDrawSurface;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    DisplaySize mDrawAspect;
    DisplaySize mDesktopSize;
    DisplaySize mDesktopAspect;
    bool mAspectStretched = false;
    DisplaySize mWindowSize;
    DisplaySize mWindowAspect;
    Rect mPresentRect;
    int32_t mFullScreenBits = 32;
    int32_t mRefreshRate = 60;
    int32_t mMillisPerRefresh = 16;
    // Saturating-add tables: entry i is min(i, 2^n - 1) for a channel of n bits.
    std::vector<uint32_t> mRedSaturation;
    std::vector<uint32_t> mGreenSaturation;
    std::vector<uint32_t> mBlueSaturation;
    // mask & (m * mask / 255) for m = 0 .. 255.
    uint32_t mRedColorTable[256] = {};
    uint32_t mGreenColorTable[256] = {};
    uint32_t mBlueColorTable[256] = {};
    bool mInitialized = false;
    platform::window::Window* mWindow = nullptr;
    bool mWindowed = true;
    std::unique_ptr<DDImage> mScreenImage;
    std::set<DDImage*> mImages;
    bool mVideoDraw = false;
    int32_t mInitCount = 0;
    int32_t mTearRetries = 0;
    int32_t mCursorWidth = 64;
    int32_t mCursorHeight = 64;
    Point mCursorRequested;
    Point mCursorPos;
    std::shared_ptr<BaseCursorDrawer> mCursorDrawer;
    SurfacePtr mOldCursorArea;
    SurfacePtr mNewCursorArea;
    std::unique_ptr<DDImage> mOldCursorImage;
    std::unique_ptr<DDImage> mNewCursorImage;
    bool mCursorSaved = false;
    std::string mErrorText;

private:
    // Masks, bit counts and shifts from the pixel format, then the saturation and colour tables.
    void SetPixelFormat(int32_t bitCount, uint32_t red, uint32_t green, uint32_t blue);
    // The cursor rectangle at (x, y): held to the picture, moved onto the primary when asked.
    Rect CursorRect(int32_t x, int32_t y, bool screenCoordinates) const;
    // Blits the target's area into a cursor area at the area's offset in the unclipped cursor
    // rectangle, once more cut to the target when the first attempt fails; true when it succeeded.
    bool SaveArea(platform::ddraw::Surface* target, platform::ddraw::Surface* area, Rect rect, const Point& origin);
    platform::ddraw::Result PutArea(platform::ddraw::Surface* target, platform::ddraw::Surface* area, Rect rect,
                                    const Point& origin);
    void DrawCursorInto(Image* image, int32_t x, int32_t y);
    // The tear-free windowed blit; false when the beam could not be followed.
    bool TearFreeBlit(const platform::ddraw::RectL& dest, const platform::ddraw::RectL& source,
                      platform::ddraw::Result& result);
    int32_t mAppHeight = 0;
};

}  // namespace Brio
