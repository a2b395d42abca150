// The engine's application object: configuration values and files, property documents, the
// screen system the game makes, the update step it hands down to the screens and controls,
// sleeping while in the background, and a window procedure in front of the framework's that
// queues input for the screen system.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/app/brio_app_base.h"
#include "framework/graphics/rect.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/app/window_message.h"
#include "platform/window/window.h"

namespace quill::kestrel {

class KestrelVisualHoldersManager;
class PropertyManagers;
class ResourceManager;
class ScreenSystem;

// Where a window of `window` size whose client is `client` fits in the work area, keeping the
// client's aspect ratio, centred.
Brio::Rect fit_into_work_area(const Brio::Rect& window, int client_width, int client_height, const Brio::Rect& work);

// "app/@save_window_pos": the window's place is kept in the registry.
bool save_window_position();

class App : public Brio::BrioAppBase {
public:
    App();
    ~App() override;

    // Loads the configuration, fixes the step, runs the framework's initialisation, makes the
    // screen system and registers the two property documents.
    void Init() override;
    // The tick, then the framework's frame update.
    bool DoUpdateFrames() override;
    // The framework's update, then sleeping after 5 s in the background.
    bool UpdateApp() override;
    // The framework's window, then the engine's procedure in front of it and the work-area fit.
    void CreateMainWindow() override;
    float GetUpdateStepSeconds() const override { return step_seconds_; }

    // Asked after every tick; true ends the application.
    virtual bool is_finished() = 0;
    // Makes the screen system during initialisation; the derived application owns it.
    virtual ScreenSystem* init_screen_system() = 0;
    // False refuses a window close request.
    virtual bool can_close() { return true; }

    // Runs this framework update's step, then ends the application when it is finished. Fixed
    // and unfixed steps are one per framework update: the framework's clock paces them. Variable
    // steps ("app/@dt_fixed" false) cover the time since the last one, once it reaches the
    // fixed step.
    void tick();
    // After each framework update: sleeps 10 ms per update once 5 s passed in the background.
    void idle_step();
    // The engine's procedure: refuses closes, runs the previous one, arms hover tracking, runs
    // hovers at once, handles the designer keys and queues input for the next update step.
    LResult engine_window_proc(Window& window, uint32_t message, WParam wparam, LParam lparam);

    ScreenSystem* screen_system() const;
    ResourceManager* resource_manager() const;
    // The current update step, in milliseconds and in the seconds handed to the screens.
    std::int64_t step_ms() const { return step_; }
    float step_seconds() const { return step_seconds_; }
    float frames_per_second() const { return frames_per_second_; }
    std::size_t queued_message_count() const { return queue_.size(); }
    void set_properties_path(const std::string& path) { properties_path_ = path; }
    void set_language_properties_path(const std::string& path) { language_properties_path_ = path; }
    void set_configuration_name(const std::string& name) { configuration_name_ = name; }
    // Scenario runs: the configuration stores are neither read from nor written to their files,
    // so a run depends only on the defaults and on values set in the stores before Init.
    void keep_configuration_in_memory() { configuration_in_memory_ = true; }

    bool is_windowed() const { return IsWindowed(); }
    bool is_3d() const { return Is3D(); }
    bool is_3d_available() const { return true; }
    void switch_screen_mode(bool windowed, bool three_d);
    bool custom_cursors_enabled() const { return GetCustomCursorsEnabled(); }
    void set_custom_cursors_enabled(bool on) { SetCustomCursorsEnabled(on); }

    // Loads both configuration stores once ("<name>.cfg.xml" and "<name>_user.cfg.xml" in the
    // configuration folder). Files an earlier version kept beside the program (or the user's file
    // under the product folder) are moved there first, once, and the move is logged.
    void load_configuration();
    // Writes the user store to its file now (a player's confirmed options outlive a crash); false
    // when it was not written. Nothing is written before the stores were loaded, nor in a
    // scenario run, whose stores stay in memory.
    bool save_user_configuration_now();
    std::string application_configuration_path() const;
    std::string user_configuration_path() const;
    // The window's top-left corner as "x; y" under "Software\Quillon77\CommonParam\AppPos".
    void store_window_position();
    void restore_window_position();
    void fit_window_to_work_area();

    // The engine's configuration values; start-up may replace the defaults of the first three
    // before the configuration is loaded.
    static ConfigValueReadOnly<float>& dt_value();
    static ConfigValueReadOnly<bool>& dt_fixed_value();
    static ConfigValueReadOnly<bool>& allow_sleep_value();
    static ConfigValueReadOnly<int>& mouse_hover_time_value();

protected:
    // The application's millisecond clock (the framework's, which tests replace).
    virtual std::int64_t clock_ms() const { return Now(); }
    // The program's folder, ending with a separator; empty when the program's path is unknown.
    // Read only for the files earlier versions kept there.
    virtual std::string program_folder() const;
    // Where the configuration files live ($XDG_CONFIG_HOME/sunvale/), ending with a separator;
    // empty when there is no home.
    virtual std::string configuration_folder() const;
    // For a derived application that deletes its screen system before itself: the tick then
    // finds none.
    void forget_screen_system() { screen_system_ = nullptr; }

private:
    // The one place the step's seconds are computed.
    void set_step(std::int64_t ms);
    void update_step();
    void process_input();
    std::string configuration_stem() const;
    void move_earlier_configuration();
    void arm_hover(Window& window);

    ScreenSystem* screen_system_ = nullptr;
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<PropertyManagers> property_managers_;
    std::unique_ptr<KestrelVisualHoldersManager> layout_editor_;
    bool editor_installed_ = false;
    std::int64_t idle_start_ = 0;
    bool idle_paused_ = true;
    std::int64_t tick_start_ = 0;
    std::int64_t step_ = 0;
    float step_seconds_ = 0;
    std::int64_t fixed_step_ = 0;
    // Variable steps: the time not yet stepped, and the clock when it was last read.
    std::int64_t unstepped_ = 0;
    std::int64_t last_reading_ = 0;
    bool fixed_steps_ = true;
    bool configuration_loaded_ = false;
    bool configuration_in_memory_ = false;
    std::int64_t meter_start_ = 0;
    int meter_frames_ = 0;
    float frames_per_second_ = 0;
    platform::window::WindowProcedure previous_procedure_;
    std::string configuration_name_ = "config";
    std::string properties_path_ = "xml/properties.xml";
    std::string language_properties_path_;
    std::deque<WindowMessage> queue_;
    LParam last_mouse_ = 0;
    // Fixed on first use.
    mutable std::string application_configuration_path_;
    mutable std::string user_configuration_path_;
};

}  // namespace quill::kestrel
