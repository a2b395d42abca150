// The screen stack of a running game: a game session whose messages attach and detach the game
// screen, pause and resume the game's updates and pick the mouse cursor by name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrel/gui/screens/engine_screen_system.h"

namespace Brio {
class BaseCursorDrawer;
}

namespace quill::kestrel_game::logic {
struct BaseAction;
class ActionConnections;
class BaseGameSession;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel_game::gui {

class App;
class BaseGameScreen;

class GameScreenSystem : public kestrel::ScreenSystem {
public:
    // Uses the application's widget manager and resource manager; `init` makes the session.
    explicit GameScreenSystem(App* app);
    // The registrations go first, then the game screen, then the session.
    ~GameScreenSystem() override;

    // The engine's step, then the session's update by the seconds unless paused, then the
    // release of a game screen left over from "detach_game".
    void on_calculate(float seconds) override;
    // F8 (key down 256, key 119) shows or hides the script debugger window when it is present.
    void on_window_message(std::uint32_t message, std::uint32_t wparam, std::uint32_t lparam) override;

    // Derived games renumber cursors here.
    virtual int map_cursor_id(int id) { return id; }
    // A drawer over the game resources' image "cursors/<name>", else over the 3D animation of
    // that name; empty when neither exists.
    virtual std::shared_ptr<Brio::BaseCursorDrawer> make_cursor_drawer(const std::string& name);
    virtual boost::shared_ptr<logic::BaseGameSession> create_game_session();
    virtual boost::shared_ptr<BaseGameScreen> create_game_screen();

    // Makes the session and listens to its messages.
    void init();

    App* app() const { return app_; }
    boost::shared_ptr<logic::BaseGameSession>& game_session() { return game_session_; }
    const boost::shared_ptr<BaseGameScreen>& game_screen() const { return game_screen_; }
    // Negative counts (more resumes than pauses) do not pause, but still stop the updates.
    bool is_paused() const { return pause_count_ > 0; }
    std::int32_t pause_count() const { return pause_count_; }
    bool is_game_attached() const { return game_attached_; }
    bool is_game_screen_shown() const { return game_attached_ && !attach_deferred_; }
    // Queues the push of a game screen attached without showing it.
    void show_deferred_game_screen();
    // Runs first when the system goes: screens kept elsewhere must not outlive their system.
    void add_teardown(std::function<void()> teardown) { teardowns_.push_back(std::move(teardown)); }

private:
    void on_action(const logic::BaseAction& action);
    void set_cursor(const std::string& name);
    // The game screen is in the stack as it will be once the queued changes have run.
    bool game_screen_stays() const;

    App* app_;
    boost::shared_ptr<logic::BaseGameSession> game_session_;
    boost::shared_ptr<BaseGameScreen> game_screen_;
    bool game_attached_ = false;
    bool attach_deferred_ = false;
    std::unique_ptr<logic::ActionConnections> action_connections_;
    std::int32_t pause_count_ = 0;
    std::vector<std::function<void()>> teardowns_;
};

}  // namespace quill::kestrel_game::gui
