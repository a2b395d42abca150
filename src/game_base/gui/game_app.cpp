// The game application: its screen system and the window and focus messages to the game.
#include "game_base/gui/game_app.h"

#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"

namespace quill::kestrel_game::gui {

App::App() = default;

App::~App() { release_screen_system(); }

void App::CreateMainWindow() {
    kestrel::App::CreateMainWindow();
    send(logic::action_names::make_app_window);
}

void App::GotFocusHook() { send(logic::action_names::app_got_focus); }

void App::LostFocusHook() { send(logic::action_names::app_lost_focus); }

void App::send(const logic::ActionId& id) {
    if (!screen_system_ || !screen_system_->game_session()) return;
    screen_system_->game_session()->action_dispatcher().dispatch(logic::BaseAction(id));
}

bool App::is_finished() {
    // A push that waits (a first screen queued at start-up) must not end the program.
    return !screen_system_ || (screen_system_->is_empty() && screen_system_->no_pending_changes());
}

kestrel::ScreenSystem* App::init_screen_system() {
    GameScreenSystem* made = create_screen_system();
    release_screen_system();
    screen_system_.reset(made);
    if (screen_system_) screen_system_->init();
    return screen_system_.get();
}

GameScreenSystem* App::create_screen_system() { return new GameScreenSystem(this); }

void App::release_screen_system() {
    forget_screen_system();
    screen_system_.reset();
}

}  // namespace quill::kestrel_game::gui
