// The hub of a career or championship game, the first screen a started game shows. Its towns,
// markers and buttons come with the map screens; the screen stands now.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;
class Game;

class GlobalMapScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "global_map_screen";

    explicit GlobalMapScreen(GameSession& session);
    ~GlobalMapScreen() override;

    // A trophy that can rise gets its screen while the map is on top.
    void calculate(float seconds) override;

    GameSession& session() const { return *session_; }
    // The session's running game when the map was made.
    Game* game() const { return game_; }

private:
    GameSession* session_;
    Game* game_;
};

}  // namespace sun_vale
