// The session that plays a game, as the running game sees it: the player, the game layer's
// session, what the application lends the game (cursors, music, the window) and where the player
// is. The application's session implements it and the GUI answers its questions about the
// player's place; the model never reaches the application or the screens otherwise.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel {
class Control;
class MusicPlayer;
}  // namespace quill::kestrel
namespace quill::kestrel_game::logic {
class BaseGameSession;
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

    // Where the player is: the name of the screen the player sees ("town_screen",
    // "global_map_screen", "shop_screen_farm", the names the documents use); empty without one.
    virtual std::string player_place() const = 0;
    // Whether the player stays where they are: no screen is about to come or go. False without
    // screens.
    virtual bool place_settled() const = 0;
    // The player leaves the town they stand in (its screen goes); nothing without screens.
    virtual void leave_town() = 0;
    // The point of the global shop on the place the player sees; false (and `point` untouched)
    // when the place shows none.
    virtual bool global_shop_point(quill::math::Point2<int>& point) const = 0;
    // Shows a control of the model's (the tutorial's dialog) over the place the player sees;
    // nothing without one.
    virtual void show_over_place(quill::kestrel::Control& control) = 0;

    // The application's cursors and music; null without an application (tests).
    virtual CursorManager* cursor_manager() const = 0;
    virtual quill::kestrel::MusicPlayer* music_player() const = 0;
    // The application's logical screen; false (and `size` untouched) without an application.
    virtual bool app_dimensions(quill::math::Dimensions2<int>& size) const = 0;
    // The main window closes as by the system's close; nothing without one.
    virtual void close_window() = 0;
};

}  // namespace sun_vale
