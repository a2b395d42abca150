// The application over its real display: frames drawn and read back, 3D switched, cursors, images.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app_fixtures.h"
#include "framework/d3d/d3d_interface.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/cursor_drawer.h"
#include "framework/graphics/graphics.h"
#include "framework/widgets/widget_manager.h"
#include "platform/d3d9/device.h"
#include "platform/ddraw/display_environment.h"
#include "platform/ddraw/surface.h"
#include "platform/os/file_system.h"
#include "platform/window/cursor.h"
#include "platform/window/message_pump.h"
#include "platform/window/messages.h"
#include "support/child_test_process.h"

namespace {

namespace pw = platform::window;
using sunvale_test::TestApp;

// Fills its whole area with one colour whenever it is drawn.
class SolidWidget : public Brio::Widget {
public:
    explicit SolidWidget(Brio::Color color) : color_(color) {}
    // Coordinates are the widget's own: after Resize(10, 20, 40, 30) the fill from (0, 0) lands on
    // screen pixels 10 to 49 across and 20 to 49 down, because the graphics arrives already moved
    // to the widget's corner.
    void Draw(Brio::Graphics* g) override {
        g->SetColor(color_);
        g->FillRect(0, 0, width, height);
        ++draws;
    }
    // A new colour shows only once the widget is drawn again, hence MarkDirty beside the
    // assignment.
    void set_colour(Brio::Color color) {
        color_ = color;
        MarkDirty();
    }
    int draws = 0;

private:
    Brio::Color color_;
};

// Reaches the lock the images are kept under.
class LockProbeApp : public TestApp {
public:
    Brio::CriticalSection* images_lock() { return &ImageLock(); }
    using BrioAppBase::NewDisplayImage;
    void ShowFatalErrorNarrow(const std::string& text) override { last_fatal = text; }
    // Static because the text must outlive its app: when Init fails, the exception thrown by
    // EndProgram unwinds app_on_display and destroys the app before the test can look.
    static inline std::string last_fatal;
};

// Builds and initializes an app with a 320 by 240 screen. `prepare` runs after the environment
// reset and the defaults, so it can override both, and before Init, which acts on them. It is a
// plain function pointer, so a lambda passed here cannot capture. Destroy an earlier app before
// calling again: ~TestApp clears the process-wide tick source and would take the new app's clock
// away.
std::unique_ptr<LockProbeApp> app_on_display(const std::string& product, void (*prepare)(LockProbeApp&) = nullptr) {
    sunvale_test::private_instance_folder();
    // The display environment is shared by the whole process; without the reset, one test's
    // refresh rate or colour depths would carry over into the next.
    platform::ddraw::reset_display_environment();
    auto app = std::make_unique<LockProbeApp>();
    app->productName = product;
    app->sound.noSoundDevice = true;
    app->commandLineRead = true;
    app->screen.desktopWidth = 1600;
    app->screen.desktopHeight = 1030;
    app->screen.width = 320;
    app->screen.height = 240;
    if (prepare) prepare(*app);
    app->Init();
    // The constructor has already installed the clock; installing it again makes the test's clock
    // the tick source whatever Init left there.
    app->UseClock();
    return app;
}

// The pixel (0x00RRGGBB) the frame holds at (x, y): the draw surface in 2D, the back buffer in 3D.
uint32_t frame_pixel(Brio::BrioAppBase& app, int32_t x, int32_t y) {
    if (app.Is3D()) {
        std::shared_ptr<platform::d3d9::Surface> back;
        app.d3dInterface->GetDevice()->get_back_buffer(back);
        // Pixels lie row by row: with a back buffer 320 wide, (15, 25) is element 25 * 320 + 15 =
        // 8015. The mask drops the top byte, so 2D and 3D results compare alike.
        return back->argb()[size_t(y) * size_t(back->width()) + size_t(x)] & 0xFFFFFF;
    }
    return app.display->mDrawSurface->pixel(x, y) & 0xFFFFFF;
}

// Software fills on the surface may round a channel down by one.
bool near_colour(uint32_t got, uint32_t want) {
    // Compares blue, green and red in turn, at shifts 0, 8 and 16. Against 0x2080E0, 0x1F7FDF
    // passes since each channel is one off, while 0x1E80E0 fails because red differs by two. The
    // channels are signed ints so that a - b can go negative instead of wrapping to a huge number.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int(got >> shift & 0xFF), b = int(want >> shift & 0xFF);
        if (a - b > 1 || b - a > 1) return false;
    }
    return true;
}

// One app goes from 2D to 3D and back, with a pixel read after each change, then a second app
// under the same registry key checks what was stored.
TEST(BrioAppDisplay, RunsFramesThatDrawAndSwitches3DOnAndOff) {
    auto app = app_on_display("AppDisplayFrames", [](LockProbeApp& a) {
        a.registryKey = "SunValeTests\\AppDisplayFrames";
        platform::ddraw::display_environment().refresh_rate = 75;
    });
    ASSERT_NE(app->display, nullptr);
    ASSERT_TRUE(app->display->mInitialized) << app->display->mErrorText;
    EXPECT_FALSE(app->Is3D());
    EXPECT_EQ(app->screen.refreshRate, 75);
    EXPECT_EQ(app->screen.displayRect.mWidth, 320);
    EXPECT_EQ(app->widgetManager->screenImage, app->display->GetScreenImage());
    EXPECT_EQ(app->images_lock(), &app->display->mLock);  // one lock for display and images
    EXPECT_EQ(app->GetDDInterface(), app->display);
    EXPECT_EQ(app->GetD3DInterface(), app->d3dInterface);

    SolidWidget widget(Brio::Color(0x20, 0x80, 0xE0));
    widget.Resize(10, 20, 40, 30);
    app->widgetManager->AddWidget(&widget);
    // RunFor depends on this: the test's clock moves only in SleepMs, and a loop that may not
    // sleep would use up RunFor's step guard without any time passing.
    app->timing.processAllowSleep = true;
    app->loopRunning = true;
    app->RunFor(100);
    EXPECT_GT(widget.draws, 0);
    EXPECT_GT(app->debug.presentCount, 0);
    // (15, 25) lies inside the widget's rectangle; (5, 5) below lies outside it and must stay
    // black.
    EXPECT_TRUE(near_colour(frame_pixel(*app, 15, 25), 0x2080E0u)) << std::hex << frame_pixel(*app, 15, 25);
    EXPECT_EQ(frame_pixel(*app, 5, 5), 0u);

    app->SwitchThreeD(true, true);
    ASSERT_TRUE(app->Is3D()) << app->display->mErrorText;
    EXPECT_TRUE(app->screen.threeDChanged);
    // The switch may replace the screen image, so the widget manager has to point at the current
    // one or widgets would be drawn into the old one.
    EXPECT_EQ(app->widgetManager->screenImage, app->display->GetScreenImage());
    // The device clears its buffers after its first presentation; the next frames keep what they draw.
    app->RunFor(100);
    widget.set_colour(Brio::Color(0xFF, 0x40, 0x00));
    // Taken after the colour change, so a higher count later proves that a frame was presented
    // since then.
    const int presented = app->debug.presentCount;
    app->RunFor(100);
    EXPECT_GT(app->debug.presentCount, presented);
    // Compared exactly, unlike the 2D checks: the rounding that near_colour allows for belongs to
    // the software fills.
    EXPECT_EQ(frame_pixel(*app, 15, 25), 0xFF4000u);

    app->SwitchThreeD(false, true);
    ASSERT_FALSE(app->Is3D());
    widget.set_colour(Brio::Color(0x00, 0xFF, 0x00));
    app->RunFor(100);
    EXPECT_TRUE(near_colour(frame_pixel(*app, 15, 25), 0x00FF00u)) << std::hex << frame_pixel(*app, 15, 25);

    // The manager was given the address of a local object, so the widget is taken out before the
    // app is torn down.
    app->widgetManager->RemoveWidget(&widget);
    // Posted before MainLoop is entered, since MainLoop does not return until something ends it;
    // the waiting message does that.
    pw::post_message(app->window.mainWindow.get(), pw::WM_CLOSE, 0, 0);
    app->MainLoop();
    EXPECT_TRUE(app->closing);
    app.reset();

    // The 3D choice was written back and holds at the next start.
    auto again =
        app_on_display("AppDisplayFrames", [](LockProbeApp& a) { a.registryKey = "SunValeTests\\AppDisplayFrames"; });
    // Starts at a value that is never stored, so the 0 expected below must have come from the
    // registry.
    int32_t stored = -1;
    EXPECT_TRUE(again->RegistryReadInteger("Is3D", stored));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(again->Is3D());
    // A value is stored, yet the flag is false: it follows the value and not its presence. The
    // next test stores 1 and finds it true.
    EXPECT_FALSE(again->screen.threeDFromRegistry);
}

TEST(BrioAppDisplay, StoredIs3DChoosesTheDisplayAndFailuresNameTheirResult) {
    auto app = app_on_display("AppDisplayIs3D", [](LockProbeApp& a) {
        a.registryKey = "SunValeTests\\AppDisplayIs3D";
        // Written once the key is set and before Init, which picks the display from it.
        a.RegistryWriteInteger("Is3D", 1);
    });
    EXPECT_TRUE(app->screen.threeDFromRegistry);
    EXPECT_TRUE(app->Is3D()) << app->display->mErrorText;
    EXPECT_EQ(app->GetDisplaySettings().is3D, true);
    app.reset();

    // A display that cannot start ends the program with its result's name and the display's text.
    try {
        // The environment is changed inside `prepare` because the helper resets it first. The
        // failure leaves Init as ProgramEnded, thrown by TestApp's EndProgram in place of a
        // process exit.
        app_on_display("AppDisplayFails", [](LockProbeApp&) {
            platform::ddraw::display_environment().desktop_format = platform::ddraw::kFormat24;
            platform::ddraw::display_environment().display_depths = {16};
        });
        FAIL() << "the program went on";
    } catch (const sunvale_test::ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    // Window and full screen were both refused: the last result's name and the display's text.
    EXPECT_EQ(
        LockProbeApp::last_fatal.rfind("Failed to initialize DirectDraw: RESULT_DISPCHANGE_FAIL SetDisplayMode", 0), 0u)
        << LockProbeApp::last_fatal;
}

TEST(BrioAppDisplay, CursorElevenShowsNoneAndImageCursorsGoToTheDisplay) {
    auto app = app_on_display("AppDisplayCursor");
    app->input.mouseInWindow = true;
    Brio::SharedImageRef arrow = app->GetSharedImage("!cursor", "", nullptr);
    ASSERT_NE(arrow.GetImage(), nullptr);
    // The named image gets its pixels here and not from a file. The cast is unchecked and relies
    // on the shared image being a MemoryImage.
    static_cast<Brio::MemoryImage*>(arrow.GetImage())->Create(8, 8);

    app->SetCursorImage(Brio::BrioAppBase::kCursorCustom, arrow);
    app->SetCursorId(Brio::BrioAppBase::kCursorCustom);
    EXPECT_NE(app->display->mCursorDrawer, nullptr);
    EXPECT_FALSE(pw::cursor_shown());
    EXPECT_FALSE(app->input.systemCursorShown);

    // The custom drawer goes away but the system cursor stays hidden, unlike the arrow further
    // down, which brings it back.
    app->SetCursorId(Brio::BrioAppBase::kCursorNone);
    EXPECT_EQ(app->display->mCursorDrawer, nullptr);
    EXPECT_FALSE(pw::cursor_shown());

    // With an image in its slot while custom cursors are off, 11 still shows nothing.
    app->SetCursorImage(Brio::BrioAppBase::kCursorNone, arrow);
    EXPECT_EQ(app->display->mCursorDrawer, nullptr);
    EXPECT_FALSE(pw::cursor_shown());

    app->SetCursorId(Brio::ImageHost::kCursorArrow);
    EXPECT_TRUE(app->input.systemCursorShown);
    EXPECT_EQ(app->display->mCursorDrawer, nullptr);
}

// Draws nothing; only its identity matters.
class SilentCursorDrawer : public Brio::BaseCursorDrawer {
public:
    void Draw(Brio::Graphics*, int32_t, int32_t) override {}
};

// A drawer set for a cursor number wins over an image in the same slot; once the drawer is
// removed, the image is used again.
TEST(BrioAppDisplay, ACursorDrawerOfTheCurrentNumberGoesToTheDisplayBeforeItsImage) {
    auto app = app_on_display("AppDisplayCursorDrawer");
    app->input.mouseInWindow = true;
    Brio::SharedImageRef arrow = app->GetSharedImage("!cursor", "", nullptr);
    static_cast<Brio::MemoryImage*>(arrow.GetImage())->Create(8, 8);
    app->SetCursorImage(Brio::BrioAppBase::kCursorCustom, arrow);
    const auto drawer = std::make_shared<SilentCursorDrawer>();

    app->SetCursorDrawer(Brio::BrioAppBase::kCursorCustom, drawer);
    app->SetCursorDrawer(Brio::BrioAppBase::kCursorSlots, drawer);  // no such number: ignored
    // kCursorSlots is one past the last valid number, and asking for it answers null.
    EXPECT_EQ(app->GetCursorDrawer(Brio::BrioAppBase::kCursorSlots), nullptr);
    app->SetCursorId(Brio::BrioAppBase::kCursorCustom);
    EXPECT_EQ(app->display->mCursorDrawer, drawer);
    EXPECT_FALSE(app->input.systemCursorShown);

    app->SetCursorId(Brio::ImageHost::kCursorArrow);
    EXPECT_EQ(app->display->mCursorDrawer, nullptr);
    // Cleared while the arrow is selected, so the following SetCursorId has to choose afresh and
    // finds only the image left in the slot.
    app->SetCursorDrawer(Brio::BrioAppBase::kCursorCustom, nullptr);
    app->SetCursorId(Brio::BrioAppBase::kCursorCustom);
    EXPECT_NE(app->display->mCursorDrawer, nullptr) << "the image again";
    EXPECT_NE(app->display->mCursorDrawer, drawer);
}

TEST(BrioAppDisplay, DisplayImagesAreSurfaceImagesAndADestroyedOneIsForgotten) {
    auto app = app_on_display("AppDisplayImages");
    app->SwitchThreeD(true, true);
    ASSERT_TRUE(app->Is3D());
    Brio::MemoryImage* image = app->NewDisplayImage();
    auto* surface_image = dynamic_cast<Brio::DDImage*>(image);
    ASSERT_NE(surface_image, nullptr);
    EXPECT_EQ(surface_image->mDDInterface, app->display);
    image->Create(16, 16);
    image->Clear();

    // Drawn once in 3D it has a texture; destroyed, the display keeps nothing of it.
    Brio::Graphics g(app->display->GetScreenImage());
    g.DrawImage(image, 0, 0);
    EXPECT_NE(image->mTextureData, nullptr);
    EXPECT_EQ(app->d3dInterface->TexturedImages().count(image), 1u);
    // Other images may be alive too, so the test checks for a drop of one and not for a fixed
    // total.
    const size_t before = app->GetMemoryImageCount();
    delete image;
    EXPECT_EQ(app->GetMemoryImageCount(), before - 1);
    EXPECT_EQ(app->d3dInterface->TexturedImages().count(image), 0u);
}

// Run by the next test in a second process: the real loop with its threads, ended from a widget.
TEST(BrioAppDisplay, RealLoopChild) {
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as a child process only";
    class Quitter : public SolidWidget {
    public:
        explicit Quitter(Brio::BrioAppBase* app) : SolidWidget(Brio::Color(0xFF, 0, 0)), app_(app) {}
        void Update() override {
            // Tests for equality so that Shutdown is called once, even if more updates arrive
            // before the loop ends; that is why the test later accepts 30 or more.
            if (++updates == 30) app_->Shutdown();
        }
        int updates = 0;

    private:
        Brio::BrioAppBase* app_;
    };
    sunvale_test::private_instance_folder();
    // A plain BrioAppBase and not TestApp, so ticks, sleeping and program end are the framework's
    // own.
    auto app = std::make_unique<Brio::BrioAppBase>();
    app->productName = "AppDisplayRealLoop";
    app->sound.noSoundDevice = true;
    app->commandLineRead = true;
    // Not the program's folder, which every test process shares: the one it runs in.
    app->changeDir = platform::os::current_folder();
    app->screen.width = 200;
    app->screen.height = 150;
    app->Init();
    Quitter quitter(app.get());
    quitter.Resize(0, 0, 20, 20);
    app->widgetManager->AddWidget(&quitter);
    // Blocks until the widget's thirtieth update has called Shutdown and the loop has wound down.
    app->Start();
    EXPECT_GE(quitter.updates, 30);
    EXPECT_GT(quitter.draws, 0);
    EXPECT_FALSE(app->cursorThreadRunning);
    // The widget is local and holds a raw pointer to the app, so the two are separated before the
    // app is destroyed.
    app->widgetManager->RemoveWidget(&quitter);
    app.reset();
}

TEST(BrioAppDisplay, TheRealLoopEndsWithExitCodeZero) {
    // The string must match the suite and test name above exactly. Exit code 0 covers the child's
    // expectations as well as its teardown, since a failed check or a crash gives another code.
    EXPECT_EQ(sunvale_test::run_test_in_child_process("BrioAppDisplay.RealLoopChild"), 0);
}

}  // namespace
