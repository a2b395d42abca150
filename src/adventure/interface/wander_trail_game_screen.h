// The screen an adventure is played on. It makes the interface panel when a game arrives, loads
// an arriving scene's resources on a worker thread behind a progress bar (in a scenario the load
// ends at the first step after it began: platform::os::workers_ordered), counts the shows and
// freezes of its control layers, opens the game menu (on request and when the application loses
// the focus) and acts on its result, hosts the designer's input-mask tool, and turns keys into
// messages: Escape for the menu, and the developers' keys (F1 the problem report, F10 the actions
// debugger).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "game_base/gui/base_game_screen.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
class BaseGame;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel {
class KeyPressEvent;
}

namespace quill::wander_trail {

class CreateInputMaskControl;
class GameMenuScreen;
class LoadingProgressRenderable;
class OptionsScreen;
class SceneResourcesObject;
class TrackedRenderables;

class WanderTrailGameScreen : public kestrel_game::gui::BaseGameScreen {
public:
    // The key control: a child of the screen's root for the screen's whole life. It never handles
    // a key, so other controls still see it.
    class InputHandler : public kestrel::Control {
    public:
        explicit InputHandler(WanderTrailGameScreen* screen) : screen_(screen) {}
        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;

    private:
        WanderTrailGameScreen* screen_;
    };

    explicit WanderTrailGameScreen(kestrel_game::gui::GameScreenSystem& system);
    // Releases the renderables, then the registrations. A running worker is stopped first.
    ~WanderTrailGameScreen() override;

    // The menu's result when the screen is on top again.
    void on_focus_gained() override;
    // The base step, then the loading progress or its end, then the purge of the screen's effects.
    void calculate(float seconds) override;

    // A WTInterfaceControl for the game.
    virtual std::shared_ptr<kestrel::Control> create_interface_control(kestrel_game::logic::BaseGame* game);
    // Pushes a new game menu as a modal screen.
    virtual void show_game_menu();

    // Each show adds 1 and each hide takes 1: visible while 0 or more, so they nest. Freezes
    // count the same way: input while 0 or more. Layers outside 0 to 2 are ignored.
    bool is_control_layer_visible(std::int32_t layer) const;
    bool is_control_layer_frozen(std::int32_t layer) const;

    const std::shared_ptr<kestrel::Control>& interface_control() const { return interface_control_; }
    bool is_loading() const { return static_cast<bool>(loading_resources_); }
    // While a stop waits for the worker (tests hold a load until then).
    bool loading_stop_requested() const;
    const boost::shared_ptr<LoadingProgressRenderable>& progress_renderable() const { return progress_renderable_; }
    const std::shared_ptr<GameMenuScreen>& game_menu() const { return game_menu_; }
    const std::shared_ptr<OptionsScreen>& options_screen() const { return options_screen_; }
    // The designer's mask tool while it is attached ("create_input_mask"); released at the first
    // step after it is done.
    const std::shared_ptr<CreateInputMaskControl>& input_mask_tool() const { return input_mask_tool_; }
    TrackedRenderables& renderables() { return *renderables_; }

    // How long stopping the loader waits for the resource being loaded before it gives up on the
    // worker (which then ends on its own). Process-wide; tests shorten it.
    static void set_loading_stop_timeout(std::chrono::milliseconds timeout);

    // The key control's press: the first table, then with the cheat keys the second.
    void on_key(const kestrel::KeyPressEvent& event);
    // Escape first closes what lies open over the scene (a puzzle, else the zoomed views);
    // false when nothing was open.
    bool close_open_close_up();

protected:
    // A screen whose menu is of its own kind, held by the screen system, answers whether that menu
    // is open, so that losing the focus pushes no second menu over it.
    virtual bool own_game_menu_open() const { return false; }

private:
    struct LoadingJob;

    void on_message(const kestrel_game::logic::BaseAction& message);
    void on_layer_message(const kestrel_game::logic::BaseAction& message);
    void apply(std::int32_t layer);
    void send(const kestrel_game::logic::BaseAction& message);
    void attach_game(kestrel_game::logic::BaseGame* game);
    void detach_game();
    void start_loading(const boost::shared_ptr<SceneResourcesObject>& resources);
    void stop_loading_resources();
    // In a scenario: waits for the worker's whole load and joins it.
    void finish_ordered_loading();
    void take_camera(const kestrel_game::logic::BaseAction& message);
    void read_menu_result();
    void save_and_exit();
    // F1: the saved-game report, when "debug/@saved_game_mailer" is on and the game runs in a window.
    void send_problem_report_now();

    std::shared_ptr<kestrel::Control> interface_control_;
    std::shared_ptr<InputHandler> key_input_;
    boost::shared_ptr<SceneResourcesObject> loading_resources_;
    boost::shared_ptr<LoadingProgressRenderable> progress_renderable_;
    std::array<std::int32_t, 3> shown_{};
    std::array<std::int32_t, 3> unfrozen_{};
    std::shared_ptr<GameMenuScreen> game_menu_;
    std::shared_ptr<OptionsScreen> options_screen_;
    std::shared_ptr<CreateInputMaskControl> input_mask_tool_;
    std::thread loading_thread_;
    std::shared_ptr<LoadingJob> loading_job_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail
