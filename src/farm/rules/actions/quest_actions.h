// The handlers of the quest, task and town-state actions: each takes its typed arguments and the
// game, and reaches the town of its location (the current one for the stores).
#pragma once

#include <string>

namespace sun_vale {

class Game;

// Nothing unless location, dialog name and quest path are all given and the location's town has
// the quest; then the town starts "<quest node>/dialogs/<name>" now, or when `screen` is on top.
void start_dialog_path_action(const std::string& dialog_name, const std::string& location,
                              const std::string& quest_path, Game& game, const std::string& screen);
// The delay of the id in the current town starts on the current day.
void reset_delay_action(const std::string& id, Game& game);
void store_state_action(const std::string& id, Game& game);
void restore_state_action(const std::string& id, Game& game);
void save_farm_action(const std::string& id, Game& game);
void load_farm_action(const std::string& id, Game& game);
void save_money_action(const std::string& id, Game& game);
void load_money_action(const std::string& id, Game& game);
void load_add_money_action(const std::string& id, Game& game);

}  // namespace sun_vale
