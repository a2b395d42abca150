// The in-game menu of the farm game, in its least form: Escape and back close it at once; exit
// asks the screens beneath to leave the game.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class GameMenuScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "game_menu_screen";

    explicit GameMenuScreen(GameSession& session);
    ~GameMenuScreen() override;

    void on_escape() override { back(); }
    // Closes the menu at once.
    void back();
    // The session's exit request is set and the menu pops; each game screen beneath pops itself
    // when it is on top again, down to the main menu.
    void exit();

private:
    GameSession* session_;
};

}  // namespace sun_vale
