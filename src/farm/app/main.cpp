// The game's entry point: finds the content, enters it and runs the game's start-up.
//
//   sun_vale [--data FOLDER] [--stats] [framework options]
//   sun_vale [--data FOLDER] --scenario FOLDER --dump FILE [--shots FOLDER]
//
// The content is found beside the program wherever it is started from (see data_folder.h);
// "--stats" also prints the run statistics, which always go to the log. "--scenario" runs
// FOLDER/input.txt instead of the loop (stepped clock, recorded input, configuration kept in
// memory; a script with "live" then goes on in the loop until the program ends) and writes the
// state dump to FILE: the screens, the game's state and the errors logged; "--shots" writes the frames its "shot" lines
// name as NAME.png into FOLDER (scripts/screenshots). A scenario whose "check" lines the dump does
// not meet ends with status 4 after writing the dump. "--front-end" is accepted and changes nothing.
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "farm/app/app.h"
#include "farm/app/farm_wiring.h"
#include "farm/app/game_main.h"
#include "farm/app/scenario_state.h"
#include "farm/base/data_folder.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/gui/app/scenario_checks.h"
#include "kestrel/gui/app/scenario_runner.h"
#include "kestrel/sound/music_player.h"
#include "platform/os/disk_text.h"
#include "platform/os/file_system.h"
#include "platform/os/process.h"
#include "platform/os/safe_save.h"
#include "platform/window/message_box.h"
#include "platform/window/video.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"
#include "quill/log/report_error.h"

#ifndef SUNVALE_SOURCE_DATA
#define SUNVALE_SOURCE_DATA ""
#endif

namespace {

struct SunValeOptions {
    std::string data;
    std::string scenario;
    std::string dump;
    std::string shots;  // where a scenario's "shot" frames are written as NAME.png
    bool stats = false;
    // What is left belongs to the framework, which reads it as one Windows-style line.
    std::vector<std::string> framework;
    bool valid = true;
};

// A path named on the command line, taken from the folder the program was started in (the
// program enters its data folder before it writes the dump).
std::string started_path(const char* argument) {
    std::string path = platform::os::from_disk_text(argument);
    if (!path.empty() && path[0] != '/') path = platform::os::current_folder() + "/" + path;
    return path;
}

SunValeOptions read_sun_vale_options(int argc, char** argv) {
    SunValeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool takes_value = name == "--data" || name == "--scenario" || name == "--dump" || name == "--shots";
        if (takes_value && i + 1 >= argc) {
            options.valid = false;
        } else if (name == "--data") {
            options.data = started_path(argv[++i]);
        } else if (name == "--scenario") {
            options.scenario = started_path(argv[++i]);
        } else if (name == "--dump") {
            options.dump = started_path(argv[++i]);
        } else if (name == "--shots") {
            options.shots = started_path(argv[++i]);
        } else if (name == "--stats") {
            options.stats = true;
        } else if (name == "--front-end") {
            // Scenarios written before the game's start-up existed ask for it; it always runs now.
        } else {
            options.framework.push_back(platform::os::from_disk_text(argv[i]));
        }
    }
    const bool scenario_mode = !options.scenario.empty() || !options.dump.empty() || !options.shots.empty();
    if (scenario_mode && (options.scenario.empty() || options.dump.empty() || !options.framework.empty()))
        options.valid = false;
    return options;
}

// A player's run: the framework reads only the options that are its own.
class PlayerRun : public sun_vale::GameRun {
public:
    explicit PlayerRun(const SunValeOptions& options) : options_(options) {}

    void prepare(sun_vale::App& app) override {
        if (!options_.framework.empty()) app.ParseCommandLine(platform::os::join_command_line(options_.framework));
        app.commandLineRead = true;
        // The loop sleeps between updates unless the configuration turns it off.
        quill::kestrel::App::allow_sleep_value().set_default(true);
        app.debug.runStatisticsToDebugOutput = options_.stats;
    }

private:
    const SunValeOptions& options_;
};

// A scenario's run: its clock, its input and its dump in place of the loop.
class ScenarioRun : public sun_vale::GameRun {
public:
    ScenarioRun(quill::kestrel::ScenarioScript script, const std::string& shots) : runner_(std::move(script)) {
        if (!shots.empty())
            runner_.set_shot_handler([this, shots](const std::string& name, const Frame& frame) {
                write_shot(shots + "/" + name + ".png", frame);
            });
        runner_.set_note_handler([this](const std::string& name, int step) {
            notes_ += "note " + name + " after update " + std::to_string(step) + ":\n";
            if (!app_) return;
            std::istringstream lines(sun_vale::scenario_fields_state(*app_));
            for (std::string line; std::getline(lines, line);) notes_ += "  " + line + "\n";
        });
    }

    // The framework's own options (demos and the like) stay out of a scenario.
    void prepare(sun_vale::App& app) override { app.commandLineRead = true; }
    void initialise(sun_vale::App& app) override {
        app_ = &app;
        runner_.start(app);
    }
    void run_loop(sun_vale::App& app) override {
        runner_.play(app);
        if (!runner_.live() || app.closing) return;
        runner_.go_live(app);
        app.Start();
    }
    // The runner's dump, the window's title and the music, then the game's state.
    void loop_ended(sun_vale::App& app) override {
        dump_ = runner_.dump(app);
        if (app.window.mainWindow) dump_ += "title: " + app.window.mainWindow->title() + "\n";
        const quill::kestrel::MusicPlayer& music = app.music_player();
        dump_ += "music: " + music.playlist_name() + (music.is_playing() ? " playing" : " stopped") + "\n";
        dump_ += notes_;
        dump_ += sun_vale::scenario_game_state(app);
    }

    bool started() const { return runner_.started(); }
    const std::string& dump() const { return dump_; }
    bool shots_written() const { return shots_written_; }

private:
    using Frame = quill::kestrel::ScenarioFrame;
    // The frame as a PNG, opaque: the display's pixels carry no alpha of their own.
    void write_shot(const std::string& path, const Frame& frame) {
        ImageLib::Image image;
        if (frame.width <= 0 || !image.Allocate(frame.width, frame.height)) {
            shots_written_ = false;
            return;
        }
        for (std::size_t i = 0; i < frame.pixels.size(); ++i) image.GetBits()[i] = frame.pixels[i] | 0xFF000000u;
        if (!ImageLib::WritePngImage(path, &image)) {
            std::fprintf(stderr, "sun_vale: cannot write %s\n", platform::os::to_disk_text(path).c_str());
            shots_written_ = false;
        }
    }

    quill::kestrel::ScenarioRunner runner_;
    sun_vale::App* app_ = nullptr;
    std::string notes_;
    std::string dump_;
    bool shots_written_ = true;
};

int run_sun_vale_scenario(const SunValeOptions& options) {
    try {
        if (!options.shots.empty()) platform::os::create_folders(options.shots);
        const std::string input = options.scenario + "/input.txt";
        quill::kestrel::ScenarioScript script = quill::kestrel::load_scenario_script(input);
        const std::vector<quill::kestrel::ScenarioCheck> checks = script.checks;
        ScenarioRun run(std::move(script), options.shots);
        sun_vale::game_main(run);
        if (!run.started()) {
            std::fprintf(stderr, "sun_vale: the application did not start for the scenario\n");
            return 1;
        }
        if (!platform::os::save_file(options.dump, run.dump().data(), run.dump().size())) {
            std::fprintf(stderr, "sun_vale: cannot write %s\n", platform::os::to_disk_text(options.dump).c_str());
            return 1;
        }
        // The dump stays written for a look at what the failed checks met.
        const std::vector<std::string> failed = quill::kestrel::failed_scenario_checks(checks, run.dump(), input);
        for (const std::string& failure : failed)
            std::fprintf(stderr, "sun_vale: %s\n", platform::os::to_disk_text(failure).c_str());
        if (!failed.empty()) return 4;
        return run.shots_written() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sun_vale: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Every slot the layers leave to the folders built on them, before anything runs.
    sun_vale::wire_farm();
    const SunValeOptions options = read_sun_vale_options(argc, argv);
    if (!options.valid) {
        std::fprintf(stderr,
                     "usage: sun_vale [--data FOLDER] [--stats]\n"
                     "       sun_vale [--data FOLDER] --scenario FOLDER --dump FILE [--shots FOLDER]\n");
        return 2;
    }
    const sun_vale::DataFolderSearch search =
        sun_vale::find_data_folder(options.data, platform::os::program_folder(), SUNVALE_SOURCE_DATA);
    if (search.found.empty()) {
        const std::string text = sun_vale::missing_data_text(search);
        std::fprintf(stderr, "sun_vale: %s\n", platform::os::to_disk_text(text).c_str());
        // Without a display the box would only repeat the text on the terminal.
        if (platform::window::display_available())
            platform::window::message_box(nullptr, text, "Sun Vale", platform::window::box_style::IconError);
        return 1;
    }
    if (!platform::os::set_current_folder(search.found)) {
        std::fprintf(stderr, "sun_vale: cannot enter %s\n", platform::os::to_disk_text(search.found).c_str());
        return 1;
    }
    if (!options.scenario.empty()) return run_sun_vale_scenario(options);
    PlayerRun run(options);
    try {
        return sun_vale::game_main(run);
    } catch (const std::exception& e) {
        // A start-up that failed before its first screen (a broken document, say): said, not a crash.
        quill::log_error().open() << "The game could not start: " << e.what() << '\n';
        quill::report_error(e, quill::kReportOk);
        return 1;
    }
}
