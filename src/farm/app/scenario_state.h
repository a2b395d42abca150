// The game's state as a scenario's dump shows it: the player and the profiles, the running game
// (mode, day, clock, difficulty, money, experience), each farm's beds, pests and storage, the
// inventories, the towns' quests and tasks, the dialogs and tutorials that run or wait, the
// adventure when one runs, and the last lines the log wrote as errors. Lines are sorted and
// numbers rounded, so two runs of one scenario give the same bytes.
#pragma once

#include <string>

namespace sun_vale {

class App;

// The text, one item a line; paths inside the data folder and the home folder are written
// relative to "<data>" and "<home>".
std::string scenario_game_state(App& app);

// A shorter text for a moment of a flow: the day and the purse as the head-up display draws them,
// each farm's clock and beds from the model (without a game, the screens open and the options
// stored), and what a player aims at on the screen it is on, as its controls draw it: the
// adventure scene's tasks, its find list as shown and the things still to find with their points;
// the bouquet shop's boxes, each thing lying there with its point, and its orders with what each
// place asks for; the field's beds with the marks over their plants; the high-score table shown
// with the players' results; the pages and windows of scenario_pages.h.
std::string scenario_fields_state(App& app);

// A logged line made fit for the dump: the data folder and the home folder named, Windows
// separators turned, so that runs in different folders compare equal.
std::string normalised_log_line(std::string line, const std::string& data_folder, const std::string& home_folder);

}  // namespace sun_vale
