// The running game in the scripts: the classes "Game", "QuestsInfo" and "Town", registered
// whenever the script state opens, and the global "g_game".
#pragma once

namespace sun_vale {

class Game;

// "g_game" becomes the game (nothing while the script state is closed).
void set_game_global(Game& game);
// "g_game" becomes nil when it is that game (a game made for loading and dropped leaves the
// running game's).
void clear_game_global(Game& game);

}  // namespace sun_vale
