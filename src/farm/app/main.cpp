// The game's entry point: until the game's own start-up exists, the engine shows the sample
// logos and ends when they are over or a click or key cuts them short.
//
//   sun_vale [--data FOLDER] [--stats] [framework options]
//   sun_vale [--data FOLDER] --scenario FOLDER --dump FILE [--front-end]
//
// The content is found beside the program wherever it is started from (see data_folder.h);
// "--stats" also prints the run statistics, which always go to the log. "--scenario" runs
// FOLDER/input.txt instead of the loop (stepped clock, recorded input, configuration kept in
// memory) and writes the state dump to FILE; with "--front-end" the scenario runs the farm
// application from its logos through the main menu instead of the sample logos.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "farm/app/app.h"
#include "farm/app/data_folder.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_paths.h"
#include "farm/app/sv_resource_manager.h"
#include "farm/screens/front_end/logo_screen.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/app/logo_application.h"
#include "kestrel/gui/app/scenario_runner.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "platform/os/disk_text.h"
#include "platform/os/file_system.h"
#include "platform/os/process.h"
#include "platform/os/safe_save.h"
#include "platform/window/message_box.h"
#include "platform/window/video.h"
#include "quill/log/log_channel.h"

#ifndef SUNVALE_SOURCE_DATA
#define SUNVALE_SOURCE_DATA ""
#endif

namespace {

struct SunValeOptions {
    std::string data;
    std::string scenario;
    std::string dump;
    bool stats = false;
    bool front_end = false;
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
        const bool takes_value = name == "--data" || name == "--scenario" || name == "--dump";
        if (takes_value && i + 1 >= argc) {
            options.valid = false;
        } else if (name == "--data") {
            options.data = started_path(argv[++i]);
        } else if (name == "--scenario") {
            options.scenario = started_path(argv[++i]);
        } else if (name == "--dump") {
            options.dump = started_path(argv[++i]);
        } else if (name == "--stats") {
            options.stats = true;
        } else if (name == "--front-end") {
            options.front_end = true;
        } else {
            options.framework.push_back(platform::os::from_disk_text(argv[i]));
        }
    }
    const bool scenario_mode = !options.scenario.empty() || !options.dump.empty();
    if (scenario_mode && (options.scenario.empty() || options.dump.empty() || !options.framework.empty()))
        options.valid = false;
    if (options.front_end && !scenario_mode) options.valid = false;
    return options;
}

constexpr char kSunValeWindowIcon[] = "data/icons/sunvale_48.png";

// The logo application; the framework reads only the options that are its own.
class SunValeApp : public quill::kestrel::LogoApplication {
public:
    SunValeApp(std::vector<std::string> logos, std::vector<std::string> framework_options)
        : LogoApplication(std::move(logos)), framework_options_(std::move(framework_options)) {}

    void ReadCommandLine() override {
        if (!framework_options_.empty()) ParseCommandLine(platform::os::join_command_line(framework_options_));
        commandLineRead = true;
    }

    // The desktop shows the window with the program's icon (the one installed for its menu entry).
    void Init() override {
        LogoApplication::Init();
        if (closing || !window.mainWindow) return;
        const std::unique_ptr<ImageLib::Image> icon(ImageLib::ReadImage(kSunValeWindowIcon, false));
        if (!icon ||
            !window.mainWindow->set_icon(icon->GetBits(), icon->GetWidth(), icon->GetHeight(), icon->GetWidth() * 4))
            quill::log_warning().open() << "The window has no icon: " << kSunValeWindowIcon << " did not load\n";
    }

private:
    std::vector<std::string> framework_options_;
};

std::unique_ptr<SunValeApp> make_sun_vale_app(const SunValeOptions& options, const std::string& data) {
    // The loop sleeps between updates unless the configuration turns it off.
    quill::kestrel::App::allow_sleep_value().set_default(true);
    auto app = std::make_unique<SunValeApp>(std::vector<std::string>{"data/logos/logo_0.png", "data/logos/logo_1.png"},
                                            options.framework);
    app->companyName = "Quillon77";
    app->productName = "SunVale";
    app->registryKey = app->companyName + "\\" + app->productName;
    app->window.title = u"Sun Vale";
    app->screen.width = 1024;
    app->screen.height = 768;
    // The framework enters this folder at start-up; "-changedir=" still wins.
    app->changeDir = data;
    app->debug.runStatisticsToDebugOutput = options.stats;
    return app;
}

// The farm application from its logos to the main menu: its documents, skin and resource
// manager, then the logo screen. The game's full start-up replaces this.
class SunValeFrontEndApp : public sun_vale::App {
public:
    void Init() override {
        sun_vale::App::Init();
        if (closing || !screen_system()) return;
        // A scenario never writes the documents it reads.
        quill::kestrel::property_managers()->disable_saving();
        sun_vale::load_property_documents(*quill::kestrel::property_managers());
        quill::kestrel::set_skin_strings_file("xml/en/en.xml");
        quill::kestrel::set_secondary_skin_file("xml/common_skin.xml");
        quill::kestrel::create_skin(resource_manager());
        quill::kestrel::create_secondary_skin(resource_manager());
        sun_vale::SVResourceManager::instance();
        sun_vale::push_logo_screen(*screen_system()->farm_session());
    }
    ~SunValeFrontEndApp() override {
        release_screen_system();
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
        quill::kestrel::destroy_secondary_skin();
    }
};

std::unique_ptr<quill::kestrel::App> make_scenario_app(const SunValeOptions& options, const std::string& data) {
    if (!options.front_end) return make_sun_vale_app(options, data);
    auto app = std::make_unique<SunValeFrontEndApp>();
    app->screen.width = 1024;
    app->screen.height = 768;
    app->changeDir = data;
    return app;
}

int run_sun_vale_scenario(const SunValeOptions& options, const std::string& data) {
    try {
        quill::kestrel::ScenarioRunner runner(quill::kestrel::load_scenario_script(options.scenario + "/input.txt"));
        auto app = make_scenario_app(options, data);
        // The framework's own options (demos and the like) stay out of a scenario.
        app->commandLineRead = true;
        runner.run(*app);
        const std::string dump = runner.dump(*app);
        app.reset();
        if (!platform::os::save_file(options.dump, dump.data(), dump.size())) {
            std::fprintf(stderr, "sun_vale: cannot write %s\n", platform::os::to_disk_text(options.dump).c_str());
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
        std::fprintf(stderr,
                     "usage: sun_vale [--data FOLDER] [--stats]\n"
                     "       sun_vale [--data FOLDER] --scenario FOLDER --dump FILE [--front-end]\n");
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
    quill::log_info().open() << "Data folder: " << search.found << '\n';
    if (!options.scenario.empty()) return run_sun_vale_scenario(options, search.found);
    auto app = make_sun_vale_app(options, search.found);
    const int code = app->run();
    app.reset();
    return code;
}
