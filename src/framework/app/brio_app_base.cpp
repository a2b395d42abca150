// The application object's construction, initialisation, teardown, second instance and text services.
#include "framework/app/brio_app_base.h"

#include <cstdlib>
#include <ctime>

#include "framework/app/product_version.h"
#include "framework/app/statistics_overlay.h"
#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/image_link.h"
#include "framework/graphics/memory_image.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/services/text_utils.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/widget_manager.h"
#include "platform/audio/output.h"
#include "platform/os/clock.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/process.h"
#include "platform/os/special_folders.h"
#include "platform/random.h"
#include "platform/window/cursor.h"
#include "platform/window/desktop.h"
#include "platform/window/instance_lock.h"
#include "platform/window/main_window.h"
#include "platform/window/message_box.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

using platform::window::box_style::IconError;
using platform::window::box_style::Ok;

}  // namespace

uint32_t BrioAppBase::Now() { return platform::window::tick_count(); }

// Sets up only what needs no window; Init does the rest. Virtual calls made from here reach this
// class's versions, because the derived part does not exist yet.
BrioAppBase::BrioAppBase() {
    // Indexes 0 to 255 map to themselves and 256 to 511 to 255, so a sum such as 200 + 100 = 300
    // reads 255 without a comparison.
    for (int i = 0; i < 512; ++i) saturationTable[i] = uint8_t(i < 256 ? i : 255);
    SetProcessHost(this);

    constructionThreadId = platform::os::current_thread_id();
    productVersion = GetProductVersion(platform::os::program_path());
    changeDir = RemoveTrailingSeparator(platform::os::program_folder());

    startTick = Now();
    timing.lastDrawTime = startTick;
    timing.nextDrawTime = startTick;
    // The desktop as the system reports it; without a started video layer its size is unknown.
    platform::window::Size desktop = platform::window::desktop_size();
    // These may still be zero here; Init fills in a missing size once the video layer runs.
    screen.desktopWidth = desktop.width;
    screen.desktopHeight = desktop.height;

    // Default texts. SetString overwrites by id, so a later call with the same id replaces one of
    // these.
    SetString("DIALOG_BUTTON_OK", u"OK");
    SetString("DIALOG_BUTTON_CANCEL", u"CANCEL");
    SetString("UPDATE_CHECK_TITLE", u"Update Check");
    SetString("UPDATE_CHECK_BODY", u"Checking if there are any updates available for this product ...");
    SetString("UP_TO_DATE_TITLE", u"Up to Date");
    SetString("UP_TO_DATE_BODY", u"There are no updates available for this product at this time.");
    SetString("NEW_VERSION_TITLE", u"New Version");
    SetString("NEW_VERSION_BODY",
              u"There is an update available for this product.  Would you like to visit the web site to download it?");

    widgetManager = new WidgetManager(this);
    d3dInterface = new D3DInterface(this);
    imageLinks = std::make_unique<ImageLinkLoader>(this);
}

// The derived part is already gone, so virtual calls from here run this class's versions. The
// order matters: widgets and images go while the display exists, the display goes before its
// window, and the video layer stops last.
BrioAppBase::~BrioAppBase() {
    // The shared-image table deletes its images further down, so references into it must be given
    // up first.
    for (SharedImageRef& ref : input.cursorImages) ref.Release();
    // A drawer may hold the last reference to its image, whose destructor reports to this
    // application's image lists: those must still be there.
    for (auto& drawer : input.cursorDrawers) drawer.reset();

    Shutdown();

    // Saved only when the choice was changed in this run, and read while the display objects still
    // exist.
    if (screen.threeDChanged) RegistryWriteBoolean("Is3D", Is3D());

    // Dialogs closed through KillDialog have already left this list, so none is deleted twice. The
    // containers are cleared after the loop because removing entries inside it would upset the
    // iteration.
    for (Dialog* dialog : dialogList) {
        widgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    dialogs.clear();
    dialogList.clear();
    // KillDialog defers its deletions; what still waits goes here, while the widget manager is
    // alive.
    ProcessSafeDeleteList();
    DeletePendingWidgets();

    if (window.invisibleWindow) {
        // The user data is the pointer to this object that Init stored; it is cleared first so
        // that the window does not carry it through its own destruction.
        window.invisibleWindow->set_user_data(nullptr);
        window.invisibleWindow.reset();
    }
    delete widgetManager;
    widgetManager = nullptr;
    // Its images belong to the display, which goes below.
    debug.statisticsOverlay.reset();
    {
        // Once a display exists this is the display's own lock, so the table must be emptied
        // before the display is deleted.
        ScopedCriticalSection lock(ImageLock());
        for (auto& entry : sharedImages) {
            delete entry.second.mImage;
            entry.second.mImage = nullptr;
        }
        sharedImages.clear();
    }
    imageLinks.reset();
    // The reverse of the order in Init, where the sound manager is made before the music
    // interface.
    delete musicInterface;
    musicInterface = nullptr;
    delete soundManager;
    soundManager = nullptr;
    // Only the link to this object is cut here; the window itself has to outlive the display that
    // draws to it.
    if (window.mainWindow) window.mainWindow->set_user_data(nullptr);

    // The loading thread may still be using the images and the application.
    AwaitLoadingThread();
    mLoadingThread.join();

    // The display lets go of its window and textures before they go; images that outlive it
    // keep their pixels.
    DDInterface* oldDisplay = display;
    // Cleared before the delete, so that anything asking GetDDInterface() meanwhile gets null and
    // not a half-destroyed display.
    display = nullptr;
    delete oldDisplay;
    delete d3dInterface;
    d3dInterface = nullptr;
    // The window layer keeps its own pointer to the main window, which would dangle after the
    // reset below.
    if (platform::window::main_window() == window.mainWindow.get()) platform::window::set_main_window(nullptr);
    window.mainWindow.reset();

    mHandCursor.reset();
    mDragCursor.reset();
    for (auto& cursor : mSystemCursors) cursor.reset();
    // Another host may have registered since; only this object's own registration is withdrawn.
    if (GetProcessHost() == this) SetProcessHost(nullptr);
    if (recordingDemo) WriteDemoFile();

    mInstanceLock.reset();
    delete mOwnedPak;
    mOwnedPak = nullptr;
    // Matches the init_video in Init, and comes after the windows and cursors are gone.
    if (mVideoStarted) platform::window::quit_video();
}

// std::exit does not unwind the stack, so local objects are not destroyed. Init still returns
// after calling this, since an override may come back.
void BrioAppBase::EndProgram(int exitCode) {
    platform::os::debug_output(FormatString("Program ends with exit code %d\r\n", exitCode));
    std::exit(exitCode);
}

void BrioAppBase::SleepMs(uint32_t milliseconds) { platform::os::sleep_ms(milliseconds); }

bool BrioAppBase::WaitForMessagesMs(uint32_t milliseconds) {
    // Without a window no message can come.
    // Only input ends the wait: the window's timer ticks every update interval, and its tick
    // comes with the messages read after the wait.
    if (window.mainWindow && platform::window::video_ready()) return platform::window::wait_input(milliseconds);
    // Sleeping for the full time keeps a caller that loops on this from spinning when there is no
    // window.
    SleepMs(milliseconds);
    return false;
}

Rect BrioAppBase::GetWorkArea() {
    platform::window::Rect area = platform::window::work_area();
    if (area.width <= 0 || area.height <= 0) return Rect(0, 0, screen.desktopWidth, screen.desktopHeight);
    return Rect(area.x, area.y, area.width, area.height);
}

// The names must match those Init builds: "Product" gives the lock "ProductMutex" and the message
// "NotifyProduct". A lock that already existed is dropped on return, and null tells the caller to
// end.
std::unique_ptr<platform::window::InstanceLock> BrioAppBase::ClaimInstance(const std::string& product) {
    auto lock = std::make_unique<platform::window::InstanceLock>(product + "Mutex");
    if (!lock->already_existed()) return lock;
    // The video layer carries the request to the running copy.
    const bool videoStarted = platform::window::init_video();
    // No application object exists yet to stop the video layer later, so it is started and stopped
    // here. If it cannot start, the running copy gets no request, but the answer is still null.
    if (videoStarted) {
        platform::window::broadcast_message(platform::window::register_window_message("Notify" + product), 0, 0);
        platform::window::quit_video();
    }
    return nullptr;
}

// Must come before Init, which takes its own lock when none is held. ClaimInstance hands out only
// locks that did not exist before, so Init then skips the second-instance path.
void BrioAppBase::AdoptInstanceLock(std::unique_ptr<platform::window::InstanceLock> lock) {
    mInstanceLock = std::move(lock);
}

// Every early return leaves `initialised` false. Names come first, then settings, folders, archive
// and lock, and only then windows and sound, each step relying on those before it.
void BrioAppBase::Init() {
    mainThreadId = platform::os::current_thread_id();
    if (closing) return;

    if (!mVideoStarted) {
        mVideoStarted = platform::window::init_video();
        if (!mVideoStarted) {
            // Without a video layer there is no window to run in.
            ShowFatalErrorNarrow("The display could not be started: " + platform::window::video_error());
            EndProgram(1);
            return;
        }
        platform::window::Size desktop = platform::window::desktop_size();
        if (screen.desktopWidth <= 0) screen.desktopWidth = desktop.width;
        if (screen.desktopHeight <= 0) screen.desktopHeight = desktop.height;
    }

    // The hook runs before the names are used, so a company or product name set in it still counts
    // for the data folder and the lock.
    PreInit();
    ReadFromRegistry();

    // The framework's data folder: company and product below the common application data.
    std::string common = platform::os::special_folder(platform::os::SpecialFolder::common_app_data);
    if (!common.empty()) {
        std::string folder = common + "/";
        // With common folder "/c", company "A" and product "Product" this gives "/c/A/Product/";
        // an empty company gives "/c/Product/".
        if (!companyName.empty()) folder += companyName + "/";
        folder += productName + "/";
        SetAppDataFolder(folder);
        // A relative name moves into the data folder, so "brioapp.dmo" becomes
        // "/c/Product/brioapp.dmo". A leading slash or a colon in second place, as in "d:x.dmo",
        // leaves it alone.
        if (!demoFileName.empty() && demoFileName[0] != '/' && demoFileName[0] != '\\' &&
            !(demoFileName.size() > 1 && demoFileName[1] == ':'))
            demoFileName = folder + demoFileName;
    }

    if (!commandLineRead) ReadCommandLine();
    if (closing) return;
    // With this off, HandleSecondInstance returns at once, so a screen saver starts even while
    // another copy runs.
    if (screenSaverMode) notifyOtherInstance = false;

    // Must precede the archive check, since "main.pak" is looked up relative to the working
    // folder. An override of KeepWorkingFolder that answers true leaves the folder as it is.
    if (!KeepWorkingFolder(changeDir) && !changeDir.empty()) {
        if (!platform::os::set_current_folder(changeDir))
            quill::log_warning().open() << "The working folder '" << changeDir << "' could not be entered\n";
    }

    PakInterface* pak = GetPakInterface();
    // An interface the process already has is used but not owned; only one made here is remembered
    // for the destructor to delete.
    if (!pak) pak = mOwnedPak = new PakInterface();
    if (platform::os::file_exists("main.pak")) {
        if (!pak->AddArchive("main.pak"))
            quill::log_error().open() << "main.pak: " << pak->ErrorText() << "; the loose files serve\n";
    } else {
        quill::log_info().open() << "No main.pak: the loose files serve\n";
    }

    notifyMessage = platform::window::register_window_message("Notify" + productName);
    if (!mInstanceLock) mInstanceLock = std::make_unique<platform::window::InstanceLock>(productName + "Mutex");
    // HandleSecondInstance can come back, when notifying is off or an override returns; start-up
    // then goes on unless `closing` was set.
    if (mInstanceLock->already_existed()) {
        HandleSecondInstance();
        if (closing) return;
    }

    const std::string demoError = StartDemo();
    if (!demoError.empty()) {
        // Cleared first, so that DemoPlaying() is false while the error box is up.
        playingDemo = false;
        ShowFatalErrorNarrow(demoError);
        EndProgram(0);
        return;
    }

    window.wideWindows = true;
    platform::window::WindowOptions invisible;
    invisible.title = WideToNarrow(window.title);
    invisible.message_only = true;
    invisible.wide_chars = true;
    window.invisibleWindow = Window::create(invisible);
    // Failure to create this window is tolerated; the music interface then receives null. The user
    // data is set before the procedure, so the pointer is in place when the first message arrives.
    if (window.invisibleWindow) {
        window.invisibleWindow->set_user_data(this);
        window.invisibleWindow->set_procedure(&BrioAppBase::StaticWindowProc);
    }

    MakeBuiltInCursors();

    BeforeWindowSetup();
    // Read after the hook, so a screen size changed there counts. Equal rectangles map the mouse
    // one to one.
    widgetManager->SetMouseMapping(Rect(0, 0, screen.width, screen.height), Rect(0, 0, screen.width, screen.height));

    CreateMainWindow();
    if (closing) return;
    // A played demo starts in the screen mode it was recorded in.
    if (DemoPlaying() && TakeCommand(timing.updateCount, kDemoScreenMode)) {
        uint8_t mode = 0, rate = 0;
        // Neither value is applied unless both bytes can be read. A first byte of 0 means full
        // screen, and any other means windowed.
        if (GetByte(mode) && GetByte(rate)) {
            window.windowedPreferred = mode != 0;
            screen.refreshRate = rate;
        }
    }

    // A manager set earlier, by a derived class for instance, is kept, and the destructor deletes
    // it all the same. A new one needs the main window, so this follows CreateMainWindow.
    if (!soundManager)
        soundManager = new DSoundManager(sound.noSoundDevice ? nullptr : window.mainWindow.get(), sound.useFmod);
    SetSfxVolume(sound.sfxVolume);
    musicInterface = CreateMusicInterface(window.invisibleWindow.get());
    SetMusicVolume(sound.musicVolume);
    if (platform::audio::output_is_silent())
        quill::log_info().open() << "No sound device could be opened: sound is off\n";

    if (screenSaverMode) SetCursorId(kCursorNone);

    // The hook still sees `initialised` as false.
    AfterInit();
    initialised = true;
}

void BrioAppBase::HandleSecondInstance() {
    if (!notifyOtherInstance) return;
    platform::window::broadcast_message(notifyMessage, 0, 0);
    EndProgram(0);
}

// --- strings ---

std::u16string BrioAppBase::GetString(const std::string& id, const std::u16string& defaultText) const {
    // A lookup with find adds no entry. An id stored with an empty text returns that empty text,
    // not the default.
    auto found = strings.find(id);
    return found == strings.end() ? defaultText : found->second;
}

void BrioAppBase::SetString(const std::string& id, const std::u16string& text) { strings[id] = text; }

// --- dialogs ---

Dialog* BrioAppBase::NewDialog(int32_t id, bool isModal, const std::u16string& header, const std::u16string& lines,
                               const std::u16string& footer, int32_t buttonMode) {
    // The caller owns the dialog until AddDialog registers it.
    auto* dialog = new Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
    dialog->dialogListener = this;
    return dialog;
}

Dialog* BrioAppBase::DoDialog(int32_t id, bool isModal, const std::u16string& header, const std::u16string& lines,
                              const std::u16string& footer, int32_t buttonMode) {
    // Any dialog with this id is closed before the new one is constructed, so the two never share
    // the id.
    KillDialog(id);
    Dialog* dialog = NewDialog(id, isModal, header, lines, footer, buttonMode);
    AddDialog(id, dialog);
    return dialog;
}

// Takes ownership and replaces a registered dialog of the same id. The `id` given here is the
// lookup key, while KillDialog(Dialog*) searches by dialog->id, so the two should agree.
void BrioAppBase::AddDialog(int32_t id, Dialog* dialog) {
    KillDialog(id);
    // Width 0 marks a dialog nobody has sized. On a 640 by 480 screen it becomes 320 wide at x
    // 160, y 96, with the height it prefers for that width.
    if (dialog->width == 0) {
        int32_t dialogWidth = screen.width / 2;
        dialog->Resize((screen.width - dialogWidth) / 2, screen.height / 5, dialogWidth,
                       dialog->GetPreferredHeight(dialogWidth));
    }
    dialogs[id] = dialog;
    dialogList.push_back(dialog);
    widgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        widgetManager->AddBaseModal(dialog);
        ModalOpened();
    }
}

void BrioAppBase::AddDialog(Dialog* dialog) { AddDialog(dialog->id, dialog); }

Dialog* BrioAppBase::GetDialog(int32_t id) {
    auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : found->second;
}

bool BrioAppBase::KillDialog(int32_t id, bool removeWidget, bool deleteWidget) {
    auto found = dialogs.find(id);
    if (found == dialogs.end()) return false;
    Dialog* dialog = found->second;
    // A result of -1 means no answer was given; 0 replaces it, so a loop waiting for the result
    // can end.
    if (dialog->result == -1) dialog->result = 0;
    // Unregistered before the hooks run, so ModalClosed no longer finds the dialog by its id and
    // may open another under it.
    dialogList.remove(dialog);
    dialogs.erase(found);
    if (removeWidget || deleteWidget) widgetManager->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalClosed();
        widgetManager->RemoveBaseModal(dialog);
    }
    // Deferred, because the call may come from the dialog's own button handling. Without
    // `deleteWidget` the caller owns the dialog from here on, as the destructor no longer finds it
    // in the list.
    if (deleteWidget) DeleteWidgetLater(dialog);
    return true;
}

bool BrioAppBase::KillDialog(Dialog* dialog) { return dialog && KillDialog(dialog->id); }

// Folds dialog and button into one button id: dialog 5 gives 2005 for button 1000 and 3005 for
// button 1001. Other buttons are ignored.
void BrioAppBase::DialogButtonPressed(int32_t dialogId, int32_t buttonId) {
    if (buttonId == 1000) ButtonPressed(dialogId + 2000);
    else if (buttonId == 1001) ButtonPressed(dialogId + 3000);
}

void BrioAppBase::DialogButtonClicked(int32_t dialogId, int32_t buttonId) {
    if (buttonId == 1000) ButtonClicked(dialogId + 2000);
    else if (buttonId == 1001) ButtonClicked(dialogId + 3000);
}

// --- message boxes ---

int BrioAppBase::MessageBoxNarrow(const std::string& text, const std::string& caption, unsigned flags) {
    // A screen saver shows no box: the text goes to the error file, and the caller gets Ok
    // whatever buttons `flags` asked for.
    if (screenSaverMode) {
        WriteScreenSaverError(text);
        return platform::window::box_answer::Ok;
    }
    BeforeSystemDialog();
    int answer = platform::window::message_box(window.mainWindow.get(), text, caption, flags);
    AfterSystemDialog();
    return answer;
}

int BrioAppBase::MessageBoxWide(const std::u16string& text, const std::u16string& caption, unsigned flags) {
    return MessageBoxNarrow(WideToNarrow(text), WideToNarrow(caption), flags);
}

void BrioAppBase::ShowFatalErrorNarrow(const std::string& text) {
    // Logged first, so the text is kept even when no box appears.
    quill::log_error().open() << text << '\n';
    if (screenSaverMode) {
        WriteScreenSaverError(text);
        return;
    }
    BeforeSystemDialog();
    if (!closing)
        platform::window::message_box(window.mainWindow.get(), text,
                                      WideToNarrow(GetString("FATAL_ERROR", u"FATAL ERROR")), Ok | IconError);
    AfterSystemDialog();
}

void BrioAppBase::ShowFatalErrorWide(const std::u16string& text) { ShowFatalErrorNarrow(WideToNarrow(text)); }

void BrioAppBase::WriteScreenSaverError(const std::string& text) {
    // The first message of a run starts the file afresh.
    const platform::os::FileCreation creation = mScreenSaverErrorWritten ? platform::os::FileCreation::open_or_create
                                                                         : platform::os::FileCreation::create_always;
    mScreenSaverErrorWritten = true;
    const std::string path = platform::os::program_file_in(platform::os::SpecialFolder::state, "ScrError.txt");
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::write, creation)) return;
    // Later messages of a run reopen the same file; without the seek they would overwrite its
    // beginning.
    if (file.seek(0, platform::os::SeekFrom::end) < 0) return;
    std::time_t now = std::time(nullptr);
    char clock[16] = {};
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
    const std::string line = text + " " + clock + " " + std::to_string(Now()) + "\n";
    file.write(line.data(), line.size());
}

// --- browser ---

bool BrioAppBase::OpenUrl(const std::string& url, bool quitAfter) {
    // Asking again for the address already being launched succeeds without starting a second
    // launch.
    if (browserLaunchPending && browserUrl == url) return true;
    // Only web addresses go to the desktop's handler: a path or another scheme could start
    // programs or open local files.
    std::string lower = ToLower(url);
    bool web = lower.compare(0, 7, "http://") == 0 || lower.compare(0, 8, "https://") == 0;
    if (!web || url.find_first_of(" \t\r\n") != std::string::npos) {
        quill::log_warning().open() << "Refused to open '" << url << "': only http and https addresses open\n";
        return false;
    }
    quitAfterBrowserLaunch = quitAfter;
    // The pending state is set before the launch, and BrowserLaunchAbandoned takes it back when
    // the launch fails.
    browserLaunchPending = true;
    browserUrl = url;
    browserLaunchTime = Now();
    if (platform::os::shell_open(url)) return true;
    BrowserLaunchAbandoned();
    return false;
}

void BrioAppBase::BrowserLaunchAbandoned() { browserLaunchPending = false; }

void BrioAppBase::BrowserLaunchFinished() {
    browserLaunchPending = false;
    if (quitAfterBrowserLaunch) Shutdown();
}

void BrioAppBase::CheckBrowserLaunch(uint32_t now) {
    if (!browserLaunchPending) return;
    // Unsigned subtraction stays right when the clock wraps: a launch at 0xFFFFFF00 seen at 0x100
    // is 512 ms old.
    uint32_t age = now - browserLaunchTime;
    bool active = window.isActive && !window.minimized;
    // An inactive or minimized window after 8 seconds is taken as the browser having come up. At
    // 9000 ms an inactive window finishes the launch, while an active one waits on and gives up
    // only past 12000 ms.
    if (!active && age > 8000) BrowserLaunchFinished();
    else if (active && age > 12000) BrowserLaunchAbandoned();
}

// --- product information ---

std::string BrioAppBase::GetProductVersion(const std::string& /*path*/) { return kProductVersion; }

std::string BrioAppBase::GetProgramInfo() {
    // The time since construction, not a time of day: 3725 seconds prints as 01:02:05. The 32-bit
    // millisecond difference starts again from zero after about 49.7 days.
    uint32_t seconds = (Now() - startTick) / 1000;
    std::string info = "Product: " + productName + "\r\n";
    info += "Version: " + productVersion + "\r\n";
    info += FormatString("Time Loaded: %02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    info += std::string("\r\nFullscreen: ") + (window.windowedPreferred ? "No" : "Yes");
    info += FormatString("\r\nPrimary ThreadId: %X\r\n", unsigned(mainThreadId.load()));
    return info;
}

}  // namespace Brio
