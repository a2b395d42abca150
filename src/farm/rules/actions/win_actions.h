// Winning the game: the result enters the high-score table of the mode, the table shows, a won
// championship is recorded in the profile, and the session may end.
#pragma once

#include <string>

namespace sun_vale {

class Game;

// The table of the mode: "adventure_" + difficulty name, else the mode, "_" and the
// championship's name, kept to letters, digits, "_" and "-" so data cannot point elsewhere.
std::string win_table_name(const Game& game);
// Records the total money earned.
void win_game_action(bool end_game, Game& game);
// Records the current location's money.
void win_game_no_total_money_action(bool end_game, Game& game);

}  // namespace sun_vale
