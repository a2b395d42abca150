// The application's window: start-up placement and fallbacks, the window procedure's queue, input and muting.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app_fixtures.h"
#include "framework/widgets/widget_manager.h"
#include "platform/ddraw/display_environment.h"
#include "platform/os/file_system.h"
#include "platform/window/message_pump.h"
#include "platform/window/messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "support/child_test_process.h"

namespace {

namespace pw = platform::window;
using sunvale_test::ProgramEnded;
using sunvale_test::TestApp;

// An application started headless, with a product name of its own so instance locks never meet.
std::unique_ptr<TestApp> started_app(const std::string& product, void (*prepare)(TestApp&) = nullptr) {
    sunvale_test::private_instance_folder();
    // The display a test before this one in the same process left set up (its formats and depths).
    platform::ddraw::reset_display_environment();
    auto app = std::make_unique<TestApp>();
    app->productName = product;
    app->sound.noSoundDevice = true;
    app->commandLineRead = true;  // the test program's own arguments are not the game's
    app->screen.desktopWidth = 1600;
    app->screen.desktopHeight = 1030;
    if (prepare) prepare(*app);
    app->Init();
    app->UseClock();  // Init started the video layer, which brings back the real clock
    return app;
}

int queued(TestApp& app, uint32_t message) {
    int n = 0;
    for (const pw::Message& m : app.input.messageQueue) n += m.message == message;
    return n;
}

TEST(BrioAppWindow, WideSizeOnANarrowDesktopFallsBackToTheNarrowSize) {
    auto app = started_app("AppNarrow", [](TestApp& a) {
        a.screen.width = 1280;
        a.screen.height = 800;
        a.screen.narrowWidth = 1024;
        a.screen.narrowHeight = 768;
        a.screen.desktopWidth = 1024;
        a.screen.desktopHeight = 768;
        a.workArea = Brio::Rect(0, 0, 1024, 768);
    });
    ASSERT_TRUE(app->window.mainWindow);
    EXPECT_EQ(app->window.mainWindow->client_size().width, 1024);
    EXPECT_EQ(app->window.mainWindow->client_size().height, 768);
    EXPECT_EQ(app->GetViewWidth(), 1280);
    EXPECT_EQ(app->GetViewHeight(), 800);
    EXPECT_EQ(app->screen.viewOffset.mX, 128);
    EXPECT_EQ(app->screen.viewOffset.mY, 16);
    EXPECT_TRUE(app->initialised);
}

TEST(BrioAppWindow, PlacementUsesTheGoldenSectionAndPullsAnOffDesktopPositionInside) {
    auto app = started_app("AppPlacement", [](TestApp& a) {
        a.screen.width = 800;
        a.screen.height = 600;
    });
    pw::Point at = app->window.mainWindow->position();
    EXPECT_EQ(at.x, 400);
    EXPECT_EQ(at.y, 30 + int(400 * 0.382));  // not half way: 38.2 % of the free space

    app->window.preferredX = 5000;
    app->window.preferredY = -300;
    app->RecreateWindow();
    at = app->window.mainWindow->position();
    EXPECT_EQ(at.x, 1600 - 800 - 4);
    EXPECT_EQ(at.y, 30 + 4);
}

TEST(BrioAppWindow, DisplayResultsFallBackBetweenWindowAndFullScreen) {
    // Full screen refused (4): the window stands and full screen is never tried again.
    auto full_screen_refused = started_app("AppFallbackA", [](TestApp& a) {
        a.window.windowedPreferred = false;
        a.displayResults = {4};
    });
    EXPECT_TRUE(full_screen_refused->window.windowed);
    EXPECT_TRUE(full_screen_refused->window.windowedOnly);
    full_screen_refused.reset();

    // The desktop depth refused for a window (6): full screen once.
    auto depth_refused = started_app("AppFallbackB", [](TestApp& a) { a.displayResults = {6}; });
    EXPECT_FALSE(depth_refused->window.windowed);
    EXPECT_TRUE(depth_refused->window.fullScreenOnly);
    depth_refused.reset();

    // A window after full screen failed, and the depth is refused: fatal, exit code 1.
    try {
        started_app("AppFallbackC", [](TestApp& a) {
            a.window.windowedOnly = true;
            a.displayResults = {6};
        });
        FAIL() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }

    // Any other failure of a 2D display is fatal too.
    try {
        started_app("AppFallbackD", [](TestApp& a) { a.displayResults = {3}; });
        FAIL() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
}

TEST(BrioAppWindow, ProcedureQueuesInputWithTheQueueingRules) {
    auto app = started_app("AppQueue");
    pw::Window& w = *app->window.mainWindow;
    app->input.messageQueue.clear();

    app->WindowProc(w, pw::WM_TIMER, 100, 0);
    app->WindowProc(w, pw::WM_TIMER, 100, 0);
    EXPECT_EQ(queued(*app, pw::WM_TIMER), 1);

    app->WindowProc(w, pw::WM_DISPLAYCHANGE, 32, 0);
    app->WindowProc(w, pw::WM_KEYDOWN, 'A', 0);
    app->WindowProc(w, pw::WM_SYSCOLORCHANGE, 0, 0);  // one of the two kinds waits already
    EXPECT_EQ(queued(*app, pw::WM_DISPLAYCHANGE) + queued(*app, pw::WM_SYSCOLORCHANGE), 1);
    app->WindowProc(w, pw::WM_TIMER, 100, 0);  // the last one is no timer now
    EXPECT_EQ(queued(*app, pw::WM_TIMER), 2);

    EXPECT_EQ(app->WindowProc(w, pw::WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(app->closing);  // the procedure only queues it
    app->WindowProc(w, pw::WM_KEYDOWN, 'B', 0);
    EXPECT_EQ(queued(*app, pw::WM_KEYDOWN), 1);  // nothing after a close

    app->DispatchQueuedMessages(false);
    EXPECT_TRUE(app->closeRequested);
    EXPECT_TRUE(app->closing);
}

TEST(BrioAppWindow, AltF4ClosesAndOtherSystemKeysAreSwallowed) {
    auto app = started_app("AppAltF4");
    pw::Window& w = *app->window.mainWindow;
    pw::Message m;
    while (pw::peek_message(m)) {
    }

    app->WindowProc(w, pw::WM_SYSKEYDOWN, 'X', pw::key_bit::AltDown);
    bool closed = false;
    while (pw::peek_message(m)) closed |= m.message == pw::WM_CLOSE;
    EXPECT_FALSE(closed);

    app->WindowProc(w, pw::WM_SYSKEYDOWN, pw::key::F4, pw::key_bit::AltDown);
    while (pw::peek_message(m)) closed |= m.message == pw::WM_CLOSE && m.window == &w;
    EXPECT_TRUE(closed);
}

TEST(BrioAppWindow, AltEnterSwitchesTheScreenMode) {
    auto app = started_app("AppAltEnter");
    app->recordSwitches = true;
    app->input.messageQueue.clear();
    app->WindowProc(*app->window.mainWindow, pw::WM_SYSKEYDOWN, pw::key::Enter, pw::key_bit::AltDown);
    app->DispatchQueuedMessages(false);
    ASSERT_EQ(app->windowedSwitches.size(), 1u);
    EXPECT_FALSE(app->windowedSwitches[0]);

    app->window.windowedOnly = true;  // no second mode to go to
    app->WindowProc(*app->window.mainWindow, pw::WM_SYSKEYDOWN, pw::key::Enter, pw::key_bit::AltDown);
    app->DispatchQueuedMessages(false);
    EXPECT_EQ(app->windowedSwitches.size(), 1u);
}

TEST(BrioAppWindow, MinimisingDeactivationAndTheUsersMuteEachCount) {
    auto app = started_app("AppMute");
    pw::Window& w = *app->window.mainWindow;
    app->input.messageQueue.clear();
    app->SetMusicVolume(0.5);
    app->Mute(false);  // the user's own
    EXPECT_EQ(app->musicVolumes.back(), 0.0);
    EXPECT_EQ(app->sound.musicVolume, 0.5);

    auto send = [&](uint32_t message, pw::WParam wparam) {
        app->WindowProc(w, message, wparam, 0);
        app->DispatchQueuedMessages(false);
    };
    send(pw::WM_SIZE, pw::size_kind::Minimized);
    send(pw::WM_ACTIVATEAPP, 0);
    send(pw::WM_SIZE, pw::size_kind::Restored);
    EXPECT_TRUE(app->IsMuted());
    send(pw::WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(app->IsMuted());  // the user's mute is still on
    EXPECT_EQ(app->sound.autoMuteCount, 0);
    app->Unmute(false);
    EXPECT_FALSE(app->IsMuted());
    EXPECT_EQ(app->musicVolumes.back(), 0.5);
    app->Unmute(false);  // nothing left to undo
    EXPECT_EQ(app->sound.muteCount, 0);
}

TEST(BrioAppWindow, MouseButtonsMapToClickCodesAndKeepTheCaptureWhileAnotherIsHeld) {
    auto app = started_app("AppMouse");
    pw::Window& w = *app->window.mainWindow;
    app->input.messageQueue.clear();
    Brio::WidgetManager& manager = *app->widgetManager;
    app->WindowProc(w, pw::WM_LBUTTONDOWN, pw::mouse_flag::Left, pw::make_lparam(10, 20));
    app->WindowProc(w, pw::WM_RBUTTONDOWN, pw::mouse_flag::Right, pw::make_lparam(10, 20));
    app->DispatchQueuedMessages(false);
    EXPECT_EQ(manager.actualDownButtons, Brio::WidgetManager::kLeftBit | Brio::WidgetManager::kRightBit);
    EXPECT_EQ(manager.lastMouseX, 10);
    EXPECT_EQ(manager.lastMouseY, 20);
    app->WindowProc(w, pw::WM_LBUTTONUP, 0, pw::make_lparam(12, 20));
    app->DispatchQueuedMessages(false);
    EXPECT_EQ(manager.actualDownButtons, Brio::WidgetManager::kRightBit);
    EXPECT_TRUE(app->input.mouseInWindow);
}

TEST(BrioAppWindow, HeadlessStartRunsFramesAndShutsDownWithoutEndingTheProcess) {
    auto app = started_app("AppHeadless");
    app->timing.processAllowSleep = true;
    app->loopRunning = true;
    app->RunFor(1500);
    EXPECT_GE(app->timing.updateCount, 145);
    EXPECT_GT(app->debug.drawCount, 0);  // with nothing dirty a frame is still drawn once a second
    pw::post_message(app->window.mainWindow.get(), pw::WM_CLOSE, 0, 0);
    app->MainLoop();  // ends through the queued close
    EXPECT_TRUE(app->closing);
    app.reset();
}

// Run by the next test in a second process: a second copy nudges the first and ends with code 0.
TEST(BrioAppWindow, SecondCopyNudgesTheFirst) {
    if (!std::getenv("SUNVALE_TEST_INHERIT_HOME")) GTEST_SKIP() << "runs as the second copy only";
    struct RealExitApp : Brio::BrioAppBase {
    } app;
    app.productName = "AppSingle";
    app.sound.noSoundDevice = true;
    app.commandLineRead = true;
    // Not the program's folder, which every test process shares: the one it runs in.
    app.changeDir = platform::os::current_folder();
    app.Init();
    ADD_FAILURE() << "the second copy went on running";
}

TEST(BrioAppWindow, ASecondInstanceNudgesTheFirstAndEndsWithCodeZero) {
    auto app = started_app("AppSingle");
    ASSERT_EQ(sunvale_test::run_test_in_child_process("BrioAppWindow.SecondCopyNudgesTheFirst"), 0);
    for (int i = 0; i < 4 && app->restoredFromNotify == 0; ++i) app->UpdateAppStep(nullptr);
    EXPECT_EQ(app->restoredFromNotify, 1);
}

}  // namespace
