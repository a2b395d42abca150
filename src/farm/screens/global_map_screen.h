// The hub of a career or championship game, the first screen a started game shows. Its towns,
// markers and buttons come with the map screens; the screen stands now.
#pragma once

#include <memory>

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;
class Game;
class GameMenuScreen;

class GlobalMapScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "global_map_screen";

    explicit GlobalMapScreen(GameSession& session);
    ~GlobalMapScreen() override;

    // A trophy that can rise gets its screen while the map is on top.
    void calculate(float seconds) override;
    // The in-game menu, held by the map.
    void on_escape() override;
    // Unless a load is pending: the menu goes, and a player who asked to leave the game leaves
    // the map too, on the way to the main menu.
    void on_focus_gained() override;
    GameMenuScreen* game_menu() const { return game_menu_.get(); }

    GameSession& session() const { return *session_; }
    // The session's running game when the map was made.
    Game* game() const { return game_; }

private:
    GameSession* session_;
    Game* game_;
    std::unique_ptr<GameMenuScreen> game_menu_;
};

}  // namespace sun_vale
