// What images ask of the application that holds them: registration, the display and its textures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::window {
class Cursor;
}

namespace Brio {

class D3DInterface;
class DDInterface;
class DialogListener;
class Image;
class MemoryImage;
class MusicInterface;
class NativeDisplay;
class SharedImageRef;
class SoundManager;
class Widget;
class WidgetManager;
struct Rect;

// The application's display settings, read each time the display starts.
struct DisplaySettings {
    // Draw through Direct3D rather than DirectDraw.
    bool is3D = false;
    // The logical screen size the game draws at.
    int32_t width = 640;
    int32_t height = 480;
    // Bits per pixel of a full-screen mode.
    int32_t colorDepth = 32;
    // Stretch the picture to aspectWidth:aspectHeight when that is wider than the screen size's.
    bool aspectCorrection = false;
    int32_t aspectWidth = 4;
    int32_t aspectHeight = 3;
    // The draw buffer takes the window's size.
    bool stretchToWindow = false;
    // Full screen keeps drawing to the flipping surfaces instead of the desktop's surface.
    bool keepGdiSurface = false;
    // Presentation waits for the vertical blank.
    bool waitForVSync = false;
    // Full screen may present by page flipping.
    bool allowPageFlipping = true;
};

// The application object implements this; images made without one live on their own.
// Every operation has a harmless default, so a host overrides only what it has. Defaults that
// need a higher folder are defined in that folder's host_*_defaults.cpp (graphics, ddraw, sound,
// widgets), so this header names the rest only by declaration.
class ImageHost {
public:
    ImageHost() = default;
    ImageHost(const ImageHost&) = delete;
    ImageHost& operator=(const ImageHost&) = delete;
    // Deletes the widgets still waiting in the default DeleteWidgetLater queue.
    virtual ~ImageHost();

    // The process's application object, which the default memory-image constructor binds to.
    static ImageHost* GetProcessHost();
    static void SetProcessHost(ImageHost* host);

    // The set of memory images, walked when the display changes.
    virtual void AddMemoryImage(MemoryImage* /*image*/) {}
    virtual void RemoveMemoryImage(MemoryImage* /*image*/) {}
    // Gives back the reference that a view held on its parent in the shared-image table.
    virtual void ReleaseSharedParent(Image* /*parent*/) {}

    // The display whose pixel format the native tables are built for; by default the DirectDraw display.
    virtual NativeDisplay* GetNativeDisplay();
    // By default what the DirectDraw display says: it runs in 3D mode, the image is its 3D screen image.
    virtual bool Is3D() const;
    virtual bool Is3DScreen(const Image& image) const;

    // The DirectDraw display (none until the window exists); the Direct3D interface it drives in
    // 3D mode is GetD3DInterface below.
    virtual DDInterface* GetDDInterface() const { return nullptr; }
    virtual DisplaySettings GetDisplaySettings() const { return {}; }
    // Called at the start of every display start-up.
    virtual void PrepareDisplay() {}
    // Display start-up reports that the monitor's refresh rate could not be read or lay outside
    // 60 to 100 Hz, and where the picture lies in the window.
    virtual void SetRefreshUntrusted(bool /*untrusted*/) {}
    virtual void SetScreenRect(const Rect& /*rect*/) {}

    // Drops the image's texture record (the display sets mTextureData to null); by default the
    // DirectDraw display's Direct3D interface forgets it.
    virtual void DeleteTextureData(MemoryImage& image);
    // Reads one pixel (0xAARRGGBB) of an image held as a texture; false when it cannot.
    virtual bool ReadTexturePixel(MemoryImage& /*image*/, int32_t /*x*/, int32_t /*y*/, uint32_t& /*pixel*/) {
        return false;
    }
    // Reads the whole image back from its texture into width x height words; false when it cannot.
    virtual bool ReadTextureBits(const MemoryImage& /*image*/, uint32_t* /*pixels*/) { return false; }
    // The Direct3D interface of the current display; null without one (2D, tests).
    virtual D3DInterface* GetD3DInterface() { return nullptr; }
    // Settings the Direct3D path reads: wait for the vertical blank when presenting, and draw
    // textured triangles as wire frames.
    virtual bool GetWaitForVSync() const { return GetDisplaySettings().waitForVSync; }
    virtual bool GetWireframe() const { return false; }
    // Triangles and draw calls of a frame, for the statistics overlay.
    virtual void AddFrameStatistics(int32_t /*triangles*/, int32_t /*drawCalls*/) {}
    // A string value in the application's registry key (key path with "\\" separators).
    virtual void WriteRegistryString(const std::string& /*name*/, const std::string& /*value*/) {}

    // The shared image of (path, variant), loaded when no reference holds it yet (*newlyLoaded
    // then true); empty when the file gives no image. Without a table: decodes the file into a
    // memory image that the returned reference owns.
    virtual SharedImageRef GetSharedImage(const std::string& path, const std::string& variant, bool* newlyLoaded);
    // A new image of the file that the caller owns (not shared), its path field set to the path;
    // none when no image can be made. By default the file is decoded into a memory image.
    virtual MemoryImage* ImageFromFile(const std::string& path, bool commitBits);
    // Told when a shared image's use count reaches 0, so that the table is cleaned later.
    virtual void SetSharedImagesChanged() {}
    // The application's fatal-error box for 8-bit text; without one the text is logged.
    virtual void ShowFatalErrorNarrow(const std::string& text);
    // The screen's vertical resolution in dots per inch, for system fonts.
    virtual int32_t GetLogicalDpi() { return 96; }

    // The application's sound manager and music interface; by default process-wide silent ones
    // (a sound manager without a device, a music interface that plays nothing).
    virtual SoundManager* GetSoundManager();
    virtual MusicInterface* GetMusicInterface();
    // The game's sound-effect and music volumes, 0.0 to 1.0; by default they go straight to the
    // sound manager's and the music interface's volume.
    virtual void SetSfxVolume(double volume);
    virtual void SetMusicVolume(double volume);
    // The game's logical screen size, and where its area starts inside a larger display.
    virtual int32_t GetAppWidth() const { return 640; }
    virtual int32_t GetAppHeight() const { return 480; }
    virtual void GetViewOffset(int32_t& x, int32_t& y) const { x = y = 0; }
    // The image-cursor setting and the cursor number (set below), which a tool may switch and
    // restore.
    virtual bool GetCustomCursorsEnabled() const { return false; }
    virtual int32_t GetCursorId() const { return 0; }
    // The application's widget manager; none before its window exists.
    virtual WidgetManager* GetWidgetManager() { return nullptr; }
    // Designer mode: only then are placeholder files written for missing sounds.
    virtual bool IsDesignMode() const { return false; }
    // The developers' debug drawing (debug key T): controls outline their areas. Off by default.
    virtual bool GetDebugDrawing() const { return false; }

    // Cursor numbers of SetCursorId (the others: 4 "no" sign, 5 to 9 size arrows, 10 hourglass,
    // 11 none, 12 the image cursor only).
    static constexpr int32_t kCursorArrow = 0;
    static constexpr int32_t kCursorHand = 1;
    static constexpr int32_t kCursorDragging = 2;
    static constexpr int32_t kCursorText = 3;
    // Chooses the mouse cursor by number.
    virtual void SetCursorId(int32_t /*id*/) {}
    // A cursor a hosted control chose, shown instead of the cursor number while set (none clears
    // it); ignored by default.
    virtual void SetOverrideCursor(const platform::window::Cursor* /*cursor*/) {}
    // Whether the application is the active one, which hosted players pause without; by default it is.
    virtual bool IsAppActive() const { return true; }

    // Clipboard text in windows-1251. By default the system clipboard: nothing is stored and
    // nothing read while the display is not started.
    virtual void CopyToClipboard(const std::string& text);
    virtual std::string GetClipboardText();

    // Deletes the widget once no pass walks it any more: widgets that must die during a pass
    // are removed from their parent and queued here. The default keeps them until
    // DeletePendingWidgets or the host's destruction.
    virtual void DeleteWidgetLater(Widget* widget);
    void DeletePendingWidgets();

    // The length of the current update step in seconds, which the engine's controls advance by
    // at every update; the engine's application computes it once per step.
    static constexpr float kDefaultUpdateStepSeconds = 0.01f;
    virtual float GetUpdateStepSeconds() const { return kDefaultUpdateStepSeconds; }
    // One step of the application's loop, which modal waits repeat; false once the loop is
    // over. Without a loop: false at once, so a wait ends.
    virtual bool UpdateAppStep(bool* updated) {
        if (updated) *updated = false;
        return false;
    }
    // Removes and deletes the application's dialog of that id; false when there is none.
    virtual bool KillDialog(int32_t /*id*/) { return false; }
    // What a new dialog reports its button presses and clicks to; none by default.
    virtual DialogListener* GetDialogListener() { return nullptr; }

    // The player's volumes as the options apply them, 0.0 to 1.0; by default the game volumes.
    virtual void ApplyMusicVolume(double volume) { SetMusicVolume(volume); }
    virtual void ApplySoundVolume(double volume) { SetSfxVolume(volume); }
    // The screen mode: whether the application runs in a window now, and switching between
    // window and full screen and between accelerated and plain display (force: rebuild even
    // when the windowed state stays). By default a window that never changes.
    virtual bool IsWindowed() const { return true; }
    virtual void ChangeScreenMode(bool /*windowed*/, bool /*accelerated*/, bool /*force*/) {}
    // The game's animated cursors on or off (off also drops the loaded cursors); by default
    // there are none.
    virtual void SetCustomCursorsEnabled(bool /*enabled*/) {}
    // Whether the key (a virtual-key code; 16 Shift and 17 Control for either side) is held now,
    // whatever widget heard its messages; by default the platform's key state.
    virtual bool IsKeyHeld(int32_t key) const;
    // A point of the application window's client area in desktop coordinates; by default the
    // point stays as it is.
    virtual void ClientToScreen(int32_t& /*x*/, int32_t& /*y*/) const {}

    // The crash reporter's questions, asked on the faulting thread. The notice silences the
    // application and shows the system cursor; the report information is the application's
    // section of the report ("Product: ", "Version: " ... lines); the extra fields go with an
    // uploaded report. By default there is nothing to tell.
    virtual void CrashNotice() {}
    virtual std::string GetCrashReportInfo() { return std::string(); }
    virtual std::map<std::string, std::string> GetCrashReportFields() { return {}; }
    virtual std::string GetProductName() { return std::string(); }
    virtual std::string GetProductVersion() { return std::string(); }
    // The demo file that goes with a crash report: a recording in progress is finished and
    // saved first; recording and playback stop. Empty when there is none.
    virtual std::string FinishDemoForCrashReport() { return std::string(); }

private:
    std::vector<Widget*> mWidgetsToDelete;
};

}  // namespace Brio
