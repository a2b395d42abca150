// The handlers of the quest, task and town-state actions: each takes its typed arguments and the
// game, and reaches the town of its location (the current one for the stores).
#pragma once

#include <string>

namespace sun_vale {

class Game;

// Nothing for an empty location; the quest of the path in the location's town, when found.
void quest_enable_by_path_action(const std::string& location, const std::string& quest_path, Game& game);
void quest_disable_by_path_action(const std::string& location, const std::string& quest_path, Game& game);
// The status text as quest_status_from_text reads it (unknown texts give none); nothing unless
// all three are given.
void set_quest_status_by_path_action(const std::string& location, const std::string& quest_path,
                                     const std::string& status, Game& game);
void set_quest_group_id_action(const std::string& location, const std::string& id, Game& game);
// The task at "<quest path>/<task>" of the location's town completes; nothing unless both given.
void complete_task_path_action(const std::string& location, const std::string& task_path, Game& game);
// A fresh task from the quest's "tasks" node, kept under "<quest path>/<name>" in place of any
// earlier one, then activated.
void start_task_path_action(const std::string& task_name, const std::string& quest_path, const std::string& location,
                            Game& game);
// Every task of every quest of the location's town (sub-quests after their quest), loaded into
// the current town and activated; nothing without that town.
void activate_all_task_action(const std::string& location, Game& game);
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
