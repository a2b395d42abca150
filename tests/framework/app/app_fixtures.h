// An application object for tests: its own clock, no process exit, a work area and a music log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/brio_app_base.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/widget.h"
#include "platform/window/message_pump.h"

namespace sunvale_test {

// What EndProgram would have ended the process with.
struct ProgramEnded {
    int code;
};

// Remembers every volume it was given.
class VolumeLogMusic : public Brio::MusicInterface {
public:
    explicit VolumeLogMusic(std::vector<double>* log) : log_(log) {}
    void SetVolume(double volume) override { log_->push_back(volume); }

private:
    std::vector<double>* log_;
};

class TestApp : public Brio::BrioAppBase {
public:
    // The loop's clock starts here; sleeping moves it on.
    explicit TestApp(uint32_t start = 1000) : clock(start) {
        UseClock();
        startTick = clock;
        timing.lastDrawTime = clock;
        timing.nextDrawTime = clock;
    }
    ~TestApp() override { platform::window::set_tick_source({}); }

    // The framework's own names (CamelCase), as the application's methods beside them.
    // NOLINTBEGIN(readability-identifier-naming)
    void UseClock() {
        platform::window::set_tick_source([this] { return clock; });
    }

    // Runs steps until the clock has moved `ms` on (only sleeping moves it).
    void RunFor(uint32_t ms) {
        const uint32_t end = clock + ms;
        for (int guard = 0; int32_t(clock - end) < 0 && guard < 100000; ++guard) UpdateAppStep(nullptr);
    }
    // Runs steps without time passing until the loop only wants to sleep.
    void Settle() {
        const bool allow = timing.processAllowSleep;
        timing.processAllowSleep = false;
        for (int quiet = 0, guard = 0; quiet < 8 && guard < 10000; ++guard) {
            int32_t before = timing.updateCount;
            UpdateAppStep(nullptr);
            quiet = timing.updateCount == before ? quiet + 1 : 0;
        }
        timing.processAllowSleep = allow;
    }
    // NOLINTEND(readability-identifier-naming)

    uint32_t clock;
    Brio::Rect workArea{0, 30, 1600, 1000};
    std::vector<double> musicVolumes;
    std::vector<bool> windowedSwitches;
    bool recordSwitches = false;
    std::vector<int> displayResults;  // answered in turn by the display start; 0 when used up
    int restoredFromNotify = 0;
    int shuttingDownCalls = 0;

    void SetWindowedMode(bool windowed_mode) override {
        if (recordSwitches) windowedSwitches.push_back(windowed_mode);
        else BrioAppBase::SetWindowedMode(windowed_mode);
    }
    void RestoreFromNotify(int32_t wparam, int32_t lparam) override {
        ++restoredFromNotify;
        BrioAppBase::RestoreFromNotify(wparam, lparam);
    }
    void ShuttingDown() override { ++shuttingDownCalls; }
    Brio::MusicInterface* CreateMusicInterface(Window*) override { return new VolumeLogMusic(&musicVolumes); }

protected:
    // The test's process stays in its private home: the program's folder is the build folder
    // that every test process shares.
    bool KeepWorkingFolder(const std::string&) override { return true; }
    void EndProgram(int exit_code) override { throw ProgramEnded{exit_code}; }
    void SleepMs(uint32_t milliseconds) override { clock += milliseconds; }
    Brio::Rect GetWorkArea() override { return workArea; }
    int StartDisplayInterface(int32_t& display_width, int32_t& display_height, Brio::Rect& present_rect) override {
        if (!displayResults.empty()) {
            int result = displayResults.front();
            displayResults.erase(displayResults.begin());
            if (result != 0) return result;
        }
        return BrioAppBase::StartDisplayInterface(display_width, display_height, present_rect);
    }
};

// Lock files and message sockets of the single-instance check stay in the test's private home.
inline void private_instance_folder() {
    std::string folder = std::string(std::getenv("HOME")) + "/run";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// Tells the test when it is destroyed.
class CountedWidget : public Brio::Widget {
public:
    explicit CountedWidget(int* deaths) : deaths_(deaths) {}
    ~CountedWidget() override { ++*deaths_; }

private:
    int* deaths_;
};

}  // namespace sunvale_test
