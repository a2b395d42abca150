// The game's condition kinds as tests over typed parameters: the evaluator reads a node's
// parameters and calls these, and scripts call them by the kinds' names. A test that needs a farm
// or a town at a location without one fails, so its negation passes there.
#pragma once

#include <cstdint>
#include <string>

namespace sun_vale {

class Game;

namespace conditions {

// Lists ("marks", the plant names) are ";" lists.
bool have_marks(const std::string& marks, Game& game);
bool have_not_marks(const std::string& marks, Game& game);

// The location has a town, a screen is on top under that name and no push or pop is queued.
bool in_screen(const std::string& location, const std::string& screen_name, Game& game);
bool not_in_screen(const std::string& location, const std::string& screen_name, Game& game);
bool in_level_up_screen(const std::string& location, Game& game);
bool in_perks_screen(const std::string& location, Game& game);
bool in_buy_veg_screen(const std::string& location, Game& game);
bool in_farm(const std::string& location, Game& game);
bool in_town(const std::string& location, Game& game);

// Plants on the current farm's ridges (the current location needs its farm and town).
bool have_vegetations_count_from_list(const std::string& names, std::int32_t count, Game& game);
bool have_not_vegetations_all_from_list(const std::string& names, std::int32_t count, Game& game);
bool have_vegetations_all_from_list(const std::string& names, std::int32_t count, Game& game);
bool have_vegetations(const std::string& name, std::int32_t count, Game& game);
bool have_not_vegetations(const std::string& name, std::int32_t count, Game& game);
bool have_decoration_level(const std::string& name, std::int32_t level, Game& game);

// The location's money, or the items held at the location (a storage level's bought level for its
// upgrade); -1 for an item where the location has no farm and town, or a name that is no item.
// The quest rows count with it too.
std::int32_t items_held(const std::string& name, const std::string& location, Game& game);
// Whether items_held reaches the count.
bool have_items(const std::string& name, std::int32_t count, const std::string& location, Game& game);
bool have_not_items(const std::string& name, std::int32_t count, const std::string& location, Game& game);

// Counters since a baseline the town stores under the id at the first test.
bool day_delay(const std::string& id, std::int32_t delay, Game& game);
bool bouqets_selled_counts(const std::string& id, const std::string& location, std::int32_t count, Game& game);
bool killed_vegs_counts(const std::string& id, std::int32_t count, Game& game);

bool have_empty_ridge(Game& game);
bool have_not_empty_ridge(Game& game);

// True for an empty argument and for a path that names no quest; false without the town.
bool quest_status(const std::string& status, const std::string& location, const std::string& path, Game& game);

// The location's farm (with its town).
bool have_bug(const std::string& location, Game& game);
bool have_prize_item(const std::string& location, Game& game);
bool have_dropped_bug_item(const std::string& location, Game& game);
bool have_product_on_vegetation(const std::string& location, Game& game);
bool water_is_full(const std::string& location, Game& game);
bool water_is_not_full(const std::string& location, Game& game);
bool have_vetation_want_water(const std::string& location, Game& game);
bool have_dieing_vegetation(const std::string& location, Game& game);
bool have_robin(const std::string& location, Game& game);
bool need_sell_flowers(Game& game);

// The ridge at the zero-based position carries a plant; past the last ridge (or below the first)
// it counts as true.
bool ridge_has_vegetation(const std::string& location, std::int32_t index, Game& game);
bool ridge_has_not_vegetation(const std::string& location, std::int32_t index, Game& game);

// The task of the location's town can be completed now; false without the task.
bool can_complete_task_path(const std::string& path, const std::string& location, Game& game);
bool cant_complete_task_path(const std::string& path, const std::string& location, Game& game);

bool is_survey(bool enable, Game& game);
bool can_level_up(Game& game);
bool can_level_up_robin(Game& game);

// The script global called for a boolean; a failing call or another result is logged and
// passes, as the documents have it.
bool script_function(const std::string& name, Game& game);
bool have_global_shop_item(const std::string& name, Game& game);
// The chunk's last result; a chunk that fails (logged) or returns nothing fails.
bool script_fucntion_text(const std::string& text, Game& game);

}  // namespace conditions

// For each listed name, the current farm's ridges whose plant carries it, summed.
std::int32_t count_planted_from_list(const std::string& names, Game& game);
}  // namespace sun_vale
