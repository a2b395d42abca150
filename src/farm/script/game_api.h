// The running game in the scripts: the classes "Game" and "QuestsInfo", registered whenever the
// script state opens, and the global "g_game".
#pragma once

namespace sun_vale {

class Game;

// "g_game" becomes the game (nothing while the script state is closed).
void set_game_global(Game& game);
// "g_game" becomes nil.
void clear_game_global();

}  // namespace sun_vale
