// The application's main loop: message pumping, fixed and unfixed updates, drawing, shutdown.
#include "framework/app/brio_app_base.h"

#include <algorithm>
#include <cmath>

#include "framework/services/text_utils.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/os/debug_output.h"
#include "platform/os/event.h"
#include "platform/os/worker_pace.h"
#include "platform/window/message_pump.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace Brio {

void BrioAppBase::Start() {
    // Once closing is set, a later Start launches no thread and never enters the loop.
    if (closing) return;
    // Raising thread priorities needs privileges an ordinary process lacks; the threads run as
    // they are.
    if (!cursorThreadRunning) {
        // The flag goes up before the thread exists, so the new thread cannot find it still false.
        // A failed start takes it back.
        cursorThreadRunning = true;
        if (!mCursorThread.start([this] { CursorThreadProc(); })) cursorThreadRunning = false;
    }
    // This can also load everything on the spot (see LaunchLoadingThread), in which case the
    // window is shown after the loading has ended.
    if (loadOnStart && !loadingThreadStarted) LaunchLoadingThread();
    if (window.mainWindow) {
        window.mainWindow->show(true);
        window.mainWindow->bring_to_front();
    }

    loopRunning = true;
    mLoopStartTick = Now();
    input.lastInputTime = mLoopStartTick;
    window.lastTimerTick = mLoopStartTick;

    MainLoop();
    // Widgets queued at depth 0, outside any step, are passed over by the deletions made inside a
    // step, where the depth is at least 1. They go here.
    ProcessSafeDeleteList();
    loopRunning = false;
    // A program closed in the middle of loading waits here until the loader has returned, so
    // AfterLoop and the registry write do not run beside it.
    AwaitLoadingThread();

    double seconds = (Now() - mLoopStartTick) / 1000.0;
    std::string statistics = FormatString("Seconds       = %g\r\n", seconds);
    statistics += FormatString("Sleep Count   = %d\r\n", debug.sleepCount);
    statistics += FormatString("Update Count  = %d\r\n", timing.updateCount);
    statistics += FormatString("Draw Count    = %d\r\n", debug.drawCount);
    statistics += FormatString("Draw Time     = %d\r\n", debug.drawTime);
    statistics += FormatString("Screen Blt    = %d\r\n", debug.lastPresentTime);
    // Guards the division when nothing was drawn. The figure rates drawing time, not the length of
    // the run: 600 draws, 2990 ms of drawing and a last present of 10 ms give 600000 / 3000 = 200.
    if (debug.drawTime + debug.lastPresentTime > 0)
        statistics +=
            FormatString("Avg FPS       = %d\r\n", debug.drawCount * 1000 / (debug.drawTime + debug.lastPresentTime));
    // The debugger output is the terminal here, so the figures go there only when asked for.
    quill::log_info().open() << "Run statistics:\n" << statistics;
    if (debug.runStatisticsToDebugOutput) platform::os::debug_output(statistics);

    AfterLoop();
    WriteToRegistry();
}

void BrioAppBase::MainLoop() {
    while (!closing) {
        // An interruption ends just the UpdateApp call in progress. Left set, the flag would make
        // each later step return false at once, and the loop would spin without pumping messages.
        updateAppInterrupted = false;
        UpdateApp();
    }
}

// Repeats steps until one of them raises the update count; steps that merely pump or sleep do not
// end it. With freezeMode other than 0 no step reports an update, so control stays in here until
// the mode changes or updateAppInterrupted is raised, which Shutdown does. False means
// interrupted.
bool BrioAppBase::UpdateApp() {
    bool updated = false;
    do {
        if (!UpdateAppStep(&updated)) return false;
    } while (!updated);
    return true;
}

// Does one phase per call and keeps its place in updateState: messages, then PROCESS_1, then
// PROCESS_2 if an update ran, then DONE, which the next call turns back into messages. The window
// is therefore served between updates even while the game is catching up.
bool BrioAppBase::UpdateAppStep(bool* updated) {
    quill::ProfileScope section("BrioAppBase::UpdateAppStep");
    if (updated) *updated = false;
    if (updateAppInterrupted) return false;
    if (timing.updateState == UPDATESTATE_PROCESS_DONE) timing.updateState = UPDATESTATE_MESSAGES;
    // The depth tells nested steps apart, for example when a handler runs its own loop of steps.
    // DeleteWidgetLater stores it, and ProcessSafeDeleteList compares against it.
    ++timing.updateDepth;

    if (timing.updateState == UPDATESTATE_MESSAGES) {
        quill::ProfileScope messages("BrioAppBase::UpdateAppStep.UPDATESTATE_MESSAGES");
        platform::window::Message message;
        // closing is tested again for each message, since the one just dispatched may have shut
        // the application down.
        while (!closing && platform::window::peek_message(message)) {
            // A quit message for the thread ends the program like a close.
            if (message.message == platform::window::WM_QUIT) Shutdown();
            else platform::window::dispatch_message(message);
        }
        PlayBackDemoEvents();
        // While this call returns true the state stays at messages, so the next step pumps again
        // before any update runs.
        if (!DispatchQueuedMessages(false)) timing.updateState = UPDATESTATE_PROCESS_1;
    } else if (timing.freezeMode == 0) {
        quill::ProfileScope process("BrioAppBase::UpdateAppStep.Process");
        // The count is compared because the result of Process does not say whether an update ran,
        // just whether a wait was refused.
        int32_t before = timing.updateCount;
        Process(timing.processAllowSleep);
        if (updated && timing.updateCount != before) *updated = true;
    } else if (timing.freezeMode == 2) {
        quill::ProfileScope sleep("BrioAppBase::UpdateAppStep.Sleep");
        // Frozen: one interval is slept per step to keep the loop from spinning, and DONE sends
        // the next step back to the messages.
        SleepMs(uint32_t(timing.updateInterval));
        timing.updateState = UPDATESTATE_PROCESS_DONE;
    } else {
        quill::ProfileScope once("BrioAppBase::UpdateAppStep.DoUpdateFrames");
        // Any other freezeMode is a single step: it drops to 2 first, then runs and draws one
        // update, so the following step is frozen again.
        timing.freezeMode = 2;
        DoUpdateFrames();
        UpdateFramesFraction(1.0f);
        DrawDirtyStuff();
    }

    --timing.updateDepth;
    return true;
}

// Runs one slice of the loop, either unfixed (one update of whatever time has passed) or fixed
// (updates of updateInterval each). It returns false in one case: a sleep was due and allowSleep
// forbade it. The caller may then use the time for something else.
bool BrioAppBase::Process(bool allowSleep) {
    quill::ProfileScope section("BrioAppBase::Process");
    if (timing.unfixedUpdates) {
        // Allowed to sleep, the loop shows no more frames than the display does, and fewer while
        // the picture stands still; a recorded demo keeps its own pace.
        if (!allowSleep || DemoPlaying()) {
            ProcessUnfixed();
            return true;
        }
        // Drawing is what costs: while the picture stands still it is drawn (and looked at) ever
        // less often, but the game still moves on at least every kIdleFrameMs, as the elapsed
        // time it is handed holds no more.
        const uint32_t now = Now();
        const uint32_t drawPeriod = UnfixedFramePeriod();
        const uint32_t period = std::min(drawPeriod, kIdleFrameMs);
        // Unsigned subtraction gives the right distance even when the tick counter wraps around
        // between the two samples.
        const uint32_t since = now - timing.lastUnfixedFrame;
        if (since < period) {
            quill::ProfileScope sleep("BrioAppBase::Process.Sleep");
            const uint32_t wanted = period - since;
            // A wait that ends early with nothing to do (a system that would not sleep) must
            // not turn the loop into a spin: the rest is slept. Only time given up counts.
            if (!WaitForMessagesMs(wanted)) {
                const uint32_t waited = Now() - now;
                if (waited < wanted) SleepMs(wanted - waited);
            }
            if (Now() != now) ++debug.sleepCount;
            timing.updateState = UPDATESTATE_PROCESS_DONE;
            return true;
        }
        timing.lastUnfixedFrame = now;
        // Updates and drawing have separate clocks. When the draw period has grown past
        // kIdleFrameMs, several updates pass between two draws.
        const bool draw = now - timing.lastUnfixedDraw >= drawPeriod;
        ProcessUnfixed(draw);
        if (!draw) return true;
        timing.lastUnfixedDraw = now;
        const uint64_t changes = PictureChanges();
        if (changes != timing.pictureChanges) {
            // Any change brings drawing back to the full rate at once, while slowing down takes
            // one doubling per unchanged draw.
            timing.pictureChanges = changes;
            timing.stillFrames = 0;
        } else if (UnfixedFramePeriod() < kStillDrawMs) {
            // Counting stops when the period has reached kStillDrawMs, which keeps stillFrames
            // small.
            ++timing.stillFrames;
        }
        return true;
    }
    // Carries out, on the thread that runs the loop, a shutdown that another thread could merely
    // request.
    if (shutdownRequested) Shutdown();

    // Smooth pacing lets the wait inside presenting set the rhythm. It needs frames that are
    // really presented, hence the nothingDrawn test; otherwise the clock and sleeping take over.
    const bool smooth = !playingDemo && timing.vsyncUpdates && !timing.nothingDrawn && !timing.vsyncTooFast &&
                        (!window.windowed || screen.waitForVSync);
    const bool running = !timing.paused && timing.speedFactor > 0;
    double period = 0;
    double updatesPerStep = 1;
    if (running) {
        if (smooth && screen.refreshRate > 0) {
            // One step is one display refresh, and updatesPerStep says how many updates it is
            // worth. At 60 Hz with a 10 ms interval and speed 1, the period is 16.67 ms and a step
            // is worth 1000 / (10 * 60) = 1.67 updates.
            period = 1000.0 / screen.refreshRate / timing.speedFactor;
            updatesPerStep = 1000.0 / (double(timing.updateInterval) * screen.refreshRate);
        } else {
            period = timing.updateInterval / timing.speedFactor;
        }
    }
    timing.frameTime = timing.updateInterval;
    if (DemoFastForwardStep()) {
        // The pump runs between the stretches, so the window still answers.
        timing.updateState = UPDATESTATE_PROCESS_DONE;
        return true;
    }

    const uint32_t start = Now();
    uint32_t slept = 0;
    if (running) {
        // In smooth pacing the time is added after the present in DrawDirtyStuff, so it includes
        // the wait for the display.
        if (!smooth) AccumulateElapsedTime();
        bool done = true;
        if (timing.updateState == UPDATESTATE_PROCESS_1) {
            quill::ProfileScope phase("BrioAppBase::Process.UPDATESTATE_PROCESS_1");
            ++timing.catchUpCount;
            // Limits how long catching up may hold back the picture: at speed 1 the tenth pass in
            // a row draws instead of updating, at speed 2.5 the 25th. While loading is incomplete
            // there is no such limit.
            const bool forceDraw =
                timing.catchUpCount >= int32_t(std::ceil(timing.speedFactor * 10)) && loadingComplete;
            if (!forceDraw) {
                double threshold = period;
                // With a draw still owed, a smooth step waits for three quarters of a period (12
                // ms of 16.67), so the frame is shown before the next update. With none owed it
                // updates immediately.
                if (smooth) threshold = timing.drawPending ? std::floor(period * 0.75) : 0;
                if (timing.elapsedPool >= threshold) {
                    if (!playingDemo && timing.speedFactor == 1.0 && timing.updateInterval > 0) {
                        // Presenting that does not wait for the refresh would run vsync pacing too fast.
                        uint32_t every = uint32_t((timing.updateInterval + 999) / timing.updateInterval);
                        // Each check spans about a second's worth of updates: 100 for a 10 ms
                        // interval, 63 for 16 ms. If they took 800 ms or less on three checks in a
                        // row, presenting is not holding the loop back, and vsyncTooFast turns
                        // smooth pacing off.
                        if (++timing.vsyncCheckUpdates >= every) {
                            timing.vsyncCheckUpdates = 0;
                            uint32_t now = Now();
                            if (now - timing.vsyncCheckTime > 800) timing.vsyncFastChecks = 0;
                            else if (++timing.vsyncFastChecks >= 3) timing.vsyncTooFast = true;
                            timing.vsyncCheckTime = now;
                        }
                    }
                    // A refused update (idle, or a demo waiting for an event) leaves done set, so
                    // the pass goes on to draw or sleep instead of spinning.
                    if (DoUpdateFrames()) {
                        timing.updateState = UPDATESTATE_PROCESS_2;
                        timing.drawPending = true;
                        done = false;
                    }
                }
            }
        } else if (timing.updateState == UPDATESTATE_PROCESS_2) {
            quill::ProfileScope phase("BrioAppBase::Process.UPDATESTATE_PROCESS_2");
            timing.updateState = UPDATESTATE_PROCESS_DONE;
            // One update already ran in PROCESS_1, so the rest of the step is added here. At 1.67
            // updates per step the fraction goes 0.67, 1.33, then about 1 after an extra update,
            // which makes five updates in three steps.
            timing.updateFraction += updatesPerStep - 1;
            ProcessSafeDeleteList();
            while (timing.updateFraction >= 1) {
                PlayBackDemoEvents();
                ++timing.catchUpCount;
                if (!DoUpdateFrames()) break;
                ProcessSafeDeleteList();
                timing.updateFraction -= 1;
            }
            UpdateFramesFraction(float(updatesPerStep));
            ProcessSafeDeleteList();
            if (smooth) timing.elapsedPool = std::max(timing.elapsedPool - period - 0.2, 0.0);
            else timing.elapsedPool -= period;
            // While noCatchUpTime runs, time left over is dropped rather than made up with extra
            // updates.
            if (timing.noCatchUpTime > 0) timing.elapsedPool = 0;
            // The draw is left to a later PROCESS_1 pass that finds too little time in the pool
            // for another update, with the messages pumped in between.
            done = false;
        }
        if (done) {
            timing.updateState = UPDATESTATE_PROCESS_DONE;
            timing.catchUpCount = 0;
            if (timing.drawPending) {
                DrawDirtyStuff();
            } else {
                // Sleeps for what the pool still lacks, in whole milliseconds: a period of 10 with
                // 3.5 in the pool sleeps 6. Less than 1 ms is not slept.
                int32_t wait = int32_t(period - timing.elapsedPool);
                if (wait >= 1) {
                    if (!allowSleep) return false;
                    quill::ProfileScope sleep("BrioAppBase::Process.Sleep");
                    ++debug.sleepCount;
                    SleepMs(uint32_t(wait));
                    slept = uint32_t(wait);
                }
            }
        }
    } else {
        // Stopped: nothing advances, but the loop still pumps and deletes.
        timing.updateState = UPDATESTATE_PROCESS_DONE;
    }

    if (loadingThreadStarted && !loadingThreadDone && yieldToLoader) {
        // Leaves about two thirds of the time to the loader. If 12 ms passed and 4 of them were
        // slept, the work was 8 ms and the rest is 2 * 8 - 4 = 12 ms, making 16 ms of rest for 8
        // of work. A single rest is at most 250 ms.
        int32_t work = int32_t(Now() - start) - int32_t(slept);
        int32_t rest = std::min(2 * work - int32_t(slept), 250);
        if (rest > 0) {
            if (!allowSleep) return false;
            quill::ProfileScope sleep("BrioAppBase::Process.Sleep");
            SleepMs(uint32_t(rest));
        }
    }

    ProcessSafeDeleteList();
    return true;
}

uint32_t BrioAppBase::UnfixedFramePeriod() const {
    // An unknown refresh rate counts as 60 Hz, which gives (1000 + 59) / 60 = 17 ms.
    const int32_t rate = screen.refreshRate > 0 ? screen.refreshRate : 60;
    // Rounded up, so that the frames never outrun the display.
    uint32_t period = std::max(uint32_t((1000 + rate - 1) / rate), timing.minFramePeriod);
    // Doubles once per still frame, so 17 ms becomes 34, then 68. The loop ends at kStillDrawMs,
    // so the product cannot overflow however large stillFrames is.
    for (int32_t i = 0; i < timing.stillFrames && period < kStillDrawMs; ++i) period *= 2;
    return std::min(period, kStillDrawMs);
}

// Makes at most one update of the time gathered. With draw false the game advances and the picture
// is left as it is.
bool BrioAppBase::ProcessUnfixed(bool draw) {
    quill::ProfileScope section("BrioAppBase::ProcessUnfixed");
    if (shutdownRequested) Shutdown();
    if (DemoPlaying()) {
        // The recorded frame times pace the updates (at the chosen speed), not the clock's.
        if (!DemoFastForwardStep()) {
            AccumulateElapsedTime();
            // The limit matches the 200 ms cap on the pool in AccumulateElapsedTime. A recorded
            // frame of 100 ms at speed 0.25 would need 400 ms, which the pool could not reach, and
            // playback would stall.
            const double need = timing.speedFactor > 0 ? std::min(timing.frameTime / timing.speedFactor, 200.0) : 0;
            if (!timing.paused && timing.speedFactor > 0 && timing.elapsedPool >= need && DoUpdateFrames()) {
                timing.elapsedPool -= need;
                DrawDirtyStuff();
            }
        }
        ProcessSafeDeleteList();
        timing.updateState = UPDATESTATE_PROCESS_DONE;
        return true;
    }
    AccumulateElapsedTime();
    // The time is taken out of the pool before the pause is tested, so time spent paused is
    // discarded and the game does not jump on resuming. A fraction of a millisecond stays in the
    // pool.
    timing.frameTime = int32_t(timing.elapsedPool);
    timing.elapsedPool -= timing.frameTime;
    if (!timing.paused && timing.frameTime > 0 && DoUpdateFrames() && draw) DrawDirtyStuff();
    ProcessSafeDeleteList();
    timing.updateState = UPDATESTATE_PROCESS_DONE;
    return true;
}

void BrioAppBase::AccumulateElapsedTime() {
    uint32_t now = Now();
    // Zero means that no sample exists yet; the first call just records one, as there is nothing
    // to measure from.
    if (timing.lastTimeSample != 0) {
        uint32_t elapsed = now - timing.lastTimeSample;
        // The cap keeps a long stall from being replayed as a burst of updates: after 5 seconds
        // without a call the pool holds 200 ms.
        timing.elapsedPool = std::min(timing.elapsedPool + elapsed, 200.0);
        if (timing.noCatchUpTime > 0)
            timing.noCatchUpTime = int32_t(std::max<int64_t>(int64_t(timing.noCatchUpTime) - elapsed, 0));
    }
    timing.lastTimeSample = now;
}

// Discards the time up to now, so that the next update does not account for it.
void BrioAppBase::ResetElapsedTime() {
    timing.lastTimeSample = Now();
    timing.elapsedPool = 0;
}

// Runs one update unless something forbids it, and returns false if none ran. LoadingComplete is
// called from here, so it happens between two updates on the looping thread rather than on the
// loader's.
bool BrioAppBase::DoUpdateFrames() {
    if (timing.idleSuspended) return false;
    if (DemoPlaying()) {
        // In playback, loading completes when the live loader has finished and the recorded event
        // has been reached, whichever comes last.
        if (loadingThreadDone && !loadingComplete && demoLoadingCompleteSeen) {
            loadingComplete = true;
            yieldToLoader = false;
            LoadingComplete();
        }
        // The live loader and the recording stay in step; a due event is applied first.
        if (loadingComplete != demoLoadingCompleteSeen || timing.updateCount == demoLastEventUpdate || demoEnded)
            return false;
    } else {
        if (loadingThreadDone && !loadingComplete) {
            // Set before LoadingComplete runs, so an update made from inside that call does not
            // enter this branch again.
            loadingComplete = true;
            yieldToLoader = false;
            LoadingComplete();
            if (DemoRecording()) RecordCommand(timing.updateCount, kDemoLoadingComplete);
        }
        // The frame time is recorded when it differs from the last one written, ahead of the
        // update it applies to. It is stored in 16 bits, hence the clamp.
        if (DemoRecording() && timing.frameTime != demoRecordedFrameTime) {
            RecordCommand(timing.updateCount, kDemoFrameTime);
            PutBits(uint32_t(std::clamp(timing.frameTime, 0, 0xFFFF)), 16);
            demoRecordedFrameTime = timing.frameTime;
        }
    }
    UpdateFrames();
    return true;
}

void BrioAppBase::UpdateFrames() {
    quill::ProfileScope section("UpdateFrames()");
    // Counts while minimized too: the widgets stand still then, but music, sound and image
    // cleaning go on.
    ++timing.updateCount;
    if (!window.minimized && widgetManager->UpdateFrame()) ++debug.changedUpdateCount;
    if (musicInterface) musicInterface->Update();
    if (soundManager) soundManager->Update();
    CleanSharedImages();
}

void BrioAppBase::UpdateFramesFraction(float fraction) {
    if (timing.vsyncUpdates && !window.minimized) widgetManager->UpdateFrameFraction(fraction);
}

bool BrioAppBase::DrawDirtyStuff() {
    quill::ProfileScope section("BrioAppBase::DrawDirtyStuff");
    if (timing.idleSuspended) {
        timing.drawPending = false;
        timing.nothingDrawn = true;
        return false;
    }

    RenderStatisticsOverlay();
    const uint32_t start = Now();
    // Makes Redraw return at once if it is called while the widgets are drawing, so that a
    // half-drawn picture is not presented.
    timing.drawing = true;
    debug.frameTriangles = 0;
    debug.frameDrawCalls = 0;
    const bool drawn = widgetManager->DrawScreen();
    // The peaks start afresh when drawCount stands at a multiple of 100, so they describe recent
    // frames rather than the whole run.
    if (debug.drawCount % 100 == 0) debug.peakTriangles = debug.peakDrawCalls = 0;
    debug.peakTriangles = std::max(debug.peakTriangles, debug.frameTriangles);
    debug.peakDrawCalls = std::max(debug.peakDrawCalls, debug.frameDrawCalls);
    timing.drawing = false;

    uint32_t now = Now();
    // Presents if a widget drew, if a second has passed without a present or if the cursor needs
    // it, but not before nextDrawTime. The signed difference keeps that comparison right across a
    // wrap of the tick counter.
    if ((drawn || now - timing.lastDrawTime > 999 || input.cursorRedrawNeeded) &&
        int32_t(now - timing.nextDrawTime) >= 0) {
        ++debug.drawCount;
        timing.nothingDrawn = false;
        debug.drawTime += int32_t(now - start);
        CopyStatisticsOverlay();
        timing.lastDrawTime = now;
        uint32_t presentStart = Now();
        Redraw(nullptr);
        // Presenting may block until the display refreshes. Adding that time to the pool is what
        // drives smooth pacing in Process.
        AccumulateElapsedTime();
        now = Now();
        debug.lastPresentTime = int32_t(now - presentStart);

        if (!loadingThreadStarted || loadingThreadDone) {
            timing.nextDrawTime = now;
        } else {
            // During loading, frames are spaced out to leave time for the loader: the cost of this
            // one, at least 15 ms, plus 35. A 5 ms frame puts the next one 50 ms after the
            // previous due time, a 40 ms frame 75. A due time already past becomes now.
            uint32_t next = timing.nextDrawTime + uint32_t(std::max<int32_t>(int32_t(now - start), 15)) + 35;
            timing.nextDrawTime = int32_t(now - next) > 0 ? now : next;
        }
        timing.drawPending = false;
        input.cursorRedrawNeeded = false;
        return true;
    }
    timing.drawPending = false;
    // With nothing presented there is no display wait to pace the loop, so this makes the next
    // Process call use the clock and sleep.
    timing.nothingDrawn = true;
    return false;
}

void BrioAppBase::Redraw(const Rect* area) {
    quill::ProfileScope section("BrioAppBase::Redraw");
    if (timing.drawing || closing || timing.idleSuspended) return;
    if (PresentDisplay(area)) ++debug.presentCount;
}

// Use this for a widget that may still be on the call stack, such as one closing itself in its own
// handler. The list takes over ownership.
void BrioAppBase::DeleteWidgetLater(Widget* widget) {
    if (widget) safeDeleteList.emplace_back(timing.updateDepth, widget);
}

void BrioAppBase::ProcessSafeDeleteList() {
    quill::ProfileScope section("BrioAppBase::ProcessSafeDeleteList");
    // Deleting a widget may queue more; the list keeps its place across appends.
    for (auto it = safeDeleteList.begin(); it != safeDeleteList.end();) {
        // An entry queued at a shallower depth may belong to a handler still running beneath this
        // nested step, so it waits until the depth has come back down. One queued at depth 1
        // survives a pass at depth 2 and is deleted at depth 1.
        if (it->first < timing.updateDepth) {
            ++it;
            continue;
        }
        Widget* widget = it->second;
        // Taken off the list first, so the entry is gone by the time the destructor runs.
        it = safeDeleteList.erase(it);
        delete widget;
    }
}

void BrioAppBase::Shutdown() {
    const uint32_t mainId = mainThreadId;
    // Another thread leaves a request that Process or ProcessUnfixed picks up, since the work
    // below touches the window and joins a thread. With no main thread id known yet, the caller
    // does the work itself.
    if (mainId != 0 && platform::os::current_thread_id() != mainId) {
        shutdownRequested = true;
        return;
    }
    // The exchange lets just one call through, even if closing leads back here.
    if (closing.exchange(true)) return;
    updateAppInterrupted = true;
    ShuttingDown();

    // Puts back the volumes saved aside for the demo, before the registry write below.
    if (playingDemo) {
        SetMusicVolume(sound.savedMusicVolume);
        SetSfxVolume(sound.savedSfxVolume);
    }

    // closing is already set at this point; the join blocks until the cursor thread's procedure
    // has returned.
    mCursorThread.join();
    cursorThreadRunning = false;

    if (musicInterface) musicInterface->StopAllMusic();
    if (window.mainWindow) window.mainWindow->hide();

    // Settings that were not read are not written, so values still at their defaults do not
    // replace the stored ones.
    if (registryRead) WriteToRegistry();
}

// --- threads ---

void BrioAppBase::LaunchLoadingThread() {
    if (loadingThreadStarted) return;
    yieldToLoader = true;
    // Both flags are set before the loader runs, so progress queries and the resting in Process
    // apply from its first moment.
    loadingThreadStarted = true;
    // A scenario loads here too, so its first update finds the loading done on every machine.
    if (platform::os::workers_ordered() || !mLoadingThread.start([this] {
            platform::os::pause_worker_pass();
            RunLoadingThread();
        })) {
        // Without a thread the loading runs here, before the loop starts.
        RunLoadingThread();
    }
}

void BrioAppBase::RunLoadingThread() {
    LoadingThreadProc();
    quill::log_info().open() << "Resource Loading Time: " << int32_t(Now() - startTick) << '\n';
    // Must stay last: DoUpdateFrames takes this flag as leave to call LoadingComplete, which may
    // use everything the loader produced.
    loadingThreadDone = true;
}

void BrioAppBase::AwaitLoadingThread() {
    // Loading that ran without a thread has nothing to wait for.
    if (loadingThreadStarted && mLoadingThread.running()) mLoadingThread.wait(platform::os::kWaitForever);
}

double BrioAppBase::GetLoadingThreadProgress() {
    if (loadingComplete) return 1.0;
    int32_t total = loadingTotal;
    // A total of zero means the amount of work is not known yet; it reports 0 and avoids the
    // division.
    if (!loadingThreadStarted || total == 0) return 0.0;
    // 30 of 120 gives 0.25. The limit covers a loader that counts more items than were announced.
    // The exact 1.0 of a finished load comes from loadingComplete above.
    return std::min(double(loadingDone) / total, 1.0);
}

}  // namespace Brio
