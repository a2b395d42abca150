// The engine application: construction, initialisation, the tick and the idle sleep.
#include "kestrel/gui/app/app.h"

#include <stdexcept>
#include <vector>

#include "framework/ddraw/dd_interface.h"
#include "framework/sound/dsound_manager.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/config.h"
#include "kestrel/config/configuration_files.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/os/file_system.h"
#include "platform/os/special_folders.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

constexpr std::int64_t kIdleBeforeSleepMs = 5000;
constexpr std::uint32_t kIdleSleepMs = 10;
constexpr std::int64_t kInitialStepMs = 10;

// Moves the first of `earlier` that exists to `path` when `path` is missing; false when nothing
// moved. A file that cannot leave a read-only folder is copied and stays, unread from then on.
bool move_configuration_file(const std::vector<std::string>& earlier, const std::string& path) {
    if (platform::os::file_exists(path)) return false;
    for (const std::string& old : earlier) {
        if (old.empty() || old == path || !platform::os::file_exists(old)) continue;
        quill::create_path_folders(path.c_str());
        if (platform::os::rename_file(old, path)) {
            log_info().open() << "Moved the configuration file " << old << " to " << path << '\n';
        } else if (platform::os::copy_file(old, path, false)) {
            log_info().open() << "Copied the configuration file " << old << " to " << path
                              << "; the old one could not be removed and is no longer read\n";
        } else {
            log_warning().open() << "Cannot move the configuration file " << old << " to " << path << '\n';
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

bool save_window_position() { return app_config().get("app/@save_window_pos", false); }

ConfigValueReadOnly<float>& App::dt_value() {
    static ConfigValueReadOnly<float> value("app/@dt", 0.032f);
    return value;
}

ConfigValueReadOnly<bool>& App::dt_fixed_value() {
    static ConfigValueReadOnly<bool> value("app/@dt_fixed", true);
    return value;
}

ConfigValueReadOnly<bool>& App::allow_sleep_value() {
    static ConfigValueReadOnly<bool> value("app/@allow_sleep", false);
    return value;
}

ConfigValueReadOnly<int>& App::mouse_hover_time_value() {
    static ConfigValueReadOnly<int> value("app/@mouse_hover_time", -1);
    return value;
}

App::App()
    : resources_(std::make_unique<ResourceManager>(this)), property_managers_(std::make_unique<PropertyManagers>()) {
    // Registered in this order before any configuration is loaded.
    dt_value();
    dt_fixed_value();
    allow_sleep_value();
    mouse_hover_time_value();
    set_step(kInitialStepMs);
    fixed_step_ = kInitialStepMs;
    idle_start_ = clock_ms();
    tick_start_ = clock_ms();
    meter_start_ = tick_start_;
    set_property_managers(property_managers_.get());
}

App::~App() {
    // The sounds this application played and registered belong to its sound manager, which goes
    // with the framework's part of it: the name-based functions let go of them first.
    reset_sound_state();
    if (save_window_position() && PropertyWnd::instance().is_shown()) store_window_position();
    if (window.mainWindow && previous_procedure_) window.mainWindow->set_procedure(previous_procedure_);
    if (widgetManager) {
        // Widgets that carry controls belong to their controls: they only leave the window.
        std::vector<Brio::Widget*> carried;
        for (Brio::Widget* w : widgetManager->children) {
            if (Control::from_widget(w)) carried.push_back(w);
        }
        for (Brio::Widget* w : carried) widgetManager->RemoveWidget(w);
        widgetManager->RemoveAllWidgets(true, true);
    }
    save_user_configuration_now();
    if (property_managers_) {
        property_managers_->erase(kCommonPropertyManagerId);
        property_managers_->erase(kLangPropertyManagerId);
    }
    if (property_managers() == property_managers_.get()) set_property_managers(nullptr);
    if (editor_installed_ && visual_holders_manager() == layout_editor_.get()) set_visual_holders_manager(nullptr);
    layout_editor_.reset();
}

bool App::save_user_configuration_now() {
    if (!configuration_loaded_ || configuration_in_memory_) return false;
    ConfigurationFiles files{application_configuration_path(), user_configuration_path(), {}};
    return save_user_configuration(files);
}

ScreenSystem* App::screen_system() const { return screen_system_; }

ResourceManager* App::resource_manager() const { return resources_.get(); }

void App::Init() {
    load_configuration();
    set_step(std::max<std::int64_t>(1, static_cast<std::int64_t>(dt_value().value() * 1000.0f + 0.5f)));
    fixed_step_ = step_;
    fixed_steps_ = dt_fixed_value().value();
    timing.processAllowSleep = allow_sleep_value().value();
    // The framework's fixed updates follow the engine's step: each update hands the controls one
    // step, and the active screen, marked dirty at every update, is drawn once per step instead of
    // repeating the same picture between them. Unfixed updates keep their own pace.
    if (!timing.unfixedUpdates) timing.updateInterval = static_cast<int32_t>(fixed_step_);
    BrioAppBase::Init();
    if (closing) return;
    screen_system_ = init_screen_system();
    if (use_visual_property_holders()) {
        layout_editor_ = std::make_unique<KestrelVisualHoldersManager>();
        set_visual_holders_manager(layout_editor_.get());
        editor_installed_ = true;
    }
    property_managers_->create_manager(kCommonPropertyManagerId, properties_path_);
    property_managers_->create_manager(kLangPropertyManagerId, language_properties_path_);
    if (auto* sounds = dynamic_cast<Brio::DSoundManager*>(soundManager)) sounds->SetCacheFolder(make_path("cached"));
}

void App::load_configuration() {
    if (configuration_loaded_) return;
    configuration_loaded_ = true;
    if (configuration_in_memory_) {
        app_config().apply_values();
        user_config().apply_values();
        return;
    }
    move_earlier_configuration();
    const std::string application = application_configuration_path();
    ConfigurationFiles files{application, user_configuration_path(), user_fallback_path(application)};
    kestrel::load_configuration(files);
}

void App::move_earlier_configuration() {
    const std::string stem = configuration_stem();
    const std::string program = program_folder();
    std::vector<std::string> application_files;
    std::vector<std::string> user_files{make_path("config/" + stem + "_user.cfg.xml")};
    if (!program.empty()) {
        application_files.push_back(program + "config/" + configuration_name_ + ".cfg.xml");
        user_files.push_back(program + "config/" + stem + "_user.cfg.xml");
    }
    const std::string application = application_configuration_path();
    if (move_configuration_file(application_files, application)) {
        // Earlier versions wrote every missing value with its default, and theirs for sleeping
        // was off, which kept the loop spinning; a moved file takes today's default instead.
        Config moved;
        bool sleeping = true;
        try {
            if (moved.load(application)) sleeping = moved.get("app/@allow_sleep", true);
        } catch (const std::domain_error&) {
            // Not a truth value: loading the store reports it.
        }
        if (!sleeping && allow_sleep_value().default_value()) {
            moved.set("app/@allow_sleep", true);
            if (moved.save(application))
                log_info().open() << "The moved configuration's app/@allow_sleep follows today's default: on\n";
        }
    }
    move_configuration_file(user_files, user_configuration_path());
}

std::string App::application_configuration_path() const {
    if (application_configuration_path_.empty()) {
        const std::string folder = configuration_folder();
        application_configuration_path_ =
            folder.empty() ? std::string("_quill.cfg.xml") : folder + configuration_name_ + ".cfg.xml";
    }
    return application_configuration_path_;
}

std::string App::configuration_stem() const {
    std::string name = configuration_name_;
    if (name.empty()) {
        const std::string program = platform::os::program_path();
        const std::size_t slash = program.find_last_of("\\/");
        name = program.substr(slash == std::string::npos ? 0 : slash + 1);
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    }
    if (name.empty()) name = "config";
    return name;
}

std::string App::user_configuration_path() const {
    if (user_configuration_path_.empty()) {
        const std::string folder = configuration_folder();
        const std::string file = configuration_stem() + "_user.cfg.xml";
        user_configuration_path_ = folder.empty() ? make_path("config/" + file) : folder + file;
    }
    return user_configuration_path_;
}

std::string App::program_folder() const {
    return platform::os::program_path().empty() ? std::string() : process_path();
}

std::string App::configuration_folder() const {
    const std::string folder = platform::os::program_folder_in(platform::os::SpecialFolder::config);
    return folder.empty() ? folder : folder + "/";
}

bool App::DoUpdateFrames() {
    tick();
    return BrioAppBase::DoUpdateFrames();
}

void App::tick() {
    ProfileScope profile("App_Impl_::tick()");
    {
        ProfileScope fps("fps update");
        ++meter_frames_;
        const std::int64_t now = clock_ms();
        if (now - meter_start_ >= 1000) {
            frames_per_second_ = static_cast<float>(meter_frames_) * 1000.0f / static_cast<float>(now - meter_start_);
            meter_frames_ = 0;
            meter_start_ = now;
        }
    }
    if (timing.unfixedUpdates) {
        set_step(timing.frameTime);
        update_step();
    } else if (fixed_steps_) {
        // Init made the framework's update interval this step, so its pool, which drops time
        // beyond what it catches up, is the one accumulator: a second one here would run several
        // steps in one framework update and none in the next, leaving the controls behind.
        set_step(fixed_step_);
        update_step();
    } else {
        const std::int64_t now = clock_ms() - tick_start_;
        unstepped_ += now - last_reading_;
        last_reading_ = now;
        if (unstepped_ >= fixed_step_) {
            set_step(unstepped_);
            unstepped_ = 0;
            update_step();
        }
    }
    if (is_finished()) Shutdown();
}

void App::set_step(std::int64_t ms) {
    step_ = ms;
    step_seconds_ = static_cast<float>(ms) / 1000.0f;
}

void App::update_step() {
    // An animated cursor moves on with the game's steps, not with the display's frames.
    if (display) display->UpdateCursorDrawer(step_seconds_);
    process_input();
    if (screen_system_) screen_system_->calculate(step_seconds_);
}

void App::process_input() {
    ProfileScope profile("App_Impl_::process_input()");
    if (!screen_system_) return;
    // Taken first: a message's handler may reach the window procedure, which appends.
    std::deque<WindowMessage> messages;
    messages.swap(queue_);
    for (const WindowMessage& m : messages) {
        screen_system_->process_message(static_cast<std::uint32_t>(m.message()), static_cast<std::uint32_t>(m.wparam()),
                                        static_cast<std::uint32_t>(m.lparam()));
    }
}

bool App::UpdateApp() {
    ProfileScope profile("App::UpdateApp()");
    bool result;
    {
        ProfileScope base("Base_::UpdateApp()");
        result = BrioAppBase::UpdateApp();
    }
    idle_step();
    return result;
}

void App::idle_step() {
    if (window.isActive) {
        idle_paused_ = true;
        return;
    }
    if (idle_paused_) {
        idle_paused_ = false;
        idle_start_ = clock_ms();
    }
    if (clock_ms() - idle_start_ > kIdleBeforeSleepMs) {
        ProfileScope sleep("sleep");
        SleepMs(kIdleSleepMs);
    }
}

void App::switch_screen_mode(bool windowed_mode, bool three_d) {
    if (IsWindowed() == windowed_mode && Is3D() == three_d) return;
    SwitchScreenMode(windowed_mode, three_d, false);
}

}  // namespace quill::kestrel
