// The framework's application object: window, loop, input, settings, command line, cursors and images.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/app_state.h"
#include "framework/app/demo_stream.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/shared_image_ref.h"
#include "framework/host/image_host.h"
#include "framework/services/critical_section.h"
#include "framework/widgets/button_listener.h"
#include "framework/widgets/dialog_listener.h"
#include "platform/os/thread.h"
#include "platform/window/messages.h"

namespace platform::window {
class Cursor;
class InstanceLock;
class Window;
}  // namespace platform::window

class PakInterface;

namespace Brio {

class BaseCursorDrawer;
class D3DInterface;
class DDInterface;
class Dialog;
class ImageLinkLoader;
class MemoryImage;
class MusicInterface;
class SoundManager;
class StatisticsOverlay;
class Widget;
class WidgetManager;

// Exactly one per process (it registers as the process's ImageHost). The main routine makes the
// most derived application, sets names and sizes, calls Init, then Start, then deletes it.
// Everything but Shutdown belongs to the main thread.
class BrioAppBase : public ButtonListener, public DialogListener, public ImageHost, public DemoStream {
public:
    using Window = platform::window::Window;
    using WParam = platform::window::WParam;
    using LParam = platform::window::LParam;
    using LResult = platform::window::LResult;

    enum UpdateState {
        UPDATESTATE_MESSAGES = 0,
        UPDATESTATE_PROCESS_1,
        UPDATESTATE_PROCESS_2,
        UPDATESTATE_PROCESS_DONE
    };

    // Cursor numbers of SetCursorId beyond ImageHost's four.
    static constexpr int32_t kCursorNo = 4;
    static constexpr int32_t kCursorWait = 10;
    static constexpr int32_t kCursorNone = 11;
    static constexpr int32_t kCursorCustom = 12;
    static constexpr int32_t kCursorSlots = InputState::kCursorSlots;
    static constexpr uint32_t kUpdateTimerId = 100;

    BrioAppBase();
    ~BrioAppBase() override;

    // --- start-up and the loop ---
    // One running copy: takes the lock named after the product ("<product>Mutex"), for a caller
    // that must have it before anything touches the program's files (its log, its settings) and
    // so before the application exists. When another copy holds it, that copy is asked to come to
    // the front and the answer is null: this one should end without starting.
    static std::unique_ptr<platform::window::InstanceLock> ClaimInstance(const std::string& product);
    // The lock ClaimInstance took, kept for the application's life; Init then takes none itself.
    void AdoptInstanceLock(std::unique_ptr<platform::window::InstanceLock> lock);
    virtual void Init();
    virtual void Start();
    virtual void MainLoop();
    // Runs steps until one update ran (true) or a step gave up (false). Modal loops call it.
    virtual bool UpdateApp();
    bool UpdateAppStep(bool* updated) override;
    // The fixed-step stage; false when it wanted to sleep but allowSleep was false.
    virtual bool Process(bool allowSleep);
    // One update by the elapsed time, drawn unless `draw` is false.
    virtual bool ProcessUnfixed(bool draw = true);
    // The wait between drawn unfixed frames: the display's frame while the picture changes,
    // doubled by each drawn frame in a row that showed nothing new, up to kStillDrawMs. Updates
    // come at this pace too, but at least every kIdleFrameMs (the most elapsed time an update
    // is handed).
    uint32_t UnfixedFramePeriod() const;
    static constexpr uint32_t kIdleFrameMs = 200;
    static constexpr uint32_t kStillDrawMs = 1000;
    // Gate and run one update; false when none was allowed.
    virtual bool DoUpdateFrames();
    virtual void UpdateFrames();
    virtual void UpdateFramesFraction(float fraction);
    // Draws what changed and presents it; false when nothing was drawn.
    virtual bool DrawDirtyStuff();
    virtual void Redraw(const Rect* area);
    // Begins the end of the program; from another thread only asks the main thread to do it.
    virtual void Shutdown();
    void DeleteWidgetLater(Widget* widget) override;
    void ProcessSafeDeleteList();
    void AccumulateElapsedTime();
    // Forgets the real time that passed during a stall, so that it is not caught up.
    void ResetElapsedTime();

    // --- window and screen modes ---
    virtual void CreateMainWindow();
    virtual void SwitchScreenMode(bool windowed, bool threeD, bool force);
    virtual void SetWindowedMode(bool windowed);
    virtual void RecreateWindow();
    void SwitchThreeD(bool threeD, bool restart);
    int StartDisplay();
    int32_t GetAppWidth() const override { return screen.width; }
    int32_t GetAppHeight() const override { return screen.height; }
    void GetViewOffset(int32_t& x, int32_t& y) const override {
        x = screen.viewOffset.mX;
        y = screen.viewOffset.mY;
    }
    WidgetManager* GetWidgetManager() override { return widgetManager; }
    int32_t GetViewWidth() const { return screen.viewWidthOverride > 0 ? screen.viewWidthOverride : screen.width; }
    int32_t GetViewHeight() const { return screen.viewHeightOverride > 0 ? screen.viewHeightOverride : screen.height; }
    bool IsWideScreenSize() const;
    bool IsWideDesktop() const;
    virtual void HideAppWindow();
    virtual void RestoreFromNotify(int32_t wparam, int32_t lparam);
    virtual void NotifyImagesDisplayChanged();
    virtual void NotifyImagesBeforeDisplayStart();
    virtual void NotifyImagesUnderLock();
    virtual void SetDisplayOption(bool on);
    bool IsWindowed() const override { return window.windowed; }
    // Adds the window's client origin on the desktop.
    void ClientToScreen(int32_t& x, int32_t& y) const override;
    bool Is3D() const override;
    void ChangeScreenMode(bool windowedMode, bool accelerated, bool force) override {
        SwitchScreenMode(windowedMode, accelerated, force);
    }

    // --- window procedure and input ---
    // The one procedure of both windows.
    LResult WindowProc(Window& window, uint32_t message, WParam wparam, LParam lparam);
    // Runs queued messages (all, or one with `one`); answers whether any remain.
    bool DispatchQueuedMessages(bool one);
    void UpdateActivation();
    void ClearKeyStates();
    virtual void BeforeSystemDialog();
    virtual void AfterSystemDialog();
    virtual bool KeyFilter(int32_t key, bool ctrl, bool alt);
    virtual bool SystemCharFilter(char16_t ch);
    // The developer keys (on after Ctrl+Alt+D); true when the key was used up.
    virtual bool DebugKeyDown(int32_t key);
    virtual bool CanRestore() { return !window.disabled; }
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboardText() override;

    // --- strings, dialogs, message boxes, product information ---
    std::u16string GetString(const std::string& id, const std::u16string& defaultText) const;
    void SetString(const std::string& id, const std::u16string& text);
    virtual Dialog* NewDialog(int32_t id, bool isModal, const std::u16string& header, const std::u16string& lines,
                              const std::u16string& footer, int32_t buttonMode);
    virtual Dialog* DoDialog(int32_t id, bool isModal, const std::u16string& header, const std::u16string& lines,
                             const std::u16string& footer, int32_t buttonMode);
    virtual void AddDialog(int32_t id, Dialog* dialog);
    virtual void AddDialog(Dialog* dialog);
    virtual Dialog* GetDialog(int32_t id);
    virtual bool KillDialog(int32_t id, bool removeWidget, bool deleteWidget);
    bool KillDialog(int32_t id) override { return KillDialog(id, true, true); }
    virtual bool KillDialog(Dialog* dialog);
    virtual int32_t GetDialogCount() { return int32_t(dialogs.size()); }
    DialogListener* GetDialogListener() override { return this; }
    void DialogButtonPressed(int32_t dialogId, int32_t buttonId) override;
    void DialogButtonClicked(int32_t dialogId, int32_t buttonId) override;
    virtual int MessageBoxNarrow(const std::string& text, const std::string& caption, unsigned flags);
    virtual int MessageBoxWide(const std::u16string& text, const std::u16string& caption, unsigned flags);
    void ShowFatalErrorNarrow(const std::string& text) override;
    virtual void ShowFatalErrorWide(const std::u16string& text);
    virtual void WriteScreenSaverError(const std::string& text);
    // Opens an http or https address in the browser; anything else is refused.
    virtual bool OpenUrl(const std::string& url, bool quitAfter);
    virtual void BrowserLaunchAbandoned();
    virtual void BrowserLaunchFinished();
    // The host's version without a path stays callable beside the one for a file.
    using ImageHost::GetProductVersion;
    virtual std::string GetProductVersion(const std::string& path);
    virtual std::string GetProgramInfo();

    // --- registry settings ---
    bool RegistryWrite(const std::string& path, uint32_t type, const void* data, uint32_t length);
    // `length` is the buffer size on entry and the data size on return.
    bool RegistryRead(const std::string& path, uint32_t& type, void* data, uint32_t& length);
    bool RegistryWriteString(const std::string& path, const std::string& text);
    bool RegistryWriteInteger(const std::string& path, int32_t value);
    bool RegistryWriteBoolean(const std::string& path, bool value) { return RegistryWriteInteger(path, value ? 1 : 0); }
    bool RegistryReadInteger(const std::string& path, int32_t& value);
    bool RegistryReadBoolean(const std::string& path, bool& value);
    bool RegistryReadString(const std::string& path, std::string& value);
    void WriteRegistryString(const std::string& name, const std::string& value) override {
        RegistryWriteString(name, value);
    }
    virtual void ReadFromRegistry();
    virtual void WriteToRegistry();

    // --- command line ---
    virtual void ReadCommandLine();
    virtual void ParseCommandLine(const std::string& text);
    virtual void HandleCommandLineParam(const std::string& name, const std::string& value);
    virtual void HandleSecondInstance();
    virtual bool KeepWorkingFolder(const std::string& /*path*/) { return false; }

    // --- cursors and threads ---
    void SetCursorId(int32_t id) override;
    void SetOverrideCursor(const platform::window::Cursor* cursor) override;
    bool IsAppActive() const override { return window.isActive; }
    bool GetDebugDrawing() const override { return debug.debugDrawing; }
    int32_t GetCursorId() const override { return input.cursorId; }
    void SetCustomCursorsEnabled(bool on) override;
    bool GetCustomCursorsEnabled() const override { return input.customCursorsEnabled; }
    void SetCursorImage(int32_t id, const SharedImageRef& image);
    // A software drawer for a cursor number (0 to 12, others ignored), shown like a cursor image
    // while that number is current and wins over one; null removes it.
    void SetCursorDrawer(int32_t id, std::shared_ptr<BaseCursorDrawer> drawer);
    std::shared_ptr<BaseCursorDrawer> GetCursorDrawer(int32_t id) const;
    virtual void ApplyCursor();
    void LaunchLoadingThread();
    void AwaitLoadingThread();
    virtual double GetLoadingThreadProgress();

    // --- volumes ---
    virtual MusicInterface* CreateMusicInterface(Window* window);
    virtual void PlaySample(int32_t id, int32_t pan);
    virtual void PlaySample(int32_t id);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume() { return sound.musicVolume; }
    virtual double GetSfxVolume() { return sound.sfxVolume; }
    virtual bool IsMuted() { return sound.muteCount > 0; }
    virtual void SetMasterVolume(double volume);
    void SetMusicVolume(double volume) override;
    void SetSfxVolume(double volume) override;
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    SoundManager* GetSoundManager() override;
    MusicInterface* GetMusicInterface() override;

    // --- images ---
    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    void ForgetImage(MemoryImage* image);
    void ReleaseSharedParent(Image* parent) override;
    virtual Image* GetImage(const std::string& name, bool commitBits);
    SharedImageRef GetSharedImage(const std::string& name, const std::string& variant, bool* isNew) override;
    // The display and its Direct3D path, as images and the display ask for them.
    DDInterface* GetDDInterface() const override { return display; }
    D3DInterface* GetD3DInterface() override { return d3dInterface; }
    DisplaySettings GetDisplaySettings() const override;
    bool ReadTexturePixel(MemoryImage& image, int32_t x, int32_t y, uint32_t& pixel) override;
    bool ReadTextureBits(const MemoryImage& image, uint32_t* pixels) override;
    void AddFrameStatistics(int32_t triangles, int32_t drawCalls) override;
    void SetSharedImagesChanged() override { sharedImagesChanged = true; }
    void CleanSharedImages();
    void ReleaseImageLink(Image* image);
    void ReleaseTextures();
    Image* CopyImageRect(Image* image, const Rect& rect);
    Image* CopyImage(Image* image);
    size_t GetMemoryImageCount() const;
    size_t GetSharedImageCount() const;

    // --- hooks of higher layers (empty here) ---
    virtual void PreInit() {}
    virtual void AfterInit() {}
    virtual void BeforeWindowSetup() {}
    virtual void BeforeDisplayStart() {}
    virtual void AfterDisplayStart() {}
    virtual void LoadingComplete() {}
    virtual void LoadingThreadProc() {}
    virtual void ShuttingDown() {}
    virtual void AfterLoop() {}
    virtual void CloseRequested() {}
    virtual void GotFocusHook() {}
    virtual void LostFocusHook() {}
    virtual void ModalOpened() {}
    virtual void ModalClosed() {}
    virtual std::string GetExtraReportText() { return {}; }
    virtual bool IsExternalDraw() { return false; }
    // Reads the demo file for playback; the answer is the error text, empty on success.
    virtual std::string ReadDemoFile();
    // Writes the recorded demo file at the end of a recording run (and for error reports).
    virtual void WriteDemoFile();

    // --- demo recording and playback ---
    // Whether events are recorded or played now: from the start of the demo in Init on.
    bool DemoRecording() const { return recordingDemo && demoStarted; }
    bool DemoPlaying() const { return playingDemo && demoStarted; }
    // Starts the chosen demo: playback loads the file and seeds from it, recording seeds from the
    // clock. The answer is the error text, empty on success.
    std::string StartDemo();
    bool LoadDemoFile(std::string& errorText);
    void WriteEventHeader() { DemoStream::WriteEventHeader(timing.updateCount); }
    bool ReadEventHeader(bool force) { return DemoStream::ReadEventHeader(timing.updateCount, force); }
    // Applies every event that is due before the next update.
    void PlayBackDemoEvents();
    // Clipboard text and other opaque data: recorded, or replaced by the recorded bytes.
    void DemoData(Buffer& buffer);
    // A whole file into `buffer` (archive first, then disk), recorded and replayed unless bypassed.
    bool ReadFileToBuffer(const std::string& path, Buffer& buffer, bool bypassDemo);
    void RecordScreenMode();
    // Hands the played mouse position to the cursor thread.
    void PublishDemoCursor();
    // Records a queued message as the dispatcher takes it.
    void RecordDemoMessage(const platform::window::Message& message);
    // A character typed during playback: the playback controls.
    void DemoControlKey(char16_t key);
    void ToggleDemoMute();
    // Time left in the demo at `update`, as "hh:mm:ss".
    std::string DemoTimeLeft(int32_t update) const;
    // The "Jump To Time" answer: "h:m:s" counted back from the end; false for text without a number.
    bool DemoJumpToTime(const std::string& text);
    // The "Marker List" entries: markers still ahead, with their time left.
    std::vector<std::pair<std::string, int32_t>> DemoMarkerList() const;
    std::string FinishDemoForCrashReport() override;
    // Runs the fast-forward while a jump target lies ahead or fast-forward is on; false when it has nothing to do.
    bool DemoFastForwardStep();

    // --- developer aids: the statistics overlay, screenshots and the image dump ---
    // Render into the overlay's images; DrawDirtyStuff calls them and copies the images out.
    virtual void DrawStatisticsPanel();
    virtual void DrawMousePanel(int32_t x, int32_t y);
    virtual void DrawDemoTimePanel();
    // Milliseconds of the played demo still to come, for the demo-time panel.
    virtual int32_t GetDemoTimeLeft();
    // Writes "_screenshots/imageN.png" in the data folder, N one above the highest there.
    virtual void TakeScreenshot();
    // Writes every memory image and "imagelist.html" about them into "_dump" in the data folder.
    virtual void DumpImagesToHtml();
    virtual void ShowVideoStatistics();

    // Current time of the loop's millisecond clock (the window layer's, which tests replace).
    static uint32_t Now();

    // --- what the application holds (names as the framework's users know them) ---
    // Identity: names, registry key, version, working folder and the random seed.
    uint32_t randomSeed = 0;
    std::string captionPrefix;
    std::string companyName;
    std::string productName = "Product";
    std::string registryKey;
    std::string changeDir;
    std::string productVersion;

    // The records of its parts' state.
    WindowState window;
    ScreenState screen;
    TimingState timing;
    InputState input;
    SoundState sound;
    DebugState debug;

    // What it owns: the widget manager with the dialogs and strings, the display objects, the
    // sound manager and music interface, and the widgets waiting to be deleted.
    WidgetManager* widgetManager = nullptr;
    std::map<int32_t, Dialog*> dialogs;
    std::list<Dialog*> dialogList;
    std::map<std::string, std::u16string> strings;
    DDInterface* display = nullptr;
    D3DInterface* d3dInterface = nullptr;
    MusicInterface* musicInterface = nullptr;
    SoundManager* soundManager = nullptr;
    std::list<std::pair<int32_t, Widget*>> safeDeleteList;
    std::recursive_mutex updateLock;
    uint8_t saturationTable[512] = {};

    // Start-up, the run and its end.
    bool commandLineRead = false;
    bool registryRead = false;
    bool screenSaverMode = false;
    bool notifyOtherInstance = true;
    uint32_t notifyMessage = 0;
    bool initialised = false;
    uint32_t startTick = 0;
    std::atomic<uint32_t> mainThreadId{0};
    uint32_t constructionThreadId = 0;
    std::atomic<bool> loopRunning{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> updateAppInterrupted{false};
    std::atomic<bool> shutdownRequested{false};
    bool closeRequested = false;
    bool lastRunEndedCleanly = true;

    // The loading thread and the cursor thread.
    bool loadOnStart = true;
    std::atomic<bool> loadingThreadStarted{false};
    std::atomic<bool> loadingThreadDone{false};
    bool loadingComplete = false;
    bool yieldToLoader = false;
    std::atomic<int32_t> loadingTotal{0};
    std::atomic<int32_t> loadingDone{0};
    std::atomic<bool> cursorThreadRunning{false};

    // The browser launch a web address waits for.
    bool browserLaunchPending = false;
    bool quitAfterBrowserLaunch = false;
    std::string browserUrl;
    uint32_t browserLaunchTime = 0;

    // Demo recording and playback (the stream itself is the DemoStream base).
    bool recordingDemo = false;
    bool playingDemo = false;
    bool demoStarted = false;
    std::string demoFilePrefix = "brioapp";
    std::string demoFileName = "brioapp.dmo";
    int32_t demoJumpTarget = 0;
    bool demoFastForward = false;
    bool demoSingleStep = false;
    // The played mouse position for the cursor thread: x in the low 16 bits, y above; -1 while
    // no demo plays.
    std::atomic<int64_t> demoCursorPosition{-1};
    uint32_t demoLastForcedDraw = 0;

    // Memory images and the shared-image table, under imageLock (the display's lock once a
    // display runs).
    std::set<MemoryImage*> memoryImages;
    std::map<std::pair<std::string, std::string>, SharedImage> sharedImages;
    bool sharedImagesChanged = false;
    bool autoPurgeImages = true;
    std::unique_ptr<ImageLinkLoader> imageLinks;

protected:
    // Ends the process with the exit code; tests replace it. Never returns normally.
    virtual void EndProgram(int exitCode);
    // Gives up the processor; tests replace it with a step of their own clock.
    virtual void SleepMs(uint32_t milliseconds);
    // Gives up the processor until input or a window message arrives (true), or the time is up.
    virtual bool WaitForMessagesMs(uint32_t milliseconds);
    // How many presents so far showed a picture different from the one before (the window counts).
    virtual uint64_t PictureChanges() const;
    // The desktop's work area (panels and docks left out).
    virtual Rect GetWorkArea();
    // Whether the display has a full-screen mode of exactly this size (the wide-desktop fallback).
    virtual bool HasFullScreenMode(int32_t modeWidth, int32_t modeHeight);
    // The lock of memoryImages and sharedImages: the display's once it exists (it is made before
    // any second thread runs and outlives them all).
    CriticalSection& ImageLock();
    // Tells the widget manager which image it draws to (none without a display).
    void GiveScreenImageToWidgets();
    void ShowWindowAfterSwitch();
    // The fatal display message of a start-up result, then the end of the program.
    void FailDisplay(int result);

    // The display interface, seen from the application: made with the first window, started over
    // the main window (answers its result code, the picture's size and where it lies in the
    // window), presenting, its 3D flag, its texts and its screen image.
    void EnsureDisplay();
    virtual int StartDisplayInterface(int32_t& displayWidth, int32_t& displayHeight, Rect& presentRect);
    bool PresentDisplay(const Rect* area);
    void SetDisplay3D(bool threeD);
    std::string DisplayResultText(int result);
    std::string DisplayErrorText();
    // Hands the image to the display as its software cursor (none removes it); true when that
    // changed what the display draws.
    bool SetDisplayCursorImage(Image* image);
    // A new, empty image of the kind the display draws fastest.
    MemoryImage* NewDisplayImage();
    // The overlay in DrawDirtyStuff: its panels rendered, then copied onto the screen image.
    void RenderStatisticsOverlay();
    void CopyStatisticsOverlay();

private:
    static LResult StaticWindowProc(Window& window, uint32_t message, WParam wparam, LParam lparam);
    LResult ScreenSaverFilter(Window& window, uint32_t message, WParam wparam, LParam lparam, bool& handled);
    void DispatchMessage(const platform::window::Message& message);
    void DispatchMouse(const platform::window::Message& message);
    void CheckBrowserLaunch(uint32_t now);
    void MakeBuiltInCursors();
    void CursorThreadProc();
    int32_t HighestDemoNumber(std::string* lowestName, int32_t* count);
    void ApplyVolumes();
    void RunLoadingThread();

    CriticalSection mImageLock;
    std::unique_ptr<platform::window::InstanceLock> mInstanceLock;
    std::unique_ptr<platform::window::Cursor> mHandCursor;
    std::unique_ptr<platform::window::Cursor> mDragCursor;
    std::unique_ptr<platform::window::Cursor> mSystemCursors[11];
    platform::os::Thread mCursorThread;
    platform::os::Thread mLoadingThread;
    ::PakInterface* mOwnedPak = nullptr;
    bool mVideoStarted = false;
    bool mScreenSaverEnded = false;
    int32_t mScreenSaverMoves = 0;
    int32_t mScreenSaverLastX = -1, mScreenSaverLastY = -1;
    uint32_t mMonitorPowerTick = 0;
    bool mScreenSaverErrorWritten = false;
    uint32_t mLoopStartTick = 0;
};

}  // namespace Brio
