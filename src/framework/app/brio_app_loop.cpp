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
#include "platform/window/message_pump.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace Brio {

void BrioAppBase::Start() {
    if (closing) return;
    // Raising thread priorities needs privileges an ordinary process lacks; the threads run as
    // they are.
    if (!cursorThreadRunning) {
        cursorThreadRunning = true;
        if (!mCursorThread.start([this] { CursorThreadProc(); })) cursorThreadRunning = false;
    }
    if (loadOnStart && !loadingThreadStarted) LaunchLoadingThread();
    if (mainWindow) {
        mainWindow->show(true);
        mainWindow->bring_to_front();
    }

    loopRunning = true;
    mLoopStartTick = Now();
    lastInputTime = mLoopStartTick;
    lastTimerTick = mLoopStartTick;

    MainLoop();
    ProcessSafeDeleteList();
    loopRunning = false;
    AwaitLoadingThread();

    double seconds = (Now() - mLoopStartTick) / 1000.0;
    std::string statistics = FormatString("Seconds       = %g\r\n", seconds);
    statistics += FormatString("Sleep Count   = %d\r\n", sleepCount);
    statistics += FormatString("Update Count  = %d\r\n", updateCount);
    statistics += FormatString("Draw Count    = %d\r\n", drawCount);
    statistics += FormatString("Draw Time     = %d\r\n", drawTime);
    statistics += FormatString("Screen Blt    = %d\r\n", lastPresentTime);
    if (drawTime + lastPresentTime > 0)
        statistics += FormatString("Avg FPS       = %d\r\n", drawCount * 1000 / (drawTime + lastPresentTime));
    // The debugger output is the terminal here, so the figures go there only when asked for.
    quill::log_info().open() << "Run statistics:\n" << statistics;
    if (runStatisticsToDebugOutput) platform::os::debug_output(statistics);

    AfterLoop();
    WriteToRegistry();
}

void BrioAppBase::MainLoop() {
    while (!closing) {
        updateAppInterrupted = false;
        UpdateApp();
    }
}

bool BrioAppBase::UpdateApp() {
    bool updated = false;
    do {
        if (!UpdateAppStep(&updated)) return false;
    } while (!updated);
    return true;
}

bool BrioAppBase::UpdateAppStep(bool* updated) {
    quill::ProfileScope section("BrioAppBase::UpdateAppStep");
    if (updated) *updated = false;
    if (updateAppInterrupted) return false;
    if (updateState == UPDATESTATE_PROCESS_DONE) updateState = UPDATESTATE_MESSAGES;
    ++updateDepth;

    if (updateState == UPDATESTATE_MESSAGES) {
        quill::ProfileScope messages("BrioAppBase::UpdateAppStep.UPDATESTATE_MESSAGES");
        platform::window::Message message;
        while (!closing && platform::window::peek_message(message)) {
            // A quit message for the thread ends the program like a close.
            if (message.message == platform::window::WM_QUIT) Shutdown();
            else platform::window::dispatch_message(message);
        }
        PlayBackDemoEvents();
        if (!DispatchQueuedMessages(false)) updateState = UPDATESTATE_PROCESS_1;
    } else if (freezeMode == 0) {
        quill::ProfileScope process("BrioAppBase::UpdateAppStep.Process");
        int32_t before = updateCount;
        Process(processAllowSleep);
        if (updated && updateCount != before) *updated = true;
    } else if (freezeMode == 2) {
        quill::ProfileScope sleep("BrioAppBase::UpdateAppStep.Sleep");
        SleepMs(uint32_t(updateInterval));
        updateState = UPDATESTATE_PROCESS_DONE;
    } else {
        quill::ProfileScope once("BrioAppBase::UpdateAppStep.DoUpdateFrames");
        freezeMode = 2;
        DoUpdateFrames();
        UpdateFramesFraction(1.0f);
        DrawDirtyStuff();
    }

    --updateDepth;
    return true;
}

bool BrioAppBase::Process(bool allowSleep) {
    quill::ProfileScope section("BrioAppBase::Process");
    if (unfixedUpdates) {
        ProcessUnfixed();
        return true;
    }
    if (shutdownRequested) Shutdown();

    const bool smooth = !playingDemo && vsyncUpdates && !nothingDrawn && !vsyncTooFast && (!windowed || waitForVSync);
    const bool running = !paused && speedFactor > 0;
    double period = 0;
    double updatesPerStep = 1;
    if (running) {
        if (smooth && refreshRate > 0) {
            period = 1000.0 / refreshRate / speedFactor;
            updatesPerStep = 1000.0 / (double(updateInterval) * refreshRate);
        } else {
            period = updateInterval / speedFactor;
        }
    }
    frameTime = updateInterval;
    if (DemoFastForwardStep()) {
        // The pump runs between the stretches, so the window still answers.
        updateState = UPDATESTATE_PROCESS_DONE;
        return true;
    }

    const uint32_t start = Now();
    uint32_t slept = 0;
    if (running) {
        if (!smooth) AccumulateElapsedTime();
        bool done = true;
        if (updateState == UPDATESTATE_PROCESS_1) {
            quill::ProfileScope phase("BrioAppBase::Process.UPDATESTATE_PROCESS_1");
            ++catchUpCount;
            const bool forceDraw = catchUpCount >= int32_t(std::ceil(speedFactor * 10)) && loadingComplete;
            if (!forceDraw) {
                double threshold = period;
                if (smooth) threshold = drawPending ? std::floor(period * 0.75) : 0;
                if (elapsedPool >= threshold) {
                    if (!playingDemo && speedFactor == 1.0 && updateInterval > 0) {
                        // Presenting that does not wait for the refresh would run vsync pacing too fast.
                        uint32_t every = uint32_t((updateInterval + 999) / updateInterval);
                        if (++vsyncCheckUpdates >= every) {
                            vsyncCheckUpdates = 0;
                            uint32_t now = Now();
                            if (now - vsyncCheckTime > 800) vsyncFastChecks = 0;
                            else if (++vsyncFastChecks >= 3) vsyncTooFast = true;
                            vsyncCheckTime = now;
                        }
                    }
                    if (DoUpdateFrames()) {
                        updateState = UPDATESTATE_PROCESS_2;
                        drawPending = true;
                        done = false;
                    }
                }
            }
        } else if (updateState == UPDATESTATE_PROCESS_2) {
            quill::ProfileScope phase("BrioAppBase::Process.UPDATESTATE_PROCESS_2");
            updateState = UPDATESTATE_PROCESS_DONE;
            updateFraction += updatesPerStep - 1;
            ProcessSafeDeleteList();
            while (updateFraction >= 1) {
                PlayBackDemoEvents();
                ++catchUpCount;
                if (!DoUpdateFrames()) break;
                ProcessSafeDeleteList();
                updateFraction -= 1;
            }
            UpdateFramesFraction(float(updatesPerStep));
            ProcessSafeDeleteList();
            if (smooth) elapsedPool = std::max(elapsedPool - period - 0.2, 0.0);
            else elapsedPool -= period;
            if (noCatchUpTime > 0) elapsedPool = 0;
            done = false;
        }
        if (done) {
            updateState = UPDATESTATE_PROCESS_DONE;
            catchUpCount = 0;
            if (drawPending) {
                DrawDirtyStuff();
            } else {
                int32_t wait = int32_t(period - elapsedPool);
                if (wait >= 1) {
                    if (!allowSleep) return false;
                    quill::ProfileScope sleep("BrioAppBase::Process.Sleep");
                    ++sleepCount;
                    SleepMs(uint32_t(wait));
                    slept = uint32_t(wait);
                }
            }
        }
    } else {
        // Stopped: nothing advances, but the loop still pumps and deletes.
        updateState = UPDATESTATE_PROCESS_DONE;
    }

    if (loadingThreadStarted && !loadingThreadDone && yieldToLoader) {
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

bool BrioAppBase::ProcessUnfixed() {
    quill::ProfileScope section("BrioAppBase::ProcessUnfixed");
    if (shutdownRequested) Shutdown();
    if (DemoPlaying()) {
        // The recorded frame times pace the updates (at the chosen speed), not the clock's.
        if (!DemoFastForwardStep()) {
            AccumulateElapsedTime();
            const double need = speedFactor > 0 ? std::min(frameTime / speedFactor, 200.0) : 0;
            if (!paused && speedFactor > 0 && elapsedPool >= need && DoUpdateFrames()) {
                elapsedPool -= need;
                DrawDirtyStuff();
            }
        }
        ProcessSafeDeleteList();
        updateState = UPDATESTATE_PROCESS_DONE;
        return true;
    }
    AccumulateElapsedTime();
    frameTime = int32_t(elapsedPool);
    elapsedPool -= frameTime;
    if (!paused && frameTime > 0 && DoUpdateFrames()) DrawDirtyStuff();
    ProcessSafeDeleteList();
    updateState = UPDATESTATE_PROCESS_DONE;
    return true;
}

void BrioAppBase::AccumulateElapsedTime() {
    uint32_t now = Now();
    if (lastTimeSample != 0) {
        uint32_t elapsed = now - lastTimeSample;
        elapsedPool = std::min(elapsedPool + elapsed, 200.0);
        if (noCatchUpTime > 0) noCatchUpTime = int32_t(std::max<int64_t>(int64_t(noCatchUpTime) - elapsed, 0));
    }
    lastTimeSample = now;
}

void BrioAppBase::ResetElapsedTime() {
    lastTimeSample = Now();
    elapsedPool = 0;
}

bool BrioAppBase::DoUpdateFrames() {
    if (idleSuspended) return false;
    if (DemoPlaying()) {
        if (loadingThreadDone && !loadingComplete && demoLoadingCompleteSeen) {
            loadingComplete = true;
            yieldToLoader = false;
            LoadingComplete();
        }
        // The live loader and the recording stay in step; a due event is applied first.
        if (loadingComplete != demoLoadingCompleteSeen || updateCount == demoLastEventUpdate || demoEnded) return false;
    } else {
        if (loadingThreadDone && !loadingComplete) {
            loadingComplete = true;
            yieldToLoader = false;
            LoadingComplete();
            if (DemoRecording()) RecordCommand(updateCount, kDemoLoadingComplete);
        }
        if (DemoRecording() && frameTime != demoRecordedFrameTime) {
            RecordCommand(updateCount, kDemoFrameTime);
            PutBits(uint32_t(std::clamp(frameTime, 0, 0xFFFF)), 16);
            demoRecordedFrameTime = frameTime;
        }
    }
    UpdateFrames();
    return true;
}

void BrioAppBase::UpdateFrames() {
    quill::ProfileScope section("UpdateFrames()");
    ++updateCount;
    if (!minimized && widgetManager->UpdateFrame()) ++changedUpdateCount;
    if (musicInterface) musicInterface->Update();
    if (soundManager) soundManager->Update();
    CleanSharedImages();
}

void BrioAppBase::UpdateFramesFraction(float fraction) {
    if (vsyncUpdates && !minimized) widgetManager->UpdateFrameFraction(fraction);
}

bool BrioAppBase::DrawDirtyStuff() {
    quill::ProfileScope section("BrioAppBase::DrawDirtyStuff");
    if (idleSuspended) {
        drawPending = false;
        nothingDrawn = true;
        return false;
    }

    RenderStatisticsOverlay();
    const uint32_t start = Now();
    drawing = true;
    frameTriangles = 0;
    frameDrawCalls = 0;
    const bool drawn = widgetManager->DrawScreen();
    if (drawCount % 100 == 0) peakTriangles = peakDrawCalls = 0;
    peakTriangles = std::max(peakTriangles, frameTriangles);
    peakDrawCalls = std::max(peakDrawCalls, frameDrawCalls);
    drawing = false;

    uint32_t now = Now();
    if ((drawn || now - lastDrawTime > 999 || cursorRedrawNeeded) && int32_t(now - nextDrawTime) >= 0) {
        ++drawCount;
        nothingDrawn = false;
        drawTime += int32_t(now - start);
        CopyStatisticsOverlay();
        lastDrawTime = now;
        uint32_t presentStart = Now();
        Redraw(nullptr);
        AccumulateElapsedTime();
        now = Now();
        lastPresentTime = int32_t(now - presentStart);

        if (!loadingThreadStarted || loadingThreadDone) {
            nextDrawTime = now;
        } else {
            uint32_t next = nextDrawTime + uint32_t(std::max<int32_t>(int32_t(now - start), 15)) + 35;
            nextDrawTime = int32_t(now - next) > 0 ? now : next;
        }
        drawPending = false;
        cursorRedrawNeeded = false;
        return true;
    }
    drawPending = false;
    nothingDrawn = true;
    return false;
}

void BrioAppBase::Redraw(const Rect* area) {
    quill::ProfileScope section("BrioAppBase::Redraw");
    if (drawing || closing || idleSuspended) return;
    if (PresentDisplay(area)) ++presentCount;
}

void BrioAppBase::DeleteWidgetLater(Widget* widget) {
    if (widget) safeDeleteList.emplace_back(updateDepth, widget);
}

void BrioAppBase::ProcessSafeDeleteList() {
    quill::ProfileScope section("BrioAppBase::ProcessSafeDeleteList");
    // Deleting a widget may queue more; the list keeps its place across appends.
    for (auto it = safeDeleteList.begin(); it != safeDeleteList.end();) {
        if (it->first < updateDepth) {
            ++it;
            continue;
        }
        Widget* widget = it->second;
        it = safeDeleteList.erase(it);
        delete widget;
    }
}

void BrioAppBase::Shutdown() {
    const uint32_t mainId = mainThreadId;
    if (mainId != 0 && platform::os::current_thread_id() != mainId) {
        shutdownRequested = true;
        return;
    }
    if (closing.exchange(true)) return;
    updateAppInterrupted = true;
    ShuttingDown();

    if (playingDemo) {
        SetMusicVolume(savedMusicVolume);
        SetSfxVolume(savedSfxVolume);
    }

    mCursorThread.join();
    cursorThreadRunning = false;

    if (musicInterface) musicInterface->StopAllMusic();
    if (mainWindow) mainWindow->hide();

    if (registryRead) WriteToRegistry();
}

// --- threads ---

void BrioAppBase::LaunchLoadingThread() {
    if (loadingThreadStarted) return;
    yieldToLoader = true;
    loadingThreadStarted = true;
    if (!mLoadingThread.start([this] { RunLoadingThread(); })) {
        // Without a thread the loading runs here, before the loop starts.
        RunLoadingThread();
    }
}

void BrioAppBase::RunLoadingThread() {
    LoadingThreadProc();
    platform::os::debug_output(FormatString("Resource Loading Time: %d\r\n", int32_t(Now() - startTick)));
    loadingThreadDone = true;
}

void BrioAppBase::AwaitLoadingThread() {
    if (loadingThreadStarted && mLoadingThread.running()) mLoadingThread.wait(platform::os::kWaitForever);
}

double BrioAppBase::GetLoadingThreadProgress() {
    if (loadingComplete) return 1.0;
    int32_t total = loadingTotal;
    if (!loadingThreadStarted || total == 0) return 0.0;
    return std::min(double(loadingDone) / total, 1.0);
}

}  // namespace Brio
