// The session that plays a game, as the running game sees it: the player, the game layer's
// session and what the application lends the game (screens, cursors, music, the window). The
// application's session implements it; the model never reaches the application otherwise.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "quill/math/point2.h"

namespace quill::kestrel {
class MusicPlayer;
}
namespace quill::kestrel_game::logic {
class BaseGameSession;
}
namespace quill::screens {
class ScreenSystem;
}

namespace sun_vale {

class CursorManager;
class GuiHost;
class User;

class GameHost {
public:
    virtual ~GameHost();

    // The game layer's session: its action dispatcher and the hidden-object game it plays.
    virtual quill::kestrel_game::logic::BaseGameSession& base_session() = 0;
    // The session as the GUI asks it, for the GUI that the game hands it to.
    virtual GuiHost* gui_host() = 0;
    virtual const boost::shared_ptr<User>& user() const = 0;
    virtual bool has_user() const = 0;
    // Writes the player's profile now; nothing without a player.
    virtual void save_user() = 0;
    virtual void set_end_game_pending(bool pending) = 0;

    // The application's screen stack, cursors and music; null without an application (tests).
    virtual quill::screens::ScreenSystem* screen_system() const = 0;
    virtual CursorManager* cursor_manager() const = 0;
    virtual quill::kestrel::MusicPlayer* music_player() const = 0;
    // The application's logical screen; false (and `size` untouched) without an application.
    virtual bool app_dimensions(quill::math::Dimensions2<int>& size) const = 0;
    // The main window closes as by the system's close; nothing without one.
    virtual void close_window() = 0;
};

}  // namespace sun_vale
