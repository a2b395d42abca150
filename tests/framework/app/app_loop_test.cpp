// The main loop against the test's clock: fixed and unfixed steps, catch-up, stops, shutdown, deletion.
#include "framework/app/brio_app_base.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app_fixtures.h"
#include "platform/os/debug_output.h"
#include "platform/os/thread.h"
#include "platform/window/messages.h"
#include "quill/log/log_stream.h"
#include "support/scratch_folder.h"

namespace {

using sunvale_test::CountedWidget;
using sunvale_test::TestApp;

TEST(BrioAppLoop, OneSecondGivesHundredFixedUpdatesAndAStallCatchesUpOnlyTwenty) {
    TestApp app;
    app.timing.processAllowSleep = true;
    app.RunFor(1000);
    app.Settle();
    EXPECT_EQ(app.timing.updateCount, 100);
    EXPECT_GT(app.debug.sleepCount, 0);

    // Three seconds pass without the loop running: the pool holds at most 200 ms.
    app.clock += 3000;
    app.Settle();
    EXPECT_EQ(app.timing.updateCount, 120);
}

TEST(BrioAppLoop, WithoutSleepAllowedProcessAnswersFalseInsteadOfSleeping) {
    TestApp app;
    app.timing.updateState = Brio::BrioAppBase::UPDATESTATE_PROCESS_1;
    app.timing.drawPending = false;
    app.AccumulateElapsedTime();  // first sample: the pool is empty
    app.timing.updateState = Brio::BrioAppBase::UPDATESTATE_PROCESS_1;
    EXPECT_FALSE(app.Process(false));
    EXPECT_EQ(app.clock, 1000u);
    EXPECT_EQ(app.debug.sleepCount, 0);
}

TEST(BrioAppLoop, UnfixedModeAdvancesByTheWholeElapsedMilliseconds) {
    TestApp app;
    app.timing.unfixedUpdates = true;
    app.AccumulateElapsedTime();
    app.clock += 37;
    app.timing.updateState = Brio::BrioAppBase::UPDATESTATE_PROCESS_1;
    ASSERT_TRUE(app.Process(false));
    EXPECT_EQ(app.timing.frameTime, 37);
    EXPECT_EQ(app.timing.updateCount, 1);

    app.clock += 5000;  // a long stall still advances by the 200 ms cap
    app.Process(false);
    EXPECT_EQ(app.timing.frameTime, 200);
    EXPECT_EQ(app.timing.updateCount, 2);

    app.Process(false);  // no time passed: no update
    EXPECT_EQ(app.timing.updateCount, 2);
}

// A picture that changes at every update while `moving`, as the window would count it; the
// frames drawn and the game time handed to the updates are counted.
class PictureCountingApp : public TestApp {
public:
    bool moving = true;
    uint64_t changes = 0;
    int32_t draws = 0;
    int64_t advanced = 0;

    void UpdateFrames() override {
        TestApp::UpdateFrames();
        advanced += timing.frameTime;
        if (moving) ++changes;
    }
    bool DrawDirtyStuff() override {
        ++draws;
        return TestApp::DrawDirtyStuff();
    }

protected:
    uint64_t PictureChanges() const override { return changes; }
};

TEST(BrioAppLoop, AShortestFramePeriodSlowsAMovingPictureBelowTheDisplaysPace) {
    PictureCountingApp app;
    app.timing.unfixedUpdates = true;
    app.timing.processAllowSleep = true;
    app.screen.refreshRate = 60;
    app.timing.minFramePeriod = 32;
    app.RunFor(1000);
    EXPECT_LE(app.draws, 1000 / 32 + 1) << "a frame every 32 ms at most";
    EXPECT_GE(app.draws, 1000 / 32 - 2);
    EXPECT_GE(app.advanced, 1000 - 32) << "the game is handed all the time that passed";

    app.timing.minFramePeriod = 10;  // shorter than the display's frame: the display's pace wins
    const int32_t before = app.draws;
    app.RunFor(1000);
    EXPECT_LE(app.draws - before, 60);
}

TEST(BrioAppLoop, UnfixedFramesKeepTheDisplaysPaceAndSleepWhileThePictureStandsStill) {
    PictureCountingApp app;
    app.timing.unfixedUpdates = true;
    app.timing.processAllowSleep = true;
    app.screen.refreshRate = 60;
    app.RunFor(1000);
    EXPECT_LE(app.timing.updateCount, 60) << "no more frames than the display shows";
    EXPECT_GE(app.timing.updateCount, 55);
    EXPECT_GT(app.debug.sleepCount, 0);

    app.moving = false;
    int32_t before = app.timing.updateCount;
    app.RunFor(2000);
    EXPECT_LE(app.timing.updateCount - before, 2000 / int32_t(Brio::BrioAppBase::kIdleFrameMs) + 4)
        << "a still picture moves the game on a few times a second";
    EXPECT_GE(app.timing.updateCount - before, 2000 / int32_t(Brio::BrioAppBase::kIdleFrameMs) - 1)
        << "and the game still moves on";

    // Standing still longer, the picture is drawn about once a second, while the game is still
    // handed every millisecond that passes, and the loop sleeps in between.
    const int32_t drawsBefore = app.draws;
    const int64_t advancedBefore = app.advanced;
    const int32_t sleepsBefore = app.debug.sleepCount;
    app.RunFor(10000);
    EXPECT_LE(app.draws - drawsBefore, 10000 / int32_t(Brio::BrioAppBase::kStillDrawMs) + 4);
    EXPECT_GE(app.advanced - advancedBefore, 10000 - int64_t(Brio::BrioAppBase::kIdleFrameMs)) << "no game time lost";
    EXPECT_GE(app.debug.sleepCount - sleepsBefore, 10000 / int32_t(Brio::BrioAppBase::kIdleFrameMs) - 1);

    // A picture the game changes by itself shows within that second, and the display's pace
    // comes back at once.
    app.moving = true;
    const int32_t drawnStill = app.draws;
    app.RunFor(Brio::BrioAppBase::kStillDrawMs + 100);
    EXPECT_GE(app.draws - drawnStill, 5);
    app.moving = false;

    // Input brings the next frame within the display's period.
    platform::window::Message key;
    key.message = platform::window::WM_KEYDOWN;
    key.wparam = 'A';
    app.input.messageQueue.push_back(key);
    before = app.timing.updateCount;
    const int32_t drawnBeforeKey = app.draws;
    const uint32_t pressed = app.clock;
    for (int guard = 0; app.timing.updateCount == before && guard < 1000; ++guard) app.UpdateAppStep(nullptr);
    EXPECT_LE(app.clock - pressed, 17u);
    EXPECT_GT(app.draws, drawnBeforeKey) << "and that frame is drawn";

    // Moving again, the display's pace comes back at the first new picture.
    app.moving = true;
    app.RunFor(50);
    before = app.timing.updateCount;
    app.RunFor(500);
    EXPECT_GE(app.timing.updateCount - before, 28);
}

// A system whose waits return at once, with nothing to do and no time gone.
class RestlessWaitApp : public PictureCountingApp {
public:
    int32_t waits = 0;
    bool WaitForMessagesMs(uint32_t) override {
        ++waits;
        return false;
    }
};

TEST(BrioAppLoop, AWaitThatEndsEarlyIsSleptOutAndOnlyTimeGivenUpCountsAsSleep) {
    RestlessWaitApp app;
    app.timing.unfixedUpdates = true;
    app.timing.processAllowSleep = true;
    app.screen.refreshRate = 60;
    app.moving = false;
    app.RunFor(2000);
    const int32_t sleeps = app.debug.sleepCount;
    const int32_t waits = app.waits;
    app.RunFor(10000);
    // The loop still sleeps out its idle frames, so ten seconds are a few dozen passes, not a spin.
    EXPECT_LE(app.waits - waits, 10000 / int32_t(Brio::BrioAppBase::kIdleFrameMs) + 4);
    EXPECT_EQ(app.debug.sleepCount - sleeps, app.waits - waits);
    EXPECT_GE(app.advanced, 12000 - int64_t(Brio::BrioAppBase::kIdleFrameMs)) << "no game time lost";
}

TEST(BrioAppLoop, SpeedFactorZeroStopsUpdatesButStillPumpsAndDeletes) {
    TestApp app;
    app.timing.processAllowSleep = true;
    app.timing.speedFactor = 0;
    int deaths = 0;
    app.timing.updateDepth = 1;  // queued from inside a step, as widgets are
    app.DeleteWidgetLater(new CountedWidget(&deaths));
    app.timing.updateDepth = 0;
    platform::window::Message key;
    key.message = platform::window::WM_KEYDOWN;
    key.wparam = 'A';
    app.input.messageQueue.push_back(key);
    for (int i = 0; i < 10; ++i) {
        app.clock += 50;
        app.UpdateAppStep(nullptr);
    }
    EXPECT_EQ(app.timing.updateCount, 0);
    EXPECT_TRUE(app.input.messageQueue.empty());
    EXPECT_EQ(deaths, 1);
}

TEST(BrioAppLoop, ShutdownFromAnotherThreadWaitsForTheMainThread) {
    TestApp app;
    app.mainThreadId = platform::os::current_thread_id();
    std::thread other([&] { app.Shutdown(); });
    other.join();
    EXPECT_FALSE(app.closing);
    EXPECT_TRUE(app.shutdownRequested);
    EXPECT_EQ(app.shuttingDownCalls, 0);

    app.Process(false);
    EXPECT_TRUE(app.closing);
    EXPECT_EQ(app.shuttingDownCalls, 1);
    app.Shutdown();  // a second call on the main thread does nothing more
    EXPECT_EQ(app.shuttingDownCalls, 1);
    EXPECT_FALSE(app.UpdateAppStep(nullptr));
}

TEST(BrioAppLoop, SafeDeleteListKeepsDepthsApart) {
    TestApp app;
    int outer = 0, inner = 0;
    app.timing.updateDepth = 1;
    app.DeleteWidgetLater(new CountedWidget(&outer));
    app.timing.updateDepth = 2;  // a modal loop inside the first
    app.DeleteWidgetLater(new CountedWidget(&inner));
    app.ProcessSafeDeleteList();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
    app.timing.updateDepth = 1;
    app.ProcessSafeDeleteList();
    EXPECT_EQ(outer, 1);
    app.timing.updateDepth = 0;
}

// The loop is over at once; Start still reports its figures.
class ShortRunApp : public TestApp {
public:
    void MainLoop() override {}
};

TEST(BrioAppLoop, StartReportsItsFiguresToTheLogAndToTheDebuggerOutputOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        ShortRunApp app;
        app.loadOnStart = false;
        app.debug.runStatisticsToDebugOutput = asked;
        std::string report;
        platform::os::DebugSink previous =
            platform::os::set_debug_sink([&](const std::string& text) { report += text; });
        app.Start();
        platform::os::set_debug_sink(previous);
        quill::default_log_stream()->flush();
        const std::string log = sunvale_test::file_bytes(quill::default_log_stream()->buffer()->opened_path());
        EXPECT_NE(log.rfind("Update Count  = 0\r\n"), std::string::npos);
        EXPECT_EQ(report.find("Update Count  = 0\r\n") != std::string::npos, asked) << report;
        EXPECT_EQ(report.find("Screen Blt    = 0\r\n") != std::string::npos, asked) << report;
        EXPECT_EQ(report.find("Avg FPS"), std::string::npos) << "nothing was drawn";
    }
}

TEST(BrioAppLoop, LoadingThreadRunsItsWorkAndProgressNeverPassesOne) {
    struct LoadingApp : TestApp {
        void LoadingThreadProc() override {
            loadingTotal = 4;
            loadingDone = 9;
        }
    } app;
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0);
    app.LaunchLoadingThread();
    app.AwaitLoadingThread();
    EXPECT_TRUE(app.loadingThreadDone);
    EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0);
    EXPECT_TRUE(app.DoUpdateFrames());
    EXPECT_TRUE(app.loadingComplete);
    EXPECT_FALSE(app.yieldToLoader);
}

}  // namespace
