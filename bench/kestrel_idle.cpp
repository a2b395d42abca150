// What a still screen costs: the engine application shows one logo for five seconds on the real
// clock, headless (SDL's dummy drivers), with the loop allowed to sleep (the program's default)
// and not. "core_share" is the process's processor time (every thread, user and system) over the
// wall time of the loop: 1 is one whole core. "draws_per_second" counts the frames presented.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/imagelib/image_lib.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/app/logo_application.h"
#include "kestrel/gui/screens/logo_fader_screen.h"

namespace {

using quill::kestrel::LogoApplication;

double idle_processor_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A private home for the run's files (settings stay in memory; the log and the lock do not).
class IdleBenchHome {
public:
    IdleBenchHome() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "sunvale-idle-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        setenv("HOME", root_.c_str(), 1);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            unsetenv(name);
        ImageLib::Image logo;
        if (!logo.Allocate(256, 192)) std::abort();
        for (int32_t i = 0; i < 256 * 192; ++i) logo.mBits[i] = (i / 256) % 2 ? 0xFFF6C83Eu : 0xFF4E9A3Bu;
        logo_ = root_ + "/logo.png";
        if (!ImageLib::WritePngImage(logo_, &logo)) std::abort();
    }
    ~IdleBenchHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& logo() const { return logo_; }

private:
    std::string root_;
    std::string logo_;
};

void StillScreen(benchmark::State& state) {
    static IdleBenchHome home;
    const bool sleeping = state.range(0) != 0;
    for (auto _ : state) {
        LogoApplication app({home.logo()});
        app.productName = "SunValeIdleBench";
        app.sound.noSoundDevice = true;
        app.commandLineRead = true;
        app.screen.width = 1024;
        app.screen.height = 768;
        app.keep_configuration_in_memory();
        quill::kestrel::app_config().set("app/@allow_sleep", sleeping);
        app.Init();
        if (!app.logo_screen()) {
            state.SkipWithError("no logo screen");
            break;
        }
        // No fades: the one logo stands still for the whole run.
        app.logo_screen()->set_fade_time(0.0f);
        app.logo_screen()->set_display_time(5.0f);
        const double processor = idle_processor_seconds();
        const auto start = std::chrono::steady_clock::now();
        app.Start();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["core_share"] = (idle_processor_seconds() - processor) / wall;
        state.counters["draws_per_second"] = double(app.debug.drawCount) / wall;
    }
}
BENCHMARK(StillScreen)->ArgName("sleep")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
