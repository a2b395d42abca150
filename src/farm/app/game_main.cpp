// The game's start-up and shutdown.
#include "farm/app/game_main.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <climits>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "farm/app/app.h"
#include "farm/app/game_session.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/quest_patches.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/user_options.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/logo_screen.h"
#include "farm/screens/front_end/main_menu_screen.h"
#include "framework/imagelib/image_lib.h"
#include "framework/raster/triangle_fillers.h"
#include "framework/services/pak_interface.h"
#include "game_base/gui/survey_screen.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/screens/change_screen_effect.h"
#include "kestrel/gui/skin/property_mode.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/script/script_host.h"
#include "kestrel/sound/music_player.h"
#include "platform/os/debug_output.h"
#include "platform/os/file_system.h"
#include "platform/window/instance_lock.h"
#include "platform/window/window.h"
#include "quill/exception.h"
#include "quill/log/log_channel.h"
#include "quill/log/log_filter.h"
#include "quill/log/report_error.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/type_name.h"

namespace sun_vale {

namespace {

// Every entry of every channel is written.
void open_every_log_channel() {
    // The lock is held across both calls, so a thread that takes the same lock never sees one
    // filter raised and the other not.
    std::lock_guard<std::recursive_mutex> guard(quill::log_lock());
    quill::global_log_filter().raise(quill::kLogAllKinds, INT_MAX);
    quill::default_log_filter().raise(quill::kLogAllKinds, INT_MAX);
}

void set_window_icon(App& app) {
    // Without a main window there is nothing to put the icon on, and the image is not even read.
    if (!app.window.mainWindow) return;
    const std::unique_ptr<ImageLib::Image> icon(ImageLib::ReadImage(kWindowIconFile, false));
    // The last argument is the length of a row in bytes, at four bytes a pixel: an image 48 pixels
    // wide has rows of 192 bytes. An image that did not load and one the window refuses end in the
    // same warning, and the start goes on without an icon.
    if (!icon ||
        !app.window.mainWindow->set_icon(icon->GetBits(), icon->GetWidth(), icon->GetHeight(), icon->GetWidth() * 4))
        quill::log_warning().open() << "The window has no icon: " << kWindowIconFile << " did not load\n";
}

// Only settings are made here, so this has to run before game_main creates or loads the skin. The
// language appears twice in the paths: with the folder "xml" and the language "en" the skin file
// is "xml/en/skin_en.xml" and the strings file "xml/en/en.xml".
void configure_skins(App& app) {
    const std::string language = language_id();
    const std::string xml = xml_folder();
    quill::kestrel::set_skin_file(xml + "/" + language + "/skin_" + language + ".xml");
    quill::kestrel::set_skin_language(language);
    quill::kestrel::set_skin_strings_file(xml + "/" + language + "/" + language + ".xml");
    quill::kestrel::set_skin_resources_file(xml + "/resource.xml");
    quill::kestrel::set_screen_size(app.screen.width, app.screen.height);
}

// The loading animation drawn for the first loading screen, and every font of the list fetched
// and queued under "common" before anything else.
void prepare_first_resources() {
    SVResourceManager& resources = SVResourceManager::instance();
    resources.create_loading_animation();
    for (const auto& font : resources.font_list()) {
        resources.get_group_font("common", font.second);
        resources.queue_font(font.second, 0);
    }
}

void start_menu_music(App& app, quill::kestrel::KestrelPropertyHolder& music) {
    quill::kestrel::MusicPlayer& player = app.music_player();
    player.load_playlist(kMenuPlaylist);
    // Both fade speeds are in place before play(), so the first track already uses them.
    // kDefaultMusicFadeSpeed is the fallback given for each.
    player.set_fade_in_speed(music.get_float("fade_in_speed", kDefaultMusicFadeSpeed));
    player.set_fade_out_speed(music.get_float("fade_out_speed", kDefaultMusicFadeSpeed));
    player.play();
}

// The first screen to the end of the main loop.
void run_game(GameRun& run, App& app) {
    FarmScreenSystem* system = app.screen_system();
    // The exception does not end the program: game_main calls this function through
    // run_reporting_failure, which reports it and lets the shutdown go on.
    if (!system) quill::throw_exception("The application has no screen system");
    install_change_screen_effect(*system);
    run.push_first_screen(*system, show_load_progress());
    quill::kestrel::KestrelPropertyHolder music(kMusicPlayerNode, quill::kestrel::kCommonPropertyManagerId);
    start_menu_music(app, music);
    DifficultyTable difficulties;
    set_difficulty_table(&difficulties);
    // The table is a local that the rest of the game reaches through a plain pointer. The guard is
    // declared after it and is therefore destroyed before it, on a normal return as well as on an
    // exception, so the published pointer never outlives the table.
    struct Unpublish {
        ~Unpublish() { set_difficulty_table(nullptr); }
    } unpublish;
    run.run_loop(app);
}

}  // namespace

void install_change_screen_effect(FarmScreenSystem& system) {
    if (!resource_file_exists(kChangeScreenEffectFile)) return;
    auto effect = std::make_shared<quill::kestrel::ChangeScreenEffect>(system, kChangeScreenEffectFile);
    effect->set_color(Brio::Color(0, 0, 0, 255), false);
    system.set_change_screen_effect(effect);
    // The system was given the same shared object, so switching it off after handing it over still
    // takes effect there.
    effect->set_enabled(false);
}

void GameRun::initialise(App& app) { app.Init(); }

void GameRun::push_first_screen(FarmScreenSystem& system, bool load_progress) {
    // The cast is unchecked and relies on the farm's system being given a GameSession. A null
    // session stays null through the cast and is caught by the next line.
    GameSession* session = static_cast<GameSession*>(system.farm_session());
    if (!session) quill::throw_exception("The screen system has no game session");
    if (load_progress) push_logo_screen(*session);
    else system.push_owned_screen(std::make_unique<MainMenuScreen>(*session));
}

void GameRun::run_loop(App& app) { app.Start(); }

std::string run_reporting_failure(const std::function<void()>& steps) {
    try {
        steps();
        return {};
    } catch (const std::exception& e) {
        // The exception is caught by reference, so typeid gives the class that was really thrown,
        // not std::exception. A std::runtime_error with the message "no font" yields its class
        // name followed by ": no font".
        const std::string text = std::string(quill::dynamic_type_name(typeid(e))) + ": " + e.what();
        quill::log_error().open() << text << '\n';
        quill::report_error(e, quill::kReportOk);
        return text;
    } catch (...) {
        // Whatever else is thrown stops here too. game_main depends on that, since its clean-up
        // follows the call as plain statements.
        const std::string text = "unknown exception";
        quill::log_error().open() << text << '\n';
        quill::report_error(text.c_str(), "Error", quill::kReportOk);
        return text;
    }
}

// Runs the program in three stretches: settings that must exist before the application, the
// start-up and main loop when the framework agreed to start, and the clean-up, which runs in
// either case. `run` is called at fixed points between them, so a scenario can replace a stage but
// not the order.
int game_main(GameRun& run) {
    // First of all: a second copy leaves the running copy's files (its log first) alone.
    std::unique_ptr<platform::window::InstanceLock> lock = App::ClaimInstance(App::kProductName);
    if (!lock) {
        platform::os::debug_output("Sun Vale is already running: its window comes to the front.\n");
        return 0;
    }
    replace_engine_step_defaults(quill::kestrel::App::dt_value(), quill::kestrel::App::dt_fixed_value());
    open_every_log_channel();
    publisher_folder();
    // Texts take their font, colour and layout from property holders, not from the skin.
    quill::kestrel::use_property_holders = true;

    auto app = std::make_unique<App>();
    // Ownership of the instance lock moves from this local to the application, so the claim no
    // longer ends with this function's own variable.
    app->AdoptInstanceLock(std::move(lock));
    quill::log_info().open() << "Data folder: " << platform::os::current_folder() << '\n';
    // The postfix is set before product_path() is asked on the next line, so the game's product
    // folder is taken from a path that already has it.
    quill::kestrel::set_postfix(app->companyName + "/" + app->productName + "/" + publisher_folder());
    set_product_folder(quill::kestrel::product_path());
    app->screen.width = 1024;
    app->screen.height = 768;
    app->screen.threeDPreferred = true;
    // The framework enters this folder when it starts; its "-changedir=" option still wins.
    app->changeDir = platform::os::current_folder();
    run.prepare(*app);
    run.initialise(*app);

    // A start the framework refused (no display, a second copy) ends here, with what it made.
    const bool started = !app->closing && app->window.mainWindow && app->screen_system();
    if (started) {
        // The designer's choosers register while the documents and the game read their holders.
        if (design_mode_enabled()) quill::properties::create_property_selecters();
        collect_quest_patches_at_start();
        set_window_icon(*app);
        // The managers may be null, which is why each later use of them is guarded; the rest of
        // the start-up runs without them.
        quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
        if (managers) load_main_property_documents(*managers);
        configure_skins(*app);
        quill::sun_vale::script_init();
        if (show_load_progress()) quill::kestrel::create_skin(app->resource_manager());
        else quill::kestrel::load_skin(app->resource_manager(), "common");
        quill::kestrel::set_secondary_skin_file(std::string(xml_folder()) + "/common_skin.xml");
        quill::kestrel::create_secondary_skin(app->resource_manager());
        apply_user_options(*app);
        // Saving stays possible in design mode only, so a normal run does not write the property
        // documents back.
        if (managers && !design_mode_enabled()) managers->disable_saving();
        if (managers) register_named_documents(*managers);
        // The title comes from the skin, so it can be read only now that one is loaded. Without a
        // skin the window gets the title the application already had.
        if (quill::kestrel::Skin* skin = quill::kestrel::skin())
            app->window.title = skin->string_value("root/app/@title");
        if (managers && design_mode_enabled()) managers->create_manager("editor", "editor/xml/editor.xml");
        app->window.mainWindow->set_wide_title(app->window.title);
        Brio::InitTriangleFillers();
        if (PakInterface* pak = GetPakInterface()) pak->BuildLooseFileList(platform::os::current_folder());
        prepare_first_resources();

        // The returned text is dropped because the failure has already been logged and shown.
        // loop_ended() follows whether the loop ended normally or by an exception.
        run_reporting_failure([&] { run_game(run, *app); });
        run.loop_ended(*app);
    }

    // The credits screen is the front end's and goes with its screen system.
    if (app->window.mainWindow) store_screen_mode_option(*app);
    if (started && design_mode_enabled()) {
        if (quill::kestrel::Skin* skin = quill::kestrel::skin()) skin->save_strings();
    }
    // The application takes its screens with it, so it goes before the scripts and skins those
    // screens were built on are closed below.
    app.reset();
    quill::properties::destroy_property_selecters();
    if (survey_mode_enabled() && platform::os::file_exists(kSurveyFile)) quill::kestrel_game::gui::open_survey_url();
    quill::sun_vale::script_close();
    quill::kestrel::destroy_skin();
    quill::kestrel::destroy_secondary_skin();
    return 0;
}

}  // namespace sun_vale
