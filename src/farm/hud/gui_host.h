// What the farm's GUI (the HUD, the screens, the mini-games) asks of the application and the
// session, as the model asks through `GameHost`. The application's session implements it; the GUI
// never includes app/ nor reaches the application through the model. The running game hands it
// on (`Game::session()`).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class ImageHost;
}
namespace quill::kestrel {
class MusicPlayer;
class ScreenSystem;
}  // namespace quill::kestrel
namespace quill::kestrel_game::logic {
class BaseGameSession;
}

namespace sun_vale {

class CursorManager;
class Game;
class GameHost;
class SavedGames;
class User;
class Users;

class GuiHost {
public:
    virtual ~GuiHost();

    // What the application lends; each is null without an application (a test's session).
    // The farm's screen system.
    virtual quill::kestrel::ScreenSystem* screen_system() const = 0;
    // The application as the framework's host: widgets, volumes, textures, images, screen mode.
    virtual Brio::ImageHost* image_host() const = 0;
    virtual CursorManager* cursor_manager() const = 0;
    virtual quill::kestrel::MusicPlayer* music_player() const = 0;
    // The application's logical screen; 1024 x 768 without an application.
    virtual quill::math::Dimensions2<int> app_size() const = 0;
    // The engine's update step; 0 without an application.
    virtual float step_seconds() const = 0;
    // Set on losing the focus and by the game screens, which read and clear it.
    virtual bool pause_requested() const = 0;
    virtual void set_pause_requested(bool requested) = 0;
    // Callbacks run once, in id order, when the program shuts down; -1 without an application.
    virtual std::int32_t add_shutdown_callback(std::function<void()> callback) = 0;
    virtual void remove_shutdown_callback(std::int32_t id) = 0;
    // Writes the player's settings file now; false when that failed or without an application.
    virtual bool save_settings() = 0;

    // The session: the game layer's session (its action dispatcher and hidden-object game), the
    // running game, the profiles, the player and the player's saved games.
    virtual quill::kestrel_game::logic::BaseGameSession& base_session() = 0;
    // The same session as the running game sees it, for the model's calls that take it.
    virtual GameHost& game_host() = 0;
    virtual Game* game() const = 0;
    virtual Users& users() = 0;
    virtual const boost::shared_ptr<User>& user() const = 0;
    virtual bool has_user() const = 0;
    virtual void set_user(const boost::shared_ptr<User>& user) = 0;
    virtual SavedGames* saved_games() const = 0;

    virtual bool end_game_pending() const = 0;
    virtual void set_end_game_pending(bool pending) = 0;
    virtual bool already_saved() const = 0;
    virtual void set_already_saved(bool saved) = 0;
    // 0 the autosave, n the saved slot n - 1; -1 none.
    virtual std::int32_t pending_adventure_slot() const = 0;
    virtual void set_pending_adventure_slot(std::int32_t slot) = 0;
    virtual std::int32_t pending_championship_slot() const = 0;
    virtual void set_pending_championship_slot(std::int32_t slot) = 0;
    virtual const std::string& pending_championship() const = 0;
    virtual void set_pending_championship(const std::string& name) = 0;

    // What the session does for the GUI (see `GuiHost`).
    virtual void new_or_continue(const std::string& mode) = 0;
    virtual void new_or_continue_championship(const std::string& mode, const std::string& championship) = 0;
    virtual void load_adventure(std::int32_t slot) = 0;
    virtual void load_championship(std::int32_t slot, const std::string& championship) = 0;
    virtual void save() = 0;
    virtual void end_game() = 0;
    virtual void return_to_main_menu() = 0;
    virtual void show_saved_message() = 0;
};

// The name of the host's top screen; empty without a host, a screen system or a screen.
std::string top_screen_name(const GuiHost* host);

}  // namespace sun_vale
