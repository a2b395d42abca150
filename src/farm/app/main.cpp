// The game's entry point: until the game's own start-up exists, the engine shows the sample
// logos and ends when they are over or a click or key cuts them short.
//
// "--scenario FOLDER --dump FILE" runs FOLDER/input.txt instead of the loop (stepped clock,
// recorded input, configuration kept in memory) and writes the state dump to FILE.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/app/logo_application.h"
#include "kestrel/gui/app/scenario_runner.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"

namespace {

// The scenario's options; any other command line belongs to the framework, which reads it itself.
struct SunValeOptions {
    std::string scenario;
    std::string dump;
    bool valid = true;
};

SunValeOptions read_sun_vale_options(int argc, char** argv) {
    SunValeOptions options;
    bool scenario_mode = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--scenario" || name == "--dump") scenario_mode = true;
    }
    if (!scenario_mode) return options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if ((name == "--scenario" || name == "--dump") && i + 1 < argc) {
            (name == "--scenario" ? options.scenario : options.dump) = argv[++i];
        } else {
            options.valid = false;
        }
    }
    if (options.scenario.empty() || options.dump.empty()) options.valid = false;
    return options;
}

std::unique_ptr<quill::kestrel::LogoApplication> make_sun_vale_app() {
    auto app = std::make_unique<quill::kestrel::LogoApplication>(
        std::vector<std::string>{"data/logos/logo_0.png", "data/logos/logo_1.png"});
    app->companyName = "Quillon77";
    app->productName = "SunVale";
    app->registryKey = app->companyName + "\\" + app->productName;
    app->title = u"Sun Vale";
    app->width = 1024;
    app->height = 768;
    // The program starts in the content's folder (scripts/run); the framework would otherwise
    // enter the program's own folder, where no data lies. "-changedir=" still wins.
    app->changeDir = platform::os::current_folder();
    // Between updates the loop sleeps instead of spinning.
    app->processAllowSleep = true;
    return app;
}

int run_sun_vale_scenario(const SunValeOptions& options) {
    try {
        quill::kestrel::ScenarioRunner runner(quill::kestrel::load_scenario_script(options.scenario + "/input.txt"));
        auto app = make_sun_vale_app();
        // The framework's own options (demos and the like) stay out of a scenario.
        app->commandLineRead = true;
        runner.run(*app);
        const std::string dump = runner.dump(*app);
        app.reset();
        if (!platform::os::save_file(options.dump, dump.data(), dump.size())) {
            std::fprintf(stderr, "sun_vale: cannot write %s\n", options.dump.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sun_vale: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const SunValeOptions options = read_sun_vale_options(argc, argv);
    if (!options.valid) {
        std::fprintf(stderr, "usage: sun_vale [--scenario FOLDER --dump FILE]\n");
        return 2;
    }
    if (!options.scenario.empty()) return run_sun_vale_scenario(options);
    auto app = make_sun_vale_app();
    const int code = app->run();
    app.reset();
    return code;
}
