// The DirectDraw display's start-up, release, surfaces, pixel format and colour tables.
#include "framework/ddraw/dd_interface.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_image.h"
#include "framework/host/image_host.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/surface.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace dd = platform::ddraw;

// Set by CreateSurface from the surface masks and read by the volatile blits. It is one global for
// the whole program, so the last surface created decides it.
bool gRGBOrder = false;

namespace {

DisplaySize Reduced(int32_t width, int32_t height) {
    // The divisor is 0 only for 0 x 0, and the test keeps that from dividing by zero. For 800 x
    // 600 it is 200, which gives 4:3.
    const int32_t divisor = std::gcd(width, height);
    if (divisor == 0) return {width, height};
    return {width / divisor, height / divisor};
}

// Checked like printf, so a line's arguments cannot drift from its fields. The lines go to the
// log: whoever runs the program has no use for them on the terminal.
[[gnu::format(printf, 1, 2)]] void Debug(const char* format, ...) {
    // A longer line is cut to fit; vsnprintf still ends it with a zero.
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    quill::log_info().open() << text;
}

// The "%4lu x %4lu [%2d:%2d]" lines: a size and its aspect.
void DebugSize(const char* format, int32_t width, int32_t height, const DisplaySize& aspect) {
    // The casts match the %lu fields, since variable arguments are not converted to the type the
    // format names.
    Debug(format, static_cast<unsigned long>(width), static_cast<unsigned long>(height), aspect.mWidth, aspect.mHeight);
}

// Bit position of the lowest set bit, and the count of positions from it to the highest.
void MaskShape(uint32_t mask, int32_t& shift, int32_t& width) {
    // The two bit-count builtins are undefined for 0, so an absent channel is answered here with
    // shift and width 0.
    if (!mask) {
        shift = width = 0;
        return;
    }
    shift = __builtin_ctz(mask);
    // For 0x07E0 the shift is 5 and there are 21 leading zeros, so the width is 32 - 21 - 5 = 6.
    width = 32 - __builtin_clz(mask) - shift;
}

dd::SurfaceDesc Desc(uint32_t caps, int32_t width = 0, int32_t height = 0) {
    dd::SurfaceDesc desc;
    desc.flags = dd::kDescCaps;
    desc.caps = caps;
    // The size flags are set only when a size is given. The primary is requested without one,
    // because its size follows from the display mode.
    if (width > 0 || height > 0) {
        desc.flags |= dd::kDescWidth | dd::kDescHeight;
        desc.width = width;
        desc.height = height;
    }
    return desc;
}

}  // namespace

// True when given is the wider shape of the two. For 4:3 against 16:9, 9 x 4 / 3 = 12 is less than
// 16, so the answer is true; the other way round, and for equal shapes, it is false. A zero height
// on either side gives false.
bool DisplaySize::WiderAspect(const DisplaySize& given) const {
    if (mHeight == 0 || given.mHeight == 0) return false;
    return int64_t(given.mHeight) * mWidth / mHeight < given.mWidth ||
           mWidth < int64_t(given.mWidth) * mHeight / given.mHeight;
}

// Without an app there is no Direct3D interface either, and mD3D stays null; its users below test
// for that. The two creation functions are preset here, and InitDisplay prefers the Ex one.
DDInterface::DDInterface(ImageHost* app)
    : mApp(app),
      mD3D(app ? app->GetD3DInterface() : nullptr),
      mDirectDrawCreate(&dd::direct_draw_create),
      mDirectDrawCreateEx(&dd::direct_draw_create_ex) {}

DDInterface::~DDInterface() {
    // Runs while the images still point to this display, because it makes each registered image
    // give its surface back. Only after that are their pointers cleared below.
    ReleaseDisplayObjects();
    mErrorText.clear();
    ScopedCriticalSection guard(mLock);
    // Images that outlive the display keep their pixels and draw in memory from now on.
    for (DDImage* image : mImages) image->mDDInterface = nullptr;
    mImages.clear();
}

std::string DDInterface::ResultToString(int code) {
    switch (code) {
    case RESULT_OK: return "RESULT_OK";
    case RESULT_FAIL: return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL: return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
    default: return "RESULT_UNKNOWN";
    }
}

// Returns true on failure, so callers write it as the condition for leaving. mErrorText changes
// only then; a success keeps the earlier text.
bool DDInterface::CheckDDResult(dd::Result result, const char* message) {
    if (!dd::failed(result)) return false;
    char text[512];
    std::snprintf(text, sizeof text, "%s: %s", message, dd::result_text(result));
    mErrorText = text;
    return true;
}

// Creates a surface through the newest interface available and accepts it only if the display's
// format has 16 or 32 bits. On a refused format out is left empty.
dd::Result DDInterface::CreateSurface(const dd::SurfaceDesc& desc, SurfacePtr& out) {
    ScopedCriticalSection guard(mLock);
    out.reset();
    dd::Result result = dd::kGenericFailure;
    if (mDirectDraw7) result = mDirectDraw7->create_surface(desc, out);
    else if (mDirectDraw) result = mDirectDraw->create_surface(desc, out);
    else return dd::kGenericFailure;
    if (dd::failed(result)) return result;
    // Every surface takes the primary's format; the drawing code knows 16 and 32 bits only.
    const dd::Surface* primary = (desc.caps & dd::kCapsPrimary) || !mPrimarySurface ? out.get() : mPrimarySurface.get();
    const dd::PixelFormat& format = primary->format();
    // True for red above green above blue, as with 0xF800, 0x07E0, 0x001F. It is worked out again
    // on each call, from the primary if there is one, so the primary has to be created before the
    // other surfaces.
    gRGBOrder = format.blue_mask < format.green_mask && format.green_mask < format.red_mask;
    // The separate result code lets InitDisplay tell a wrong colour depth from other surface
    // failures.
    if (format.bit_count != 16 && format.bit_count != 32) {
        out.reset();
        return dd::kInvalidPixelFormat;
    }
    return result;
}

dd::Result DDInterface::ClearSurface(dd::Surface* surface) {
    // No surface counts as success, so callers need not test for one.
    if (!surface) return dd::kOk;
    dd::SurfaceDesc desc;
    dd::Result result = surface->lock(desc, dd::kLockWait | dd::kLockWriteOnly);
    if (dd::failed(result)) return result;
    // Rows are cleared one at a time because the pitch may be larger than the visible row; the
    // padding between rows is not touched.
    const size_t bytes = size_t(desc.format.bit_count / 8) * size_t(desc.width);
    for (int32_t y = 0; y < desc.height; ++y)
        std::memset(static_cast<uint8_t*>(desc.memory) + size_t(y) * size_t(desc.pitch), 0, bytes);
    return surface->unlock();
}

// Registered images are the ones ReleaseDisplayObjects takes surfaces from and the destructor
// detaches. These are bare pointers, so an image has to be removed before it is destroyed.
void DDInterface::AddImage(DDImage* image) {
    ScopedCriticalSection guard(mLock);
    mImages.insert(image);
}

void DDInterface::RemoveImage(DDImage* image) {
    ScopedCriticalSection guard(mLock);
    mImages.erase(image);
}

void DDInterface::RemoveImageTextures(MemoryImage* image) {
    // Does nothing for a null image or without Direct3D, so callers can use it for either kind of
    // display.
    if (mD3D && image) mD3D->RemoveImageTextures(*image);
}

void DDInterface::ReleaseTextures() {
    if (mD3D) mD3D->ReleaseAllTextures();
}

// Records the masks and derives everything that depends on them: shifts, widths, saturation tables
// and colour tables. It has to run again whenever the display's format changes.
void DDInterface::SetPixelFormat(int32_t bitCount, uint32_t red, uint32_t green, uint32_t blue) {
    mColorBitCount = bitCount;
    mRedMask = red;
    mGreenMask = green;
    mBlueMask = blue;
    MaskShape(red, mRedShift, mRedBits);
    MaskShape(green, mGreenShift, mGreenBits);
    MaskShape(blue, mBlueShift, mBlueBits);
    auto saturation = [](std::vector<uint32_t>& table, int32_t width) {
        const uint32_t top = (1u << width) - 1;
        // The table covers each possible sum of two channel values, 0 to 2 x top. A 5-bit channel
        // has 63 entries, and entry 40 holds 31.
        table.assign(size_t(2) * top + 1, 0);
        for (uint32_t k = 0; k < table.size(); ++k) table[k] = std::min(k, top);
    };
    saturation(mRedSaturation, mRedBits);
    saturation(mGreenSaturation, mGreenBits);
    saturation(mBlueSaturation, mBlueBits);
    // Scales each mask by m / 255 and cuts the result to the mask, so the entry is already in its
    // place in the pixel. For red 0xF800 and m = 128 the quotient is 0x7C7C and the entry 0x7800;
    // m = 255 gives the whole mask.
    for (uint32_t m = 0; m < 256; ++m) {
        mRedColorTable[m] = red & (m * red / 255);
        mGreenColorTable[m] = green & (m * green / 255);
        mBlueColorTable[m] = blue & (m * blue / 255);
    }
}

// Builds the display from the app's settings: the DirectDraw object, sizes, surfaces, refresh
// rate, pixel format, screen image and, in 3D, the device. Each step uses what the earlier ones
// set up.
int DDInterface::InitDisplay(platform::window::Window* window, bool windowed) {
    // Held for the whole start-up, while ReleaseDisplayObjects, CreateSurface and
    // RebuildScreenImage take the same lock again. The lock must therefore allow re-entry by its
    // own thread.
    ScopedCriticalSection guard(mLock);
    // Set to true only in the last step, so every early return leaves the display marked as not
    // initialized.
    mInitialized = false;
    ReleaseDisplayObjects();

    const DisplaySettings settings = mApp ? mApp->GetDisplaySettings() : DisplaySettings{};
    mIs3D = settings.is3D;
    dd::Result created = dd::kOk;
    if (!mIs3D) {
        if (mDirectDrawCreateEx) {
            if (CheckDDResult(mDirectDrawCreateEx(mDirectDraw7), "DirectDrawCreateEx")) return RESULT_DD_CREATE_FAIL;
            // The older interface of the same object.
            mDirectDraw = mDirectDraw7;
        } else {
            // The result of this older route is checked further down, after the sizes and
            // rectangles are set; a failure of the Ex route returns at once, before any of them.
            created = mDirectDrawCreate ? mDirectDrawCreate(mDirectDraw) : dd::kUnsupported;
        }
    }
    if (mApp) mApp->PrepareDisplay();

    mWindow = window;
    mWidth = settings.width;
    mHeight = settings.height;
    mAppHeight = settings.height;
    mDrawAspect = Reduced(mWidth, mHeight);
    const platform::window::Size desktop = platform::window::desktop_size();
    mDesktopSize = {desktop.width, desktop.height};
    mDesktopAspect = Reduced(desktop.width, desktop.height);
    mWindowSize = {mWidth, mHeight};
    mWindowAspect = mDrawAspect;
    mPresentRect = Rect(0, 0, mWidth, mHeight);
    if (mApp) mApp->SetScreenRect(mPresentRect);
    mFullScreenBits = settings.colorDepth;
    mWindowed = windowed;
    DebugSize("Application requests %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mDrawAspect);
    if (!mIs3D && CheckDDResult(created, "DirectDrawCreate")) return RESULT_DD_CREATE_FAIL;

    const DisplaySize target{settings.aspectWidth, settings.aspectHeight};
    if (windowed) {
        Debug("Hack aspect is                   [%2d:%2d]\n", target.mWidth, target.mHeight);
        // Widens the window when the wanted aspect is wider than the draw buffer's. For 800 x 600
        // and a target of 16:9 the height stays and the width becomes 16 x 600 / 9 = 1066.
        if (settings.aspectCorrection && target.mHeight > 0 && mDrawAspect.WiderAspect(target)) {
            mAspectStretched = true;
            mWindowSize = {int32_t(int64_t(target.mWidth) * mHeight / target.mHeight), mHeight};
            mWindowAspect = target;
            if (window && !window->message_only()) {
                // The client area keeps its centre and stays on the screen.
                const platform::window::Point at = window->position();
                // The old position and size are read before the resize, because the shift to the
                // left is half the growth: for 800 to 1066 it is 133, held at 0 on the screen's
                // left edge.
                const platform::window::Size now = window->client_size();
                const int left = std::max(0, at.x - (mWindowSize.mWidth - now.width) / 2);
                const int top = std::max(0, at.y);
                window->resize(mWindowSize.mWidth, mWindowSize.mHeight);
                window->move(left, top);
            }
        }
        // With stretching, the draw buffer takes the window's size and fills it. Otherwise it
        // keeps its own size and is centred: 800 in 1066 starts at 133.
        if (settings.stretchToWindow) {
            mWidth = mWindowSize.mWidth;
            mHeight = mWindowSize.mHeight;
            mDrawAspect = mWindowAspect;
            mPresentRect = Rect(0, 0, mWindowSize.mWidth, mWindowSize.mHeight);
        } else {
            mPresentRect = Rect((mWindowSize.mWidth - mWidth) / 2, 0, mWidth, mHeight);
        }
        DebugSize("Window is            %4lu x %4lu [%2d:%2d]\n", mWindowSize.mWidth, mWindowSize.mHeight,
                  mWindowAspect);
        // There is no DirectDraw object in 3D mode, so the surfaces are skipped there and the
        // Direct3D device is set up at the end instead.
        if (mDirectDraw) {
            // DirectDraw wants the cooperative level set before any surface is created.
            mDirectDraw->set_cooperative_level(window, dd::kCoopNormal);
            dd::Result result = CreateSurface(Desc(dd::kCapsPrimary), mPrimarySurface);
            if (result == dd::kInvalidPixelFormat) {
                CheckDDResult(result, "CreateSurface Windowed Primary");
                return RESULT_INVALID_COLORDEPTH;
            }
            if (CheckDDResult(result, "CreateSurface Windowed Primary")) return RESULT_SURFACE_FAIL;
            result =
                CreateSurface(Desc(dd::kCapsOffscreenPlain | dd::kCapsSystemMemory, mWidth, mHeight), mDrawSurface);
            if (CheckDDResult(result, "CreateSurface Windowed DrawSurface")) return RESULT_SURFACE_FAIL;
            std::shared_ptr<dd::Clipper> clipper;
            if (CheckDDResult(mDirectDraw->create_clipper(clipper), "CreateClipper Windowed")) return RESULT_FAIL;
            // The clipper is attached only once it has a window. A failure at this point is not
            // treated as an error, and the display starts without it.
            if (!dd::failed(clipper->set_window(window))) mPrimarySurface->set_clipper(clipper);
        }
    } else {
        DebugSize("Desktop is           %4lu x %4lu [%2d:%2d]\n", mDesktopSize.mWidth, mDesktopSize.mHeight,
                  mDesktopAspect);
        DebugSize("Display is           %4lu x %4lu [%2d:%2d]\n", mWindowSize.mWidth, mWindowSize.mHeight,
                  mWindowAspect);
        // The order matters: exclusive access comes before the mode change, and the mode is set
        // before the primary is created, since the primary and its back buffer take their size
        // from it.
        if (mDirectDraw) {
            if (CheckDDResult(mDirectDraw->set_cooperative_level(window, dd::kCoopExclusive | dd::kCoopFullScreen),
                              "SetCooperativeLevel FullScreen"))
                return RESULT_EXCLUSIVE_FAIL;
            if (CheckDDResult(mDirectDraw->set_display_mode(mWindowSize.mWidth, mWindowSize.mHeight, mFullScreenBits),
                              "SetDisplayMode FullScreen"))
                return RESULT_DISPCHANGE_FAIL;
            dd::SurfaceDesc primary = Desc(dd::kCapsPrimary | dd::kCapsFlip | dd::kCapsComplex);
            primary.flags |= dd::kDescBackBufferCount;
            primary.back_buffer_count = 1;
            if (CheckDDResult(CreateSurface(primary, mPrimarySurface), "CreateSurface FullScreen Primary"))
                return RESULT_SURFACE_FAIL;
            // The back buffer belongs to the primary's flip chain. Kept in mFlipSurface, it also
            // stops RebuildScreenImage from creating a separate one.
            if (CheckDDResult(mPrimarySurface->get_attached_surface(dd::kCapsBackBuffer, mFlipSurface),
                              "GetAttachedSurface"))
                return RESULT_SURFACE_FAIL;
        }
        if (mAspectStretched) {
            ClearSurface(mPrimarySurface.get());
            ClearSurface(mFlipSurface.get());
        }
        if (mDirectDraw) {
            dd::Result result =
                CreateSurface(Desc(dd::kCapsOffscreenPlain | dd::kCapsSystemMemory, mWidth, mHeight), mDrawSurface);
            if (CheckDDResult(result, "CreateSurface FullScreen DrawSurface")) return RESULT_SURFACE_FAIL;
            std::shared_ptr<dd::Clipper> clipper;
            if (CheckDDResult(mDirectDraw->create_clipper(clipper), "CreateClipper FullScreen")) return RESULT_FAIL;
            if (!dd::failed(clipper->set_window(window))) mPrimarySurface->set_clipper(clipper);
            if (!settings.keepGdiSurface) mDirectDraw->flip_to_gdi_surface();
        }
    }
    DebugSize("Draw buffer is       %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mDrawAspect);

    if (mDirectDraw) {
        uint32_t hertz = 0;
        // A failed query or a rate under 60 is replaced by 60, and the app is told not to rely on
        // it.
        if (dd::failed(mDirectDraw->get_monitor_frequency(hertz)) || hertz < 60) {
            if (mApp) mApp->SetRefreshUntrusted(true);
            hertz = 60;
        }
        mRefreshRate = int32_t(hertz);
    }
    // Also applies without DirectDraw, where mRefreshRate still has its earlier value. A monitor
    // at 144 is held to 100 and marked untrusted; the lower limit keeps the division below from
    // meeting zero.
    if (mRefreshRate < 60 || mRefreshRate > 100) {
        mRefreshRate = std::clamp(mRefreshRate, 60, 100);
        if (mApp) mApp->SetRefreshUntrusted(true);
    }
    // Whole milliseconds, rounded down: 60 gives 16 and 100 gives 10.
    mMillisPerRefresh = 1000 / mRefreshRate;

    if (mIs3D) {
        // The Direct3D path draws 32-bit pixels.
        SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
    } else {
        // Both cursor areas share one description, in system memory at cursor size. They are
        // created after the primary, whose format CreateSurface checks for them.
        const dd::SurfaceDesc area = Desc(dd::kCapsOffscreenPlain | dd::kCapsSystemMemory, mCursorWidth, mCursorHeight);
        if (CheckDDResult(CreateSurface(area, mOldCursorArea), "CreateSurface OldCursorArea"))
            return RESULT_SURFACE_FAIL;
        if (CheckDDResult(CreateSurface(area, mNewCursorArea), "CreateSurface NewCursorArea"))
            return RESULT_SURFACE_FAIL;
        mOldCursorImage = std::make_unique<DDImage>(this);
        mOldCursorImage->SetSurface(mOldCursorArea);
        mOldCursorImage->ForceAlphaFlags(false, false);
        mNewCursorImage = std::make_unique<DDImage>(this);
        mNewCursorImage->SetSurface(mNewCursorArea);
        mNewCursorImage->ForceAlphaFlags(false, false);
        dd::SurfaceDesc desc;
        mPrimarySurface->get_desc(desc);
        // The format is read back from the primary that was really created, not taken from the
        // requested colour depth.
        if (desc.format.bit_count != 16 && desc.format.bit_count != 32) return RESULT_INVALID_COLORDEPTH;
        SetPixelFormat(desc.format.bit_count, desc.format.red_mask, desc.format.green_mask, desc.format.blue_mask);
    }

    RebuildScreenImage(mVideoDraw);

    // A missing Direct3D interface counts as a failed start. The surfaces and sizes set up so far
    // stay until the next ReleaseDisplayObjects.
    if (mIs3D && !(mD3D && mD3D->Init(mWindow, mWidth, mHeight, mRefreshRate, mPresentRect, mWindowed))) {
        mErrorText = "3D init error: " + GetD3DErrorText();
        return RESULT_UNKNOWN;
    }
    ++mInitCount;
    mInitialized = true;
    return RESULT_OK;
}

// Makes the image that stands for the screen, over the flip surface when videoOnly is asked for
// and over the draw surface otherwise. InitDisplay passes the mode in use, so it survives a
// restart.
void DDInterface::RebuildScreenImage(bool videoOnly) {
    ScopedCriticalSection guard(mLock);
    mVideoDraw = videoOnly;
    mScreenImage.reset();
    if (!mIs3D) {
        // A windowed display has no back buffer, so a surface in video memory takes its place. If
        // that cannot be created, mVideoDraw is turned off and the system-memory draw surface is
        // used.
        if (!mFlipSurface && dd::failed(CreateSurface(
                                 Desc(dd::kCapsOffscreenPlain | dd::kCapsVideoMemory, mWidth, mHeight), mFlipSurface)))
            mVideoDraw = false;
        mScreenImage = std::make_unique<DDImage>(this);
        mScreenImage->SetSurface(mVideoDraw ? mFlipSurface : mDrawSurface);
        // With this flag set, the image's surface fills, lines and pixel-loop blits return false
        // before locking, and only the DirectDraw copy remains for surface blits.
        mScreenImage->mVideoOnly = mVideoDraw;
        mScreenImage->mVideoMemory = mVideoDraw;
    } else {
        // In 3D the image has no surface, only a size and the flags that mark it as video memory.
        mScreenImage = std::make_unique<DDImage>(this);
        mScreenImage->mWidth = mWidth;
        mScreenImage->mHeight = mHeight;
        mScreenImage->mVideoOnly = true;
        mScreenImage->mVideoMemory = true;
    }
    mScreenImage->ForceAlphaFlags(false, false);
}

// Takes the display down from the users to the things used. Each member is tested or reset
// harmlessly when empty, so it can run before the first start, after a failed one and again from
// the destructor.
void DDInterface::ReleaseDisplayObjects() {
    ScopedCriticalSection guard(mLock);
    mInitialized = false;
    if (mD3D) {
        // The textures belong to the device, so they go first.
        mD3D->ReleaseAllTextures();
        mD3D->ReleaseDevice();
    }
    // The cursor images hold the two areas as their surfaces, so the images are dropped before the
    // areas.
    mOldCursorImage.reset();
    mNewCursorImage.reset();
    mOldCursorArea.reset();
    mNewCursorArea.reset();
    mCursorSaved = false;
    mScreenImage.reset();
    // Every image gives its surface back while the device still lives, its pixels read into memory:
    // the next display may have another format, and a released device's surfaces are lost.
    for (DDImage* image : mImages) image->DeleteDisplayFormatTables();
    mDrawSurface.reset();
    mFlipSurface.reset();
    mPrimarySurface.reset();
    // Gives up exclusive mode while the interface still exists. mWindow is still the old window
    // here, because InitDisplay stores the new one only after this call.
    if (mDirectDraw) mDirectDraw->set_cooperative_level(mWindow, dd::kCoopNormal);
    // After the Ex route both pointers hold the same object, so it is not let go until both are
    // reset.
    mDirectDraw.reset();
    mDirectDraw7.reset();
}

}  // namespace Brio
